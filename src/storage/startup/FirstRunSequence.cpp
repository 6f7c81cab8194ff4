// FirstRunSequence: the steps in order, none of them able to stop the next.
#include "storage/startup/FirstRunSequence.h"

#include "platform/Prompts.h"
#include "storage/RunState.h"
#include "storage/startup/AppContext.h"
#include "storage/startup/AppWindows.h"

namespace startup {

namespace {

// Runs one step; whatever it throws is dropped and the sequence goes on.
template <typename Step> void ignoringFailure(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

} // namespace

void FirstRunSequence(AppContext& ctx) {
    if (ctx.state.QuitFlag != QStringLiteral("NO"))
        return;
    // Later list loads of this process skip the sequence.
    ctx.state.QuitFlag = QStringLiteral("YES");

    ignoringFailure([&] {
        ctx.prompts.message(
            QStringLiteral("The First Step is to enter your administrative password."),
            platform::Buttons::Ok, platform::Icon::Information,
            QStringLiteral("Change Admin Password"));
    });
    ignoringFailure([&] { ctx.windows.runChangePassword(); });
    ignoringFailure([&] {
        ctx.prompts.message(QStringLiteral("Now lets add some programs."), platform::Buttons::Ok,
                            platform::Icon::Information, QStringLiteral("Add Programs"));
    });
    // The launcher's Administration menu action: the administrator login.
    ignoringFailure([&] { ctx.windows.runLogin(); });
}

} // namespace startup
