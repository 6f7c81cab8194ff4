// The scripted Prompts the window tests rely on: answers as scripted, every
// deviation reported as a failure with both texts.
#include "support/ScriptedPrompts.h"

#include "support/QtPrinters.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using qmtest::ScriptedPrompts;

// Expectations are consumed in the order they were scripted, and their answers and defaults are
// chained onto them. The first expectation omits its caption, yet the call with "Quillmere" raises
// no failure. The last expectation scripts no answer, so it gets the first button, Ok.
TEST(ScriptedPrompts, AnswersAsScriptedAndLogsEveryCall) {
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Delete A -Payroll?"), Buttons::YesNo, Icon::Question)
        .answer(Answer::No);
    prompts.expectInput(QStringLiteral("New name:"), QStringLiteral("Rename"))
        .withDefault(QStringLiteral("Payroll"))
        .answer(QStringLiteral("Wages"));
    prompts.expectOpenFile().answer(QStringLiteral("/srv/tools/pay.exe"));
    prompts.expectMessage(QStringLiteral("Done"), Buttons::Ok, Icon::Information,
                          QStringLiteral("Saved"));

    EXPECT_EQ(prompts.message(QStringLiteral("Delete A -Payroll?"), Buttons::YesNo, Icon::Question,
                              QStringLiteral("Quillmere")),
              Answer::No);
    EXPECT_EQ(prompts.input(QStringLiteral("New name:"), QStringLiteral("Rename"),
                            QStringLiteral("Payroll")),
              QStringLiteral("Wages"));
    EXPECT_EQ(prompts.openFile(nullptr), QStringLiteral("/srv/tools/pay.exe"));
    EXPECT_EQ(prompts.message(QStringLiteral("Done"), Buttons::Ok, Icon::Information,
                              QStringLiteral("Saved")),
              Answer::Ok);
    // pending counts expectations not yet used, and expectDone reports any left over. Here both
    // show that nothing is left.
    EXPECT_EQ(prompts.pending(), 0u);
    prompts.expectDone();

    // calls logs each call in order, with its kind and the arguments it received.
    ASSERT_EQ(prompts.calls().size(), 4u);
    EXPECT_EQ(prompts.calls()[0].kind, ScriptedPrompts::Kind::Message);
    EXPECT_EQ(prompts.calls()[0].caption, QStringLiteral("Quillmere"));
    EXPECT_EQ(prompts.calls()[1].kind, ScriptedPrompts::Kind::Input);
    EXPECT_EQ(prompts.calls()[1].defaultText, QStringLiteral("Payroll"));
    EXPECT_EQ(prompts.calls()[2].kind, ScriptedPrompts::Kind::OpenFile);
    EXPECT_EQ(prompts.calls()[3].icon, Icon::Information);
}

// An expectation without an answer gives the first button (Yes, Ok) for a message, and empty text
// for input and openFile.
TEST(ScriptedPrompts, UnscriptedAnswersAreTheFirstButtonAndCancel) {
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Sure?"), Buttons::YesNo, Icon::Question);
    prompts.expectMessage(QStringLiteral("Go on?"), Buttons::OkCancel, Icon::None);
    prompts.expectInput(QStringLiteral("Name:"));
    prompts.expectOpenFile();
    const QString title = platform::programTitle();
    EXPECT_EQ(prompts.message(QStringLiteral("Sure?"), Buttons::YesNo, Icon::Question, title),
              Answer::Yes);
    EXPECT_EQ(prompts.message(QStringLiteral("Go on?"), Buttons::OkCancel, Icon::None, title),
              Answer::Ok);
    // input is called with two arguments, so no default text is passed.
    EXPECT_TRUE(prompts.input(QStringLiteral("Name:"), title).isEmpty());
    EXPECT_TRUE(prompts.openFile(nullptr).isEmpty());
}

