// QtPrompts drives real Qt dialogs: each test acts on the modal dialog from a
// timer inside its event loop and checks what was shown and what came back.
#include "platform/QtPrompts.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::QtPrompts;

// Calls act with the next modal dialog once it is up (polling for up to 5 s
// from the event loop the dialog runs).
void whenModal(std::function<void(QWidget*)> act) {
    // The timer is heap-allocated because it has to outlive whenModal. It starts before the prompt
    // call opens its dialog, and it ticks inside that dialog's own event loop. Once it has acted
    // or given up, it removes itself with deleteLater.
    auto* timer = new QTimer;
    // The counter is shared so that every copy of the lambda counts the same ticks: 500 ticks at
    // 10 ms each gives the 5 s limit.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        // While no modal widget is up and fewer than 500 ticks have passed, the lambda waits for
        // the next tick.
        if (modal == nullptr && ++*tries < 500)
            return;
        // Stopping before act runs means no later tick can act a second time, whether on this
        // dialog or the next one.
        timer->stop();
        timer->deleteLater();
        // After 500 empty ticks the watcher gives up and reports a nonfatal failure.
        if (modal == nullptr) {
            ADD_FAILURE() << "no modal dialog appeared";
            return;
        }
        // A failed ASSERT inside act only returns from the lambda, which is why the dialog state
        // is checked again below.
        act(modal);
        // A failed check must not leave the dialog waiting for ever.
        if (QApplication::activeModalWidget() == modal) {
            // Only a QDialog can be rejected; any other modal widget is left as it is.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        }
    });
    // The interval is 10 ms, and the first tick comes only once the prompt's event loop is
    // running.
    timer->start(10);
}

// sendEvent delivers a single KeyPress straight to the widget, without a release and without going
// through focus handling.
void pressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// displayText turns "\r\n" into one "\n" and a lone "\r" into "\n", while "\n" and spaces stay as
// they are. For example, "one\r\rtwo\r" becomes "one\n\ntwo\n".
TEST(QtPromptsText, CarriageReturnsShowAsLineBreaks) {
    struct Case {
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("one\rtwo"), QStringLiteral("one\ntwo")},
        {QStringLiteral("one\r\ntwo"), QStringLiteral("one\ntwo")},
        {QStringLiteral("one\r\rtwo\r"), QStringLiteral("one\n\ntwo\n")},
        {QStringLiteral("one\ntwo"), QStringLiteral("one\ntwo")},
        {QStringLiteral("no  breaks"), QStringLiteral("no  breaks")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtPrompts::displayText(c.text), c.shown);
}

// Each case pairs what the platform call asks for with what the Qt box must show, the button the
// test clicks, and the Answer expected back.
struct MessageCase {
    const char* what;
    Buttons buttons;
    Icon icon;
    QMessageBox::StandardButtons qtButtons;
    QMessageBox::Icon qtIcon;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton press;
    Answer answer;
};

// gtest prints a failing parameter by this label instead of as raw bytes.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.what;
}

class QtPromptsMessage : public ::testing::TestWithParam<MessageCase> {};

// The "\r" sent in must reach the box as "\n", and the double space must survive unchanged.
TEST_P(QtPromptsMessage, ShowsExactlyWhatWasAskedAndReturnsThePressedButton) {
    const MessageCase& c = GetParam();
    bool checked = false;
    // checked is set only after the type check passes, so a wrong or missing dialog also fails
    // EXPECT_TRUE(checked).
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "not a message box";
        checked = true;
        EXPECT_EQ(box->text(), QStringLiteral("First line\nSecond  line"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Caption of it"));
        EXPECT_EQ(box->standardButtons(), c.qtButtons);
        EXPECT_EQ(box->icon(), c.qtIcon);
        // The default button is compared as the box's own button pointer for that standard button.
        EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
        // Clicking closes the box, and message returns the Answer mapped from that button.
        box->button(c.press)->click();
    });
    QtPrompts prompts;
    const Answer answer = prompts.message(QStringLiteral("First line\rSecond  line"), c.buttons,
                                          c.icon, QStringLiteral("Caption of it"));
    EXPECT_TRUE(checked);
    EXPECT_EQ(answer, c.answer);
}

