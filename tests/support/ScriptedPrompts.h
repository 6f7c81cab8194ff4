// Prompts for tests: a queue of expected questions with scripted answers.
// Every call is checked against the next expectation (exact text, caption,
// buttons and icon); a surprise or a mismatch is a test failure and gets the
// safe answer (Cancel, No or the empty text).
//
//   qmtest::ScriptedPrompts prompts;
//   prompts.expectMessage("Delete it?", Buttons::YesNo, Icon::Question).answer(Answer::Yes);
//   prompts.expectInput("New name:").answer("Payroll");
//   ... run the code ...
//   prompts.expectDone();
#pragma once

#include "platform/Prompts.h"

#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace qmtest {

// One call made to the prompts: the fields that do not apply stay default.
struct PromptCall {
    enum class Kind { Message, Input, OpenFile };
    Kind kind = Kind::Message;
    QString text; // message text or input prompt
    QString caption;
    platform::Buttons buttons = platform::Buttons::Ok;
    platform::Icon icon = platform::Icon::None;
    QString defaultText; // input only
};

// One expected call with its scripted answer.
struct ScriptedExpectation {
    PromptCall call;
    std::optional<QString> defaultText; // input: checked only when given
    platform::Answer answer = platform::Answer::Ok;
    QString text; // input or open-file answer
};

class ScriptedPrompts : public platform::Prompts {
public:
    using Kind = PromptCall::Kind;
    using Call = PromptCall;

    class MessageExpectation {
    public:
        // The button the scripted person presses. Without it: Ok or Yes.
        MessageExpectation& answer(platform::Answer answer);

    private:
        friend class ScriptedPrompts;
        explicit MessageExpectation(std::shared_ptr<ScriptedExpectation> e) : e_(std::move(e)) {}
        std::shared_ptr<ScriptedExpectation> e_;
    };

    class InputExpectation {
    public:
        // The text typed and confirmed. Without it: the box is cancelled.
        InputExpectation& answer(const QString& text);
        // The box is cancelled (the empty text).
        InputExpectation& cancel();
        // Also check the text the box was opened with.
        InputExpectation& withDefault(const QString& defaultText);

    private:
        friend class ScriptedPrompts;
        explicit InputExpectation(std::shared_ptr<ScriptedExpectation> e) : e_(std::move(e)) {}
        std::shared_ptr<ScriptedExpectation> e_;
    };

    class OpenFileExpectation {
    public:
        // The chosen path. Without it: the dialog is cancelled.
        OpenFileExpectation& answer(const QString& path);

    private:
        friend class ScriptedPrompts;
        explicit OpenFileExpectation(std::shared_ptr<ScriptedExpectation> e) : e_(std::move(e)) {}
        std::shared_ptr<ScriptedExpectation> e_;
    };

    ScriptedPrompts() = default;
    // Reports expectations left over (as expectDone does).
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    MessageExpectation expectMessage(const QString& text, platform::Buttons buttons,
                                     platform::Icon icon,
                                     const QString& caption = platform::programTitle());
    InputExpectation expectInput(const QString& prompt,
                                 const QString& caption = platform::programTitle());
    OpenFileExpectation expectOpenFile();

    // One failure listing every expectation not yet met; they are then dropped.
    void expectDone();
    // How many expectations are still waiting.
    std::size_t pending() const { return expected_.size(); }
    // Every call made, expected or not, in order.
    const std::vector<Call>& calls() const { return calls_; }

    platform::Answer message(const QString& text, platform::Buttons buttons, platform::Icon icon,
                             const QString& caption) override;
    QString input(const QString& prompt, const QString& caption,
                  const QString& defaultText = {}) override;
    QString openFile(QWidget* parent) override;

private:
    // The next expectation when it is of kind; otherwise a failure and null.
    std::shared_ptr<ScriptedExpectation> take(Kind kind, const Call& call);

    std::deque<std::shared_ptr<ScriptedExpectation>> expected_;
    std::vector<Call> calls_;
};

} // namespace qmtest
