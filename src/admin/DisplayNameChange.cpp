#include "admin/DisplayNameChange.h"

#include "platform/Prompts.h"
#include "storage/ParameterStore.h"
#include "storage/RunState.h"
#include "storage/startup/AppContext.h"

namespace admin {

bool ChangeDisplayName(startup::AppContext& ctx) {
    const QString name =
        ctx.prompts.input(QStringLiteral("Enter the New Name to Display in the Window Header."),
                          platform::programTitle());
    if (name.isEmpty())
        return false;

    // Each step runs whatever became of the one before.
    ctx.state.SharedConnection = db::Connection();
    try {
        ctx.state.SharedConnection.open(ctx.state.NativeConnString);
    } catch (const db::Error&) {
    }
    try {
        storage::WriteParameter(ctx.state, ctx.state.SharedConnection, storage::param::COMPANY,
                                name);
    } catch (const db::Error&) {
    }
    // Replaces SharedConnection with its own; the one above is let go open.
    storage::LoadParameters(ctx.state, ctx.prompts);
    return true;
}

} // namespace admin