// A message that differs from the script in one field: reported, and the
// safe answer comes back instead of the scripted one.
TEST(ScriptedPrompts, MismatchIsReportedWithBothValues) {
    // reported is a fragment the failure message must contain. Strings appear quoted with CR
    // escaped as \r, and enums appear by name. safe is the declining button of the call's own
    // buttons: No for YesNo, Cancel for OkCancel.
    struct Case {
        const char* what;
        QString text;
        Buttons buttons;
        Icon icon;
        QString caption;
        const char* reported;
        Answer safe;
    };
    const QString title = platform::programTitle();
    const Case cases[] = {
        {"text", QStringLiteral("Delete it ?"), Buttons::YesNo, Icon::Question, title,
         "\"Delete it ?\"", Answer::No},
        {"text with CR", QStringLiteral("Delete\rit?"), Buttons::YesNo, Icon::Question, title,
         "\"Delete\\rit?\"", Answer::No},
        {"caption", QStringLiteral("Delete it?"), Buttons::YesNo, Icon::Question,
         QStringLiteral("Other"), "\"Other\"", Answer::No},
        {"buttons", QStringLiteral("Delete it?"), Buttons::OkCancel, Icon::Question, title,
         "OkCancel", Answer::Cancel},
        {"icon", QStringLiteral("Delete it?"), Buttons::YesNo, Icon::Exclamation, title,
         "Exclamation", Answer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Delete it?"), Buttons::YesNo, Icon::Question)
            .answer(Answer::Yes);
        // The preset Yes proves that the value checked later came back from message.
        Answer answer = Answer::Yes;
        // EXPECT_NONFATAL_FAILURE requires exactly one nonfatal failure whose message contains the
        // given fragment.
        EXPECT_NONFATAL_FAILURE(answer = prompts.message(c.text, c.buttons, c.icon, c.caption),
                                c.reported);
        EXPECT_EQ(answer, c.safe);
        // Even a mismatched call uses up its expectation.
        EXPECT_EQ(prompts.pending(), 0u) << "the mismatched expectation is used up";
    }
}

TEST(ScriptedPrompts, ReportNamesTheExpectedValueToo) {
    ScriptedPrompts prompts;
    // The double space in the expected text must appear in the report unchanged.
    prompts.expectMessage(QStringLiteral("Expected  text"), Buttons::Ok, Icon::None);
    EXPECT_NONFATAL_FAILURE(prompts.message(QStringLiteral("Actual text"), Buttons::Ok, Icon::None,
                                            platform::programTitle()),
                            "expected: \"Expected  text\"");
}

// A mismatch in the prompt, or in the default text, gives empty text instead of the scripted
// answer. The report for a default mismatch names "default text".
TEST(ScriptedPrompts, InputMismatchGivesEmptyText) {
    ScriptedPrompts prompts;
    prompts.expectInput(QStringLiteral("Name:")).answer(QStringLiteral("jdoe"));
    QString typed = QStringLiteral("unchanged");
    EXPECT_NONFATAL_FAILURE(
        typed = prompts.input(QStringLiteral("Name?"), platform::programTitle()), "\"Name?\"");
    EXPECT_TRUE(typed.isEmpty());

    prompts.expectInput(QStringLiteral("Name:"))
        .withDefault(QStringLiteral("x"))
        .answer(QStringLiteral("jdoe"));
    EXPECT_NONFATAL_FAILURE(typed = prompts.input(QStringLiteral("Name:"), platform::programTitle(),
                                                  QStringLiteral("y")),
                            "default text");
    EXPECT_TRUE(typed.isEmpty());
}

// With an empty script, a message is declined (Cancel for OkCancel) and input gives empty text.
// Both calls are still logged.
TEST(ScriptedPrompts, UnexpectedCallIsReportedAndDeclined) {
    ScriptedPrompts prompts;
    Answer answer = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = prompts.message(QStringLiteral("Surprise"), Buttons::OkCancel,
                                                     Icon::None, platform::programTitle()),
                            "unexpected message \"Surprise\"");
    EXPECT_EQ(answer, Answer::Cancel);
    QString typed = QStringLiteral("unchanged");
    EXPECT_NONFATAL_FAILURE(typed = prompts.input(QStringLiteral("Who?"), platform::programTitle()),
                            "unexpected input \"Who?\"");
    EXPECT_TRUE(typed.isEmpty());
    EXPECT_EQ(prompts.calls().size(), 2u) << "unexpected calls are logged too";
}

// A call of another kind leaves the expectation in place, and the report names the next scripted
// call. That call then succeeds as scripted.
TEST(ScriptedPrompts, CallOfTheWrongKindLeavesTheScriptInPlace) {
    ScriptedPrompts prompts;
    prompts.expectInput(QStringLiteral("Name:")).answer(QStringLiteral("jdoe"));
    EXPECT_NONFATAL_FAILURE(
        prompts.message(QStringLiteral("Oops"), Buttons::Ok, Icon::None, platform::programTitle()),
        "the next scripted call is input \"Name:\"");
    EXPECT_EQ(prompts.input(QStringLiteral("Name:"), platform::programTitle()),
              QStringLiteral("jdoe"));
}

// expectDone lists every call never made and clears them, so pending drops to 0.
TEST(ScriptedPrompts, CallsNeverMadeAreReported) {
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Never shown"), Buttons::Ok, Icon::None);
    EXPECT_NONFATAL_FAILURE(prompts.expectDone(), "never made:\n  message \"Never shown\"");
    EXPECT_EQ(prompts.pending(), 0u);
}

// Leftover expectations are also reported when the object is destroyed.
TEST(ScriptedPrompts, LeftoversAreReportedWhenThePromptsGo) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("Forgotten:"));
        },
        "input \"Forgotten:\"");
}

// An answer that the scripted buttons cannot give is reported when it is scripted. The expectation
// still stands, and the matching call uses it up.
TEST(ScriptedPrompts, AnswerTheBoxDoesNotOfferIsAScriptError) {
    ScriptedPrompts prompts;
    EXPECT_NONFATAL_FAILURE(
        prompts.expectMessage(QStringLiteral("Saved"), Buttons::Ok, Icon::None).answer(Answer::Yes),
        "answer Yes scripted for a box with Ok buttons");
    prompts.message(QStringLiteral("Saved"), Buttons::Ok, Icon::None, platform::programTitle());
    EXPECT_EQ(prompts.pending(), 0u);
}

} // namespace
