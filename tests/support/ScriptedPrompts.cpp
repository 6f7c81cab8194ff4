// ScriptedPrompts: matching calls against the script and reporting mismatches.
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace qmtest {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// A text in quotes with its control characters made visible.
std::string quoted(const QString& text) {
    // Builds the shown text one character at a time, so control characters become visible escapes
    // instead of breaking the failure output; a text of Done followed by a newline is shown as
    // Done with a literal backslash-n.
    QString shown;
    for (const QChar c : text) {
        if (c == u'\r')
            shown += QStringLiteral("\\r");
        else if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c == QChar(u'\0'))
            shown += QStringLiteral("\\0");
        else
            shown += c;
    }
    // The surrounding quotes keep empty and whitespace-only texts apart in a failure message: an
    // empty text prints as "".
    return '"' + shown.toStdString() + '"';
}

// Names used only in failure messages; "?" is returned just for a value that none of the listed
// cases matches.
const char* name(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return "Ok";
    case Buttons::OkCancel:
        return "OkCancel";
    case Buttons::YesNo:
        return "YesNo";
    }
    return "?";
}

const char* name(Icon icon) {
    switch (icon) {
    case Icon::None:
        return "None";
    case Icon::Information:
        return "Information";
    case Icon::Critical:
        return "Critical";
    case Icon::Question:
        return "Question";
    case Icon::Exclamation:
        return "Exclamation";
    }
    return "?";
}

const char* name(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return "Ok";
    case Answer::Cancel:
        return "Cancel";
    case Answer::Yes:
        return "Yes";
    case Answer::No:
        return "No";
    }
    return "?";
}

// One-line description of a call, used in every failure report. Message calls show buttons and
// icon, input calls show the default text, and open-file calls have no fields worth showing.
std::string describe(const PromptCall& call) {
    switch (call.kind) {
    case PromptCall::Kind::Message:
        return "message " + quoted(call.text) + " caption " + quoted(call.caption) + " buttons " +
               name(call.buttons) + " icon " + name(call.icon);
    case PromptCall::Kind::Input:
        return "input " + quoted(call.text) + " caption " + quoted(call.caption) + " default " +
               quoted(call.defaultText);
    case PromptCall::Kind::OpenFile:
        return "file-open dialog";
    }
    return "?";
}

// The answer that commits to nothing.
Answer safeAnswer(Buttons buttons) {
    // The answer returned when a call is unexpected or differs from the script: Cancel for
    // OkCancel, No for YesNo, and Ok when Ok is the only button, since that box offers nothing
    // else.
    switch (buttons) {
    case Buttons::OkCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::Ok:
        break;
    }
    return Answer::Ok;
}

// True only when the box shows that button; for example, Yes on an OkCancel box gives false.
bool offered(Buttons buttons, Answer answer) {
    switch (buttons) {
    case Buttons::Ok:
        return answer == Answer::Ok;
    case Buttons::OkCancel:
        return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo:
        return answer == Answer::Yes || answer == Answer::No;
    }
    return false;
}

// Adds "what: expected ... / actual ..." to mismatches when the two differ.
template <typename T, typename Show>
void compare(std::string& mismatches, const char* what, const T& expected, const T& actual,
             Show show) {
    // Uses the type's own ==, so text comparison is exact, including case and whitespace. Each
    // differing field appends its own indented block, so a box with wrong text and a wrong icon
    // reports both.
    if (expected == actual)
        return;
    mismatches += std::string("\n  ") + what + "\n    expected: " + show(expected) +
                  "\n    actual:   " + show(actual);
}

// Wrappers that return std::string, so compare can build its message the same way for enums as for
// quoted texts.
std::string showEnum(Buttons b) {
    return name(b);
}
std::string showEnum(Icon i) {
    return name(i);
}

} // namespace

// The answer is stored even after the failure is reported. The expectation is shared with the
// queue, so changes made through this object reach the entry that message() later takes.
ScriptedPrompts::MessageExpectation& ScriptedPrompts::MessageExpectation::answer(Answer answer) {
    if (!offered(e_->call.buttons, answer))
        ADD_FAILURE() << "ScriptedPrompts: answer " << name(answer) << " scripted for a box with "
                      << name(e_->call.buttons) << " buttons: " << describe(e_->call);
    e_->answer = answer;
    return *this;
}

ScriptedPrompts::InputExpectation& ScriptedPrompts::InputExpectation::answer(const QString& text) {
    e_->text = text;
    return *this;
}

// Cancel is stored as the empty text, the same value input() returns on any failure, so a
// confirmed empty entry and a cancel give the same result.
ScriptedPrompts::InputExpectation& ScriptedPrompts::InputExpectation::cancel() {
    e_->text.clear();
    return *this;
}

ScriptedPrompts::InputExpectation&
ScriptedPrompts::InputExpectation::withDefault(const QString& defaultText) {
    // Sets both the optional that input() checks and the recorded call, so a leftover expectation
    // reported by expectDone shows the default too.
    e_->defaultText = defaultText;
    e_->call.defaultText = defaultText;
    return *this;
}

ScriptedPrompts::OpenFileExpectation&
ScriptedPrompts::OpenFileExpectation::answer(const QString& path) {
    e_->text = path;
    return *this;
}

