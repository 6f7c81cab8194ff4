// The administrator password change on a real installation: the two stages,
// the refusals, the stored row, and the login that follows it at once.
#include "AdminHarness.h"
#include "admin/frmChangePassword.h"
#include "admin/frmLogin.h"
#include "storage/ParameterStore.h"
#include "support/QtPrinters.h"
#include "support/TestInstallation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Buttons;
using platform::Icon;
using qmtest::errorOf;
using qmtest::execScripted;

namespace {

// The instruction captions of the two stages. expectStage pairs kEntering with dark red and
// kConfirming with dark green, so a test can tell which stage the dialog is in from the label
// alone.
const QString kEntering = QStringLiteral("Enter the New Password");
const QString kConfirming = QStringLiteral("Please Re-Enter the New Administrators Password");
// These are compared exactly against the WindowText role of the label's palette, so a nearby shade
// would fail the check.
const QColor kDarkRed(0x40, 0, 0);
const QColor kDarkGreen(0, 0x40, 0);
// Message texts must match, character for character, the text the dialog passes to the prompts,
// because expectMessage is given the whole string.
const QString kEmpty = QStringLiteral("A Password must contain at least one charactor.");
const QString kMismatch = QStringLiteral("The Password entries do not match.\rPlease try gaain");
const QString kComplete = QStringLiteral("Password Change Complete");

class ChangePassword : public ::testing::Test {
protected:
    ChangePassword() {
        // As start-up leaves it: every parameter read once.
        storage::LoadParameters(h.state, h.prompts);
    }

    // findChild returns nullptr when no child has that object name, so a renamed widget shows up
    // as a crash at the first dereference rather than as a failed expectation.
    QLineEdit* field(QDialog& dialog) {
        return dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    }
    QLabel* instruct(QDialog& dialog) {
        return dialog.findChild<QLabel*>(QStringLiteral("lblInstruct"));
    }
    // Replaces the whole text and then presses OK, so each call is one submission. Which stage the
    // entry lands in is decided by the dialog, not by this helper.
    void enter(QDialog& dialog, const QString& text) {
        field(dialog)->setText(text);
        qmtest::pressOk(dialog);
    }
    // Reads the stored cipher of the PWD row from the installation. Tests compare it with
    // h.state.encipher of the expected plain text, never with the plain text itself. A null result
    // means the row is absent.
    QString storedPassword() { return qmtest::storedCipher(install, h.state, storage::param::PWD); }
    // Checks both caption and colour, so a stage switch that updates only one of them is caught.
    void expectStage(QDialog& dialog, const QString& caption, const QColor& colour) {
        EXPECT_EQ(instruct(dialog)->text(), caption);
        EXPECT_EQ(instruct(dialog)->palette().color(QPalette::WindowText), colour);
    }
    // Runs the password prompt on the same context with one entry.
    int login(const QString& entry) {
        // A fresh prompt on the same context sees whatever AdminPassword the change left in state.
        // Nothing is restarted or reloaded in between.
        admin::frmLogin prompt(h.ctx);
        return execScripted(prompt, [&] {
            prompt.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(entry);
            prompt.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            // A refused entry leaves the prompt open after its message. Rejecting it here makes
            // execScripted return instead of waiting on the modal loop.
            if (prompt.isVisible())
                prompt.reject();
        });
    }

    // install is declared before h because h's initialiser calls install.makeState(). Members are
    // initialised in declaration order, so swapping the two lines would use an installation that
    // has not been built yet.
    qmtest::TestInstallation install{QStringLiteral("OldSecret")};
    qmtest::AdminHarness h{install.makeState()};
};

// Checked before the dialog is shown: fixed size with minimum equal to maximum, no close or
// min/max buttons, the first-stage caption in dark red, a masked field, and OK as the default
// button so that Return submits.
TEST_F(ChangePassword, DefaultState) {
    admin::frmChangePassword dialog(h.ctx);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Administrators Password"));
    EXPECT_EQ(dialog.size(), QSize(250, 101)); // 3750 x 1515 twips
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);
    expectStage(dialog, kEntering, kDarkRed);
    EXPECT_EQ(instruct(dialog)->geometry(), QRect(16, 8, 217, 25));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblLabels_1"))->text(),
              QStringLiteral("&Password:"));
    EXPECT_EQ(field(dialog)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field(dialog)->geometry(), QRect(86, 40, 155, 23));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), QRect(33, 68, 76, 26));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(),
              QStringLiteral("Cancel"));
}

