// The administrator's password prompt: its look, the exact comparison, the
// attempt counter and what a right password does to the other windows.
#include "AdminHarness.h"
#include "admin/frmLogin.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using platform::Buttons;
using platform::Icon;
using qmtest::execScripted;

namespace {

// The refusal text, shown with Icon::Critical for every refused entry.
const QString kWrong = QStringLiteral("The Password you entered is incorrect.  Please try again.");

class Login : public ::testing::Test {
protected:
    // Set directly on state, with no database behind it: the prompt compares against AdminPassword
    // as held in memory.
    Login() { h.state.AdminPassword = QStringLiteral("Open Sesame"); }

    QLineEdit* password(admin::frmLogin& prompt) {
        return prompt.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    }
    QPushButton* ok(admin::frmLogin& prompt) {
        return prompt.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    }
    // Types text and presses OK.
    void enter(admin::frmLogin& prompt, const QString& text) {
        password(prompt)->setText(text);
        qmtest::pressOk(prompt);
    }

    qmtest::AdminHarness h;
};

// Besides the layout, the attempt counter starts at 0, and the label is the field's buddy, so its
// & shortcut moves the focus to the field.
TEST_F(Login, DefaultState) {
    admin::frmLogin prompt(h.ctx);
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Password"));
    EXPECT_EQ(prompt.size(), QSize(250, 93)); // 3750 x 1395 twips
    EXPECT_EQ(prompt.minimumSize(), prompt.maximumSize());
    EXPECT_FALSE(prompt.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(prompt.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(prompt.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(prompt.attempts(), 0);

    auto* instruct = prompt.findChild<QLabel*>(QStringLiteral("lblInstruct"));
    ASSERT_NE(instruct, nullptr);
    EXPECT_EQ(instruct->text(), QStringLiteral("Enter the Admin Password"));
    EXPECT_EQ(instruct->palette().color(QPalette::WindowText), QColor(0x40, 0, 0));
    EXPECT_EQ(instruct->geometry(), QRect(16, 8, 217, 17));

    auto* label = prompt.findChild<QLabel*>(QStringLiteral("lblLabels_1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("&Password:"));
    EXPECT_EQ(label->buddy(), password(prompt));

    ASSERT_NE(password(prompt), nullptr);
    EXPECT_EQ(password(prompt)->text(), QString());
    EXPECT_EQ(password(prompt)->echoMode(), QLineEdit::Password);
    // The mask character is a style hint, so it is read from the field's style.
    EXPECT_EQ(password(prompt)->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                                   password(prompt)),
              u'*');
    EXPECT_EQ(password(prompt)->geometry(), QRect(86, 32, 155, 23));

    ASSERT_NE(ok(prompt), nullptr);
    EXPECT_EQ(ok(prompt)->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok(prompt)->isDefault());
    EXPECT_EQ(ok(prompt)->geometry(), QRect(33, 60, 76, 26));
    auto* cancel = prompt.findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(cancel->geometry(), QRect(140, 60, 76, 26));
}

// The hook records whether the prompt was already hidden when administration appeared. The
// required order is close, show administration, then unload the launcher, with no message shown.
TEST_F(Login, RightPasswordClosesThePromptShowsAdministrationThenUnloadsTheLauncher) {
    admin::frmLogin prompt(h.ctx);
    bool hiddenWhenShown = false;
    h.windows.hooks.showAdministration = [&] { hiddenWhenShown = !prompt.isVisible(); };

    const int result = execScripted(prompt, [&] { enter(prompt, QStringLiteral("Open Sesame")); });

    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(hiddenWhenShown);
    EXPECT_EQ(h.windows.calls, QStringList({QStringLiteral("showAdministration"),
                                            QStringLiteral("unloadLauncher")}));
    EXPECT_TRUE(h.prompts.calls().empty());
}

// Return reaches OK because OK is the default button; Escape rejects just as Cancel does. The
// calls are cleared between the blocks so the second check sees only its own.
TEST_F(Login, EnterPressesOkAndEscapeCancels) {
    {
        admin::frmLogin prompt(h.ctx);
        const int result = execScripted(prompt, [&] {
            password(prompt)->setText(QStringLiteral("Open Sesame"));
            qmtest::pressKey(password(prompt), Qt::Key_Return);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        // Two calls, showAdministration and unloadLauncher, as in the OK-button case.
        EXPECT_EQ(h.windows.calls.size(), 2);
    }
    h.windows.calls.clear();
    {
        admin::frmLogin prompt(h.ctx);
        const int result = execScripted(prompt, [&] {
            password(prompt)->setText(QStringLiteral("Open Sesame"));
            qmtest::pressKey(password(prompt), Qt::Key_Escape);
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_TRUE(h.windows.calls.isEmpty());
    }
}

TEST_F(Login, CancelClosesAndChangesNothing) {
    admin::frmLogin prompt(h.ctx);
    const int result = execScripted(prompt, [&] {
        password(prompt)->setText(QStringLiteral("Open Sesame"));
        prompt.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(h.windows.calls.isEmpty());
    EXPECT_TRUE(h.prompts.calls().empty());
}

// Entries that differ from the password only slightly are refused: the
// message, an emptied box with the focus, and the prompt stays open.
TEST_F(Login, ComparisonIsExactCaseSensitiveAndUntrimmed) {
    // Each entry differs from Open Sesame by case, an outer or doubled blank, a missing letter, or
    // by being empty. A fresh prompt per entry keeps the attempt counter from adding up across
    // entries.
    const QString refused[] = {
        QStringLiteral("open sesame"),
        QStringLiteral("OPEN SESAME"),
        QStringLiteral("Open Sesame "),
        QStringLiteral(" Open Sesame"),
        QStringLiteral("Open  Sesame"),
        QStringLiteral("Open Sesam"),
        QString(),
    };
    for (const QString& entry : refused) {
        SCOPED_TRACE(entry.toStdString());
        admin::frmLogin prompt(h.ctx);
        execScripted(prompt, [&] {
            h.prompts.expectMessage(kWrong, Buttons::Ok, Icon::Critical);
            enter(prompt, entry);
            h.prompts.expectDone();
            EXPECT_TRUE(prompt.isVisible());
            EXPECT_EQ(password(prompt)->text(), QString());
            EXPECT_EQ(prompt.focusWidget(), password(prompt));
            prompt.reject();
        });
        EXPECT_TRUE(h.windows.calls.isEmpty());
    }
}

// The counter rises on each OK. Five guesses each raise the refusal; the sixth OK closes the
// prompt as Rejected, with attempts() at 6 and no message, even though the password is right.
TEST_F(Login, SixthOkClosesWithoutComparingEvenWhenRight) {
    admin::frmLogin prompt(h.ctx);
    const int result = execScripted(prompt, [&] {
        for (int attempt = 1; attempt <= 5; ++attempt) {
            h.prompts.expectMessage(kWrong, Buttons::Ok, Icon::Critical);
            enter(prompt, QStringLiteral("guess %1").arg(attempt));
            EXPECT_TRUE(prompt.isVisible()) << "after attempt " << attempt;
        }
        h.prompts.expectDone();
        enter(prompt, QStringLiteral("Open Sesame"));
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(prompt.attempts(), 6);
    EXPECT_EQ(h.prompts.calls().size(), 5u); // no message on the sixth OK
    EXPECT_TRUE(h.windows.calls.isEmpty());

    // A prompt loaded again counts from 0 and takes the right password.
    admin::frmLogin again(h.ctx);
    EXPECT_EQ(execScripted(again, [&] { enter(again, QStringLiteral("Open Sesame")); }),
              QDialog::Accepted);
    // Only the first call is checked; reaching showAdministration shows that the new prompt
    // compared the entry.
    EXPECT_EQ(h.windows.calls.first(), QStringLiteral("showAdministration"));
}

// Four refusals and then the right entry: the fifth OK is still compared, so the limit only
// applies after five.
TEST_F(Login, RightPasswordOnTheFifthOkStillOpens) {
    admin::frmLogin prompt(h.ctx);
    const int result = execScripted(prompt, [&] {
        for (int attempt = 1; attempt <= 4; ++attempt) {
            h.prompts.expectMessage(kWrong, Buttons::Ok, Icon::Critical);
            enter(prompt, QStringLiteral("guess"));
        }
        enter(prompt, QStringLiteral("Open Sesame"));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(h.windows.calls, QStringList({QStringLiteral("showAdministration"),
                                            QStringLiteral("unloadLauncher")}));
}

// With AdminPassword cleared, an empty entry equals it exactly and opens. The refused list above
// shows that an empty entry is refused otherwise.
TEST_F(Login, EmptyPasswordIsAcceptedOnlyWhenThePasswordIsEmpty) {
    h.state.AdminPassword.clear();
    admin::frmLogin prompt(h.ctx);
    EXPECT_EQ(execScripted(prompt, [&] { enter(prompt, QString()); }), QDialog::Accepted);
}

} // namespace
