// The first-run sequence: only while QuitFlag is exactly "NO", once, its
// steps in order, each step's failure leaving the next to run.
#include "storage/startup/FirstRunSequence.h"
#include "storage/RunState.h"
#include "storage/startup/AppContext.h"
#include "support/FakeAppWindows.h"
#include "support/QtPrinters.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using platform::Buttons;
using platform::Icon;

// The context holds references to the four members above it. Members are built in declaration
// order, so ctx must stay last or it would bind to objects not yet constructed.
struct Harness {
    storage::RunState state;
    qmtest::ScriptedPrompts prompts;
    qmtest::RecordingShell shell;
    qmtest::FakeAppWindows windows;
    startup::AppContext ctx{state, prompts, shell, windows};

    // Queues the two boxes the sequence should show, password box first, then programs box; each
    // test's expectDone call later checks that both were used.
    void expectBoth() {
        prompts.expectMessage(
            QStringLiteral("The First Step is to enter your administrative password."), Buttons::Ok,
            Icon::Information, QStringLiteral("Change Admin Password"));
        prompts.expectMessage(QStringLiteral("Now lets add some programs."), Buttons::Ok,
                              Icon::Information, QStringLiteral("Add Programs"));
    }
};

TEST(FirstRunSequence, RunsItsStepsInOrderOnceWhileQuitIsNo) {
    Harness h;
    h.state.QuitFlag = QStringLiteral("NO");
    h.expectBoth();
    // Each hook records how many boxes had been answered when its window ran. A count of 1 at the
    // password dialog puts the first box before it; 2 at the login puts both boxes before the
    // login.
    std::size_t messagesAtPasswordDialog = 0;
    h.windows.hooks.runChangePassword = [&] {
        messagesAtPasswordDialog = h.prompts.calls().size();
    };
    std::size_t messagesAtLogin = 0;
    h.windows.hooks.runLogin = [&] { messagesAtLogin = h.prompts.calls().size(); };
    startup::FirstRunSequence(h.ctx);
    h.prompts.expectDone();
    EXPECT_EQ(h.windows.calls,
              QStringList({QStringLiteral("runChangePassword"), QStringLiteral("runLogin")}));
    EXPECT_EQ(messagesAtPasswordDialog, 1u);
    EXPECT_EQ(messagesAtLogin, 2u);
    // The sequence leaves YES behind, so the second call below finds the flag no longer equal to
    // "NO".
    EXPECT_EQ(h.state.QuitFlag, QStringLiteral("YES"));

    // A second call (any later list load) does nothing.
    h.windows.calls.clear();
    startup::FirstRunSequence(h.ctx);
    EXPECT_TRUE(h.windows.calls.isEmpty());
    // Still the two boxes from the first run, so the second call showed none.
    EXPECT_EQ(h.prompts.calls().size(), 2u);
}

TEST(FirstRunSequence, AnyOtherQuitValueNeverStartsIt) {
    // Lower case, mixed case, a leading space, empty and YES all fail an exact, case-sensitive
    // comparison with "NO". The flag is left as it was.
    for (const QString& value : {QStringLiteral("no"), QStringLiteral("YES"), QString(),
                                 QStringLiteral(" NO"), QStringLiteral("No")}) {
        Harness h;
        h.state.QuitFlag = value;
        startup::FirstRunSequence(h.ctx);
        EXPECT_TRUE(h.windows.calls.isEmpty()) << value.toStdString();
        EXPECT_TRUE(h.prompts.calls().empty()) << value.toStdString();
        EXPECT_EQ(h.state.QuitFlag, value);
    }
}

TEST(FirstRunSequence, AFailingStepLeavesTheNextToRun) {
    Harness h;
    h.state.QuitFlag = QStringLiteral("NO");
    h.expectBoth();
    // The dialog step throws, yet the second box and the login still follow, and the exception
    // does not escape FirstRunSequence.
    h.windows.hooks.runChangePassword = [] { throw std::runtime_error("dialog failed"); };
    startup::FirstRunSequence(h.ctx);
    h.prompts.expectDone();
    EXPECT_EQ(h.windows.calls,
              QStringList({QStringLiteral("runChangePassword"), QStringLiteral("runLogin")}));
}

} // namespace