// The first OK only moves to the confirm stage. The second, matching OK stores the password, shows
// the completion message and accepts the dialog.
TEST_F(ChangePassword, NewPasswordIsStoredAndTheLoginTakesItWithoutRestart) {
    admin::frmChangePassword dialog(h.ctx);
    const int result = execScripted(dialog, [&] {
        enter(dialog, QStringLiteral("N3w-Pass"));
        expectStage(dialog, kConfirming, kDarkGreen);
        // After the first entry the field is emptied and focused for the second, and the row still
        // holds the old cipher: nothing is written until the pair matches.
        EXPECT_EQ(field(dialog)->text(), QString());
        EXPECT_EQ(dialog.focusWidget(), field(dialog));
        EXPECT_EQ(storedPassword(), h.state.encipher(QStringLiteral("OldSecret")));

        h.prompts.expectMessage(kComplete, Buttons::Ok, Icon::None);
        enter(dialog, QStringLiteral("N3w-Pass"));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    h.prompts.expectDone();
    // The row holds the new cipher, AdminPassword holds the new plain text, and the shared
    // connection is not left open after the save.
    EXPECT_EQ(storedPassword(), h.state.encipher(QStringLiteral("N3w-Pass")));
    EXPECT_EQ(h.state.AdminPassword, QStringLiteral("N3w-Pass"));
    EXPECT_FALSE(h.state.SharedConnection.isOpen());

    // Queued once, because only the OldSecret attempt is refused; the N3w-Pass login raises no
    // message.
    h.prompts.expectMessage(
        QStringLiteral("The Password you entered is incorrect.  Please try again."), Buttons::Ok,
        Icon::Critical);
    // The old password is refused and the new one accepted on the same context, so the prompt
    // reads the state as updated in place.
    EXPECT_EQ(login(QStringLiteral("OldSecret")), QDialog::Rejected);
    EXPECT_EQ(login(QStringLiteral("N3w-Pass")), QDialog::Accepted);
}

// The typed value, blanks included, is enciphered into the row, but AdminPassword after the reload
// is trimmed. Because login compares exactly, only "two words" opens and the typed form with
// blanks is refused.
TEST_F(ChangePassword, BlanksAtTheEndsAreStoredButTheReloadTrimsThem) {
    const QString typed = QStringLiteral("  two words  ");
    admin::frmChangePassword dialog(h.ctx);
    execScripted(dialog, [&] {
        enter(dialog, typed);
        h.prompts.expectMessage(kComplete, Buttons::Ok, Icon::None);
        enter(dialog, typed);
    });
    EXPECT_EQ(storedPassword(), h.state.encipher(typed));
    EXPECT_EQ(h.state.AdminPassword, QStringLiteral("two words"));

    h.prompts.expectMessage(
        QStringLiteral("The Password you entered is incorrect.  Please try again."), Buttons::Ok,
        Icon::Critical);
    EXPECT_EQ(login(typed), QDialog::Rejected);
    EXPECT_EQ(login(QStringLiteral("two words")), QDialog::Accepted);
}

// The subclass records the dialog's visibility at the moment the message is shown, then forwards
// to ScriptedPrompts so the queued expectations still apply.
TEST_F(ChangePassword, TheDialogIsGoneBeforeTheCompletionMessage) {
    // The completion message comes after the dialog has left the screen.
    struct WatchingPrompts : qmtest::ScriptedPrompts {
        QDialog* dialog = nullptr;
        bool dialogVisible = true;
        platform::Answer message(const QString& text, Buttons buttons, Icon icon,
                                 const QString& caption) override {
            dialogVisible = dialog->isVisible();
            return ScriptedPrompts::message(text, buttons, icon, caption);
        }
    } prompts;
    // A separate context with the watching prompts in place of h.prompts; state, shell and windows
    // are the same objects as in h.ctx.
    startup::AppContext ctx{h.state, prompts, h.shell, h.windows};
    admin::frmChangePassword dialog(ctx);
    // message dereferences this pointer, so it has to be set before the first OK can raise a
    // message.
    prompts.dialog = &dialog;
    execScripted(dialog, [&] {
        enter(dialog, QStringLiteral("abc"));
        prompts.expectMessage(kComplete, Buttons::Ok, Icon::None);
        enter(dialog, QStringLiteral("abc"));
    });
    // dialogVisible starts true, so this check also fails if no message was shown at all.
    EXPECT_FALSE(prompts.dialogVisible);
}

// An empty or all-blank entry is refused in either stage; the stage stays.
TEST_F(ChangePassword, EmptyOrBlankEntryIsRefusedAndTheStageStays) {
    // A null string and four blanks, each tried in both stages, which gives four dialogs in all.
    const QString entries[] = {QString(), QStringLiteral("    ")};
    for (const QString& entry : entries) {
        for (const bool confirming : {false, true}) {
            SCOPED_TRACE(
                QStringLiteral("'%1' confirming=%2").arg(entry).arg(confirming).toStdString());
            admin::frmChangePassword dialog(h.ctx);
            execScripted(dialog, [&] {
                // Reaching the confirm stage needs one accepted first entry.
                if (confirming)
                    enter(dialog, QStringLiteral("first"));
                h.prompts.expectMessage(kEmpty, Buttons::Ok, Icon::None);
                enter(dialog, entry);
                // Only the empty-entry message was raised; in the confirm case this rules out a
                // mismatch message as well.
                h.prompts.expectDone();
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(field(dialog)->text(), QString());
                if (confirming)
                    expectStage(dialog, kConfirming, kDarkGreen);
                else
                    expectStage(dialog, kEntering, kDarkRed);
                // Ends the modal loop so that the next combination gets a new dialog.
                dialog.reject();
            });
        }
    }
    // After all four refusals the row still holds the original cipher.
    EXPECT_EQ(storedPassword(), h.state.encipher(QStringLiteral("OldSecret")));
}

// A mismatch returns to the entering stage and drops the first entry, so the pair stored is the
// one after the last mismatch. Traced: Alpha then alpha mismatches, Bravo then Alpha mismatches,
// and Charlie then Charlie stores Charlie.
TEST_F(ChangePassword, MismatchStartsOverAndTheLaterPairIsStored) {
    admin::frmChangePassword dialog(h.ctx);
    execScripted(dialog, [&] {
        enter(dialog, QStringLiteral("Alpha"));
        h.prompts.expectMessage(kMismatch, Buttons::Ok, Icon::None);
        enter(dialog, QStringLiteral("alpha")); // differs in case only
        h.prompts.expectDone();
        EXPECT_TRUE(dialog.isVisible());
        expectStage(dialog, kEntering, kDarkRed);
        EXPECT_EQ(field(dialog)->text(), QString());
        EXPECT_EQ(dialog.focusWidget(), field(dialog));

        // The entry made before the mismatch is forgotten.
        enter(dialog, QStringLiteral("Bravo"));
        expectStage(dialog, kConfirming, kDarkGreen);
        h.prompts.expectMessage(kMismatch, Buttons::Ok, Icon::None);
        // This Alpha is compared with Bravo, not with the earlier Alpha, so it mismatches.
        enter(dialog, QStringLiteral("Alpha"));
        // No expectation is queued for this entry: a first-stage entry raises no message.
        enter(dialog, QStringLiteral("Charlie"));
        h.prompts.expectMessage(kComplete, Buttons::Ok, Icon::None);
        enter(dialog, QStringLiteral("Charlie"));
    });
    EXPECT_EQ(storedPassword(), h.state.encipher(QStringLiteral("Charlie")));
    EXPECT_EQ(h.state.AdminPassword, QStringLiteral("Charlie"));
}

// Escape in the confirm stage rejects the dialog even though matching text is in the field.
// Nothing is stored, state keeps the old password, and no prompt is used.
TEST_F(ChangePassword, CancelInTheConfirmingStageStoresNothing) {
    admin::frmChangePassword dialog(h.ctx);
    const int result = execScripted(dialog, [&] {
        enter(dialog, QStringLiteral("Delta"));
        // The field holds the matching text, but OK is never pressed, so the pair is never
        // compared.
        field(dialog)->setText(QStringLiteral("Delta"));
        qmtest::pressKey(field(dialog), Qt::Key_Escape);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(storedPassword(), h.state.encipher(QStringLiteral("OldSecret")));
    EXPECT_EQ(h.state.AdminPassword, QStringLiteral("OldSecret"));
    EXPECT_TRUE(h.prompts.calls().empty());
}

// With the PWD row deleted, the update finds nothing to change. The dialog still reports
// completion and accepts, no row is inserted, and AdminPassword keeps the old value.
TEST_F(ChangePassword, MissingRowIsNoFailureAndTheOldPasswordStays) {
    install.deleteParameter(storage::param::PWD);
    admin::frmChangePassword dialog(h.ctx);
    const int result = execScripted(dialog, [&] {
        enter(dialog, QStringLiteral("Echo"));
        h.prompts.expectMessage(kComplete, Buttons::Ok, Icon::None);
        enter(dialog, QStringLiteral("Echo"));
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(storedPassword().isNull()); // no row added
    EXPECT_EQ(h.state.AdminPassword, QStringLiteral("OldSecret"));
}

TEST_F(ChangePassword, FailedSaveShowsTheErrorNumberAndKeepsTheDialog) {
    // The parameter table is gone: the update fails, and so does the reload.
    install.exec(QStringLiteral("drop table tbl_params_qmr"));
    // A separate connection reproduces both failures, so the expected error number and description
    // come from the database layer itself rather than from fixed text.
    db::Connection probe;
    probe.open(install.connString());
    const long number = errorOf([&] {
                            probe.execute(storage::ParameterUpdateStatement(
                                h.state, storage::param::PWD, QStringLiteral("Foxtrot")));
                        }).number;
    const QString loadFailure =
        errorOf([&] {
            db::Recordset rows;
            rows.open(QStringLiteral("Select * from tbl_params_qmr"), probe);
        }).description;
    probe.close();
    // Guards against a probe that did not fail, which would make the expectations below
    // meaningless.
    ASSERT_NE(number, 0);
    ASSERT_FALSE(loadFailure.isEmpty());

    admin::frmChangePassword dialog(h.ctx);
    execScripted(dialog, [&] {
        enter(dialog, QStringLiteral("Foxtrot"));
        // Two messages, in this order: the save error with the probe's number appended, then the
        // reload's own description of the failed select.
        h.prompts.expectMessage(QStringLiteral("There was a problem saving the password: Error:") +
                                    QString::number(number),
                                Buttons::Ok, Icon::None);
        h.prompts.expectMessage(loadFailure, Buttons::Ok, Icon::None);
        enter(dialog, QStringLiteral("Foxtrot"));
        h.prompts.expectDone();
        // After a failed save the dialog stays in the confirm stage with the entry kept in the
        // field, so OK can be pressed again.
        EXPECT_TRUE(dialog.isVisible());
        expectStage(dialog, kConfirming, kDarkGreen);
        EXPECT_EQ(field(dialog)->text(), QStringLiteral("Foxtrot"));
        dialog.reject();
    });
    // Neither the failed save nor the failed reload touches the password held in state.
    EXPECT_EQ(h.state.AdminPassword, QStringLiteral("OldSecret"));
}

// Points the native connection string at a file that does not exist. The open fails, and the
// statement run on the unopened connection yields the number the save message shows.
TEST_F(ChangePassword, UnopenableDatabaseFailsTheSaveWithANumber) {
    h.state.NativeConnString = install.connString().replace(QStringLiteral("data_qmr.vnr"),
                                                            QStringLiteral("missing/none.vnr"));
    // What the database layer says: the open fails, and then the update on
    // the connection that did not open.
    db::Connection probe;
    const QString openFailure = errorOf([&] { probe.open(h.state.NativeConnString); }).description;
    const long number = errorOf([&] { probe.execute(QStringLiteral("select 1")); }).number;
    ASSERT_FALSE(openFailure.isEmpty());
    // Only the sign of the number is relied on here.
    ASSERT_LT(number, 0);

    admin::frmChangePassword dialog(h.ctx);
    execScripted(dialog, [&] {
        enter(dialog, QStringLiteral("Golf"));
        h.prompts.expectMessage(QStringLiteral("There was a problem saving the password: Error:") +
                                    QString::number(number),
                                Buttons::Ok, Icon::None);
        h.prompts.expectMessage(openFailure, Buttons::Ok, Icon::None); // the reload's report
        enter(dialog, QStringLiteral("Golf"));
        h.prompts.expectDone();
        EXPECT_TRUE(dialog.isVisible());
        expectStage(dialog, kConfirming, kDarkGreen);
        dialog.reject();
    });
    // The real installation is untouched, since every write went to the missing file.
    EXPECT_EQ(storedPassword(), h.state.encipher(QStringLiteral("OldSecret")));
}

} // namespace