// The cases cover every Buttons and every Icon value; Exclamation maps to QMessageBox::Warning.
// The default is always the first button (Ok or Yes), even when the case presses the other one.
INSTANTIATE_TEST_SUITE_P(
    Boxes, QtPromptsMessage,
    ::testing::Values(MessageCase{"ok", Buttons::Ok, Icon::None, QMessageBox::Ok,
                                  QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok,
                                  Answer::Ok},
                      MessageCase{"ok information", Buttons::Ok, Icon::Information, QMessageBox::Ok,
                                  QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
                                  Answer::Ok},
                      MessageCase{"ok-cancel critical, cancel", Buttons::OkCancel, Icon::Critical,
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Critical,
                                  QMessageBox::Ok, QMessageBox::Cancel, Answer::Cancel},
                      MessageCase{"ok-cancel exclamation, ok", Buttons::OkCancel, Icon::Exclamation,
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning,
                                  QMessageBox::Ok, QMessageBox::Ok, Answer::Ok},
                      MessageCase{"yes-no question, yes", Buttons::YesNo, Icon::Question,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
                                  QMessageBox::Yes, QMessageBox::Yes, Answer::Yes},
                      MessageCase{"yes-no none, no", Buttons::YesNo, Icon::None,
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::NoIcon,
                                  QMessageBox::Yes, QMessageBox::No, Answer::No}),
    [](const ::testing::TestParamInfo<MessageCase>& param) {
        // gtest parameter names allow only letters, digits and underscores, so each other
        // character becomes '_'. For example, "ok-cancel critical, cancel" becomes
        // "ok_cancel_critical__cancel".
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Return takes the default, first button. Escape gives Cancel or No, and on an Ok-only box it
// still gives Ok.
TEST(QtPromptsKeys, EnterTakesTheFirstButtonAndEscapeDeclines) {
    struct Case {
        Buttons buttons;
        int key;
        Answer answer;
    };
    const Case cases[] = {
        {Buttons::Ok, Qt::Key_Return, Answer::Ok},
        {Buttons::Ok, Qt::Key_Escape, Answer::Ok},
        {Buttons::OkCancel, Qt::Key_Return, Answer::Ok},
        {Buttons::OkCancel, Qt::Key_Escape, Answer::Cancel},
        {Buttons::YesNo, Qt::Key_Return, Answer::Yes},
        {Buttons::YesNo, Qt::Key_Escape, Answer::No},
    };
    QtPrompts prompts;
    for (const Case& c : cases) {
        // Each case schedules its own watcher before message blocks in the dialog.
        whenModal([key = c.key](QWidget* modal) { pressKey(modal, key); });
        EXPECT_EQ(prompts.message(QStringLiteral("Key?"), c.buttons, Icon::None,
                                  platform::programTitle()),
                  c.answer)
            << "key " << c.key << " buttons " << static_cast<int>(c.buttons);
    }
}

// The caption, the prompt with its "\r" turned into "\n", and the prefilled default are all
// checked. The text typed before accepting is what input returns.
TEST(QtPromptsInput, ShowsPromptCaptionAndDefault) {
    bool checked = false;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "not an input dialog";
        checked = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quillmere"));
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Enter the new name\nof the company:"));
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("Velnor"));
        // The field must echo normally, not hide the input as a password.
        EXPECT_NE(edit->echoMode(), QLineEdit::Password);
        edit->setText(QStringLiteral("Velnor, Inc."));
        dialog->accept();
    });
    QtPrompts prompts;
    EXPECT_EQ(prompts.input(QStringLiteral("Enter the new name\rof the company:"),
                            QStringLiteral("Quillmere"), QStringLiteral("Velnor")),
              QStringLiteral("Velnor, Inc."));
    EXPECT_TRUE(checked);
}

// Outside text (an error description, a file name) that looks like markup
// is shown exactly as it reads.
TEST(QtPromptsText, TextThatLooksLikeMarkupIsShownAsTyped) {
    // Besides the tags, the double space must also stay as typed.
    const QString text = QStringLiteral("There has been an error: <b>bad</b>  <img src=x>");
    QtPrompts prompts;
    bool checked = false;
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        checked = true;
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), text);
        box->button(QMessageBox::Ok)->click();
    });
    prompts.message(text, Buttons::Ok, Icon::None, platform::programTitle());
    EXPECT_TRUE(checked);

    checked = false;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        checked = true;
        // The input dialog can hold several labels, so the test looks for the one whose text
        // equals the prompt exactly.
        QLabel* shown = nullptr;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text() == text)
                shown = label;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->textFormat(), Qt::PlainText);
        // The dialog is rejected; the returned text is not checked here.
        dialog->reject();
    });
    prompts.input(text, platform::programTitle(), QString());
    EXPECT_TRUE(checked);
}

// After Escape, input returns empty text: neither the typed text nor the default.
TEST(QtPromptsInput, CancelGivesEmptyTextEvenWithTypedText) {
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("typed"));
        pressKey(dialog, Qt::Key_Escape);
    });
    QtPrompts prompts;
    EXPECT_TRUE(
        prompts
            .input(QStringLiteral("Name:"), QStringLiteral("Quillmere"), QStringLiteral("default"))
            .isEmpty());
}

// The fixture creates an empty file so the dialog, which only accepts an existing file, has a real
// one to select.
class QtPromptsOpenFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("payroll.exe")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir dir;
};

TEST_F(QtPromptsOpenFile, ChosenFileIsReturned) {
    const QString chosen = dir.filePath(QStringLiteral("payroll.exe"));
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "not a file dialog";
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("All Files (*)")});
        dialog->setDirectory(dir.path());
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept is protected
    });
    QtPrompts prompts;
    // The dialog is opened with no parent widget.
    EXPECT_EQ(prompts.openFile(nullptr), chosen);
}

TEST_F(QtPromptsOpenFile, CancelGivesEmptyText) {
    whenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "not a file dialog";
        dialog->reject();
    });
    QtPrompts prompts;
    // Rejecting the file dialog gives an empty path.
    EXPECT_TRUE(prompts.openFile(nullptr).isEmpty());
}

} // namespace