// An expectation left unmet when the object is destroyed fails the current test. expectDone clears
// the queue, so calling it earlier avoids a second report.
ScriptedPrompts::~ScriptedPrompts() {
    expectDone();
}

ScriptedPrompts::MessageExpectation ScriptedPrompts::expectMessage(const QString& text,
                                                                   Buttons buttons, Icon icon,
                                                                   const QString& caption) {
    auto e = std::make_shared<ScriptedExpectation>();
    e->call = {Kind::Message, text, caption, buttons, icon, {}};
    // Without answer(), a message expects the affirmative button: Yes for YesNo, otherwise Ok,
    // which both Ok and OkCancel offer.
    e->answer = buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    expected_.push_back(e);
    return MessageExpectation(e);
}

ScriptedPrompts::InputExpectation ScriptedPrompts::expectInput(const QString& prompt,
                                                               const QString& caption) {
    auto e = std::make_shared<ScriptedExpectation>();
    // Records OkCancel and no icon, the same values input() puts into its own call. The default
    // text is left unchecked until withDefault fills the optional.
    e->call = {Kind::Input, prompt, caption, Buttons::OkCancel, Icon::None, {}};
    expected_.push_back(e);
    return InputExpectation(e);
}

ScriptedPrompts::OpenFileExpectation ScriptedPrompts::expectOpenFile() {
    auto e = std::make_shared<ScriptedExpectation>();
    // Only the kind is set; the answer text stays empty, which openFile() returns as a cancelled
    // dialog.
    e->call.kind = Kind::OpenFile;
    expected_.push_back(e);
    return OpenFileExpectation(e);
}

void ScriptedPrompts::expectDone() {
    if (expected_.empty())
        return;
    std::string left;
    for (const auto& e : expected_)
        left += "\n  " + describe(e->call);
    // Lists every unmet expectation in one failure, then empties the queue so the destructor does
    // not report them again.
    ADD_FAILURE() << "ScriptedPrompts: " << expected_.size()
                  << " expected call(s) never made:" << left;
    expected_.clear();
}

// Expectations are used strictly in order. A call of the wrong kind fails and leaves the queue as
// it is. A call of the right kind removes its expectation before any field is compared, so a
// mismatching call still uses it up.
std::shared_ptr<ScriptedExpectation> ScriptedPrompts::take(Kind kind, const Call& call) {
    if (expected_.empty()) {
        ADD_FAILURE() << "ScriptedPrompts: unexpected " << describe(call)
                      << "\n  (nothing more was scripted)";
        return nullptr;
    }
    if (expected_.front()->call.kind != kind) {
        ADD_FAILURE() << "ScriptedPrompts: unexpected " << describe(call)
                      << "\n  the next scripted call is " << describe(expected_.front()->call);
        return nullptr;
    }
    auto e = expected_.front();
    expected_.pop_front();
    return e;
}

Answer ScriptedPrompts::message(const QString& text, Buttons buttons, Icon icon,
                                const QString& caption) {
    const Call call{Kind::Message, text, caption, buttons, icon, {}};
    // Recorded before matching, so calls() also holds unexpected and mismatching calls.
    calls_.push_back(call);
    const auto e = take(Kind::Message, call);
    // take() has already reported the failure; the code under test gets the answer that commits to
    // nothing.
    if (!e)
        return safeAnswer(buttons);
    std::string mismatches;
    compare(mismatches, "text", e->call.text, text, quoted);
    compare(mismatches, "caption", e->call.caption, caption, quoted);
    compare(mismatches, "buttons", e->call.buttons, buttons, [](Buttons b) { return showEnum(b); });
    compare(mismatches, "icon", e->call.icon, icon, [](Icon i) { return showEnum(i); });
    // Any differing field fails the test, and the safe answer is returned instead of the scripted
    // one.
    if (!mismatches.empty()) {
        ADD_FAILURE() << "ScriptedPrompts: message box differs from the script:" << mismatches;
        return safeAnswer(buttons);
    }
    return e->answer;
}

QString ScriptedPrompts::input(const QString& prompt, const QString& caption,
                               const QString& defaultText) {
    const Call call{Kind::Input, prompt, caption, Buttons::OkCancel, Icon::None, defaultText};
    calls_.push_back(call);
    const auto e = take(Kind::Input, call);
    if (!e)
        return {};
    std::string mismatches;
    compare(mismatches, "prompt", e->call.text, prompt, quoted);
    compare(mismatches, "caption", e->call.caption, caption, quoted);
    // The default text is compared only when withDefault gave one; otherwise any default passes.
    if (e->defaultText)
        compare(mismatches, "default text", *e->defaultText, defaultText, quoted);
    if (!mismatches.empty()) {
        ADD_FAILURE() << "ScriptedPrompts: input box differs from the script:" << mismatches;
        return {};
    }
    return e->text;
}

// Open-file calls have nothing to compare. Once the kind matches, the scripted path is returned,
// or the empty text if answer() was never called.
QString ScriptedPrompts::openFile(QWidget* /*parent*/) {
    Call call;
    call.kind = Kind::OpenFile;
    calls_.push_back(call);
    const auto e = take(Kind::OpenFile, call);
    return e ? e->text : QString();
}

} // namespace qmtest
