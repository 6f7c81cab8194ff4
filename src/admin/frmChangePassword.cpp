/*
 * Runs a two-stage administrator password dialog. The first OK keeps the typed text in firstEntry_
 * and switches stage_ to confirmation. The second OK compares against that text. A match gives
 * SharedConnection a new connection opened on NativeConnString, writes parameter PWD through it,
 * closes it and accepts the dialog; a mismatch drops back to the first stage. setStage keeps the
 * instruction label's text and colour in step with stage_, and every matched attempt ends by
 * reloading the parameters into the run state.
 */
#include "admin/frmChangePassword.h"

#include "admin/DialogFrame.h"
#include "admin/PasswordField.h"
#include "platform/FormLayout.h"
#include "platform/Prompts.h"
#include "storage/ParameterStore.h"
#include "storage/RunState.h"
#include "storage/Text.h"
#include "storage/startup/AppContext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace admin {

namespace {

using platform::place;

// An OK-only message under the program title, used for every notice in this dialog.
void say(platform::Prompts& prompts, const QString& text) {
    prompts.message(text, platform::Buttons::Ok, platform::Icon::None, platform::programTitle());
}

} // namespace

frmChangePassword::frmChangePassword(startup::AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), lblInstruct_(new QLabel(this)), lblLabels_1_(new QLabel(this)),
      txtPassword_(new QLineEdit(this)), cmdOK_(new QPushButton(this)),
      cmdCancel_(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmChangePassword"));
    makeFixedDialog(this, 3750, 1515);
    setWindowTitle(QStringLiteral("Change Administrators Password"));

    lblInstruct_->setObjectName(QStringLiteral("lblInstruct"));
    lblInstruct_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblInstruct_->setWordWrap(true);
    place(lblInstruct_, 240, 120, 3255, 375);

    lblLabels_1_->setObjectName(QStringLiteral("lblLabels_1"));
    lblLabels_1_->setText(QStringLiteral("&Password:"));
    // The buddy lets the "&P" mnemonic move the focus to the password field.
    lblLabels_1_->setBuddy(txtPassword_);
    place(lblLabels_1_, 105, 615, 1080, 270);

    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    makeStarPasswordField(txtPassword_);
    place(txtPassword_, 1290, 600, 2325, 345);

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setText(QStringLiteral("OK"));
    // As the default button, OK runs cmdOK_Click when Enter is pressed in the field.
    cmdOK_->setDefault(true);
    place(cmdOK_, 495, 1020, 1140, 390);

    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setText(QStringLiteral("Cancel"));
    place(cmdCancel_, 2100, 1020, 1140, 390);

    setTabOrder(txtPassword_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    txtPassword_->setFocus();
    // This is the only place the constructor gives the instruction label its first text and
    // colour.
    setStage(Stage::Entering);

    connect(cmdOK_, &QPushButton::clicked, this, &frmChangePassword::cmdOK_Click);
    // Escape reaches QDialog::reject as well; nothing is stored.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmChangePassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on every show, so the dialog is centred again each time it appears.
    centreOnScreen(this);
}

void frmChangePassword::setStage(Stage stage) {
    stage_ = stage;
    const bool entering = stage == Stage::Entering;
    lblInstruct_->setText(entering
                              ? QStringLiteral("Enter the New Password")
                              : QStringLiteral("Please Re-Enter the New Administrators Password"));
    // Dark red while entering, dark green while confirming.
    platform::setColour(lblInstruct_, QPalette::WindowText,
                        entering ? QColor(0x40, 0x00, 0x00) : QColor(0x00, 0x40, 0x00));
}

void frmChangePassword::restartEntry() {
    txtPassword_->clear();
    txtPassword_->setFocus();
}

void frmChangePassword::cmdOK_Click() {
    const QString entry = txtPassword_->text();
    // Only a trimmed copy is tested. An entry of blanks alone is refused without changing the
    // stage, and in the confirming stage firstEntry_ is kept.
    if (storage::trimBlanks(entry).isEmpty()) {
        say(ctx_.prompts, QStringLiteral("A Password must contain at least one charactor."));
        txtPassword_->clear();
        return;
    }
    if (stage_ == Stage::Entering) {
        firstEntry_ = entry; // as typed
        setStage(Stage::Confirming);
        restartEntry();
        return;
    }
    // The comparison is exact: case and leading or trailing blanks must match the first entry.
    if (entry != firstEntry_) {
        say(ctx_.prompts, QStringLiteral("The Password entries do not match.\rPlease try gaain"));
        setStage(Stage::Entering);
        restartEntry();
        return;
    }
    // On failure the message has already been shown, and the dialog stays open in the confirming
    // stage with the text left in the field.
    if (savePassword(entry)) {
        try {
            ctx_.state.SharedConnection.close();
        } catch (const db::Error&) {
            // The row is stored; a connection that will not close is let go.
        }
        // The dialog is closed before the completion message appears.
        accept();
        say(ctx_.prompts, QStringLiteral("Password Change Complete"));
    }
    // Whether or not the row changed, the run state follows the table.
    storage::LoadParameters(ctx_.state, ctx_.prompts);
}

bool frmChangePassword::savePassword(const QString& password) {
    // A new Connection replaces whatever the shared one held before it is opened.
    ctx_.state.SharedConnection = db::Connection();
    try {
        ctx_.state.SharedConnection.open(ctx_.state.NativeConnString);
    } catch (const db::Error&) {
        // Not reported by itself: the write on the closed connection fails.
    }
    try {
        storage::WriteParameter(ctx_.state, ctx_.state.SharedConnection, storage::param::PWD,
                                password);
    } catch (const db::Error& error) {
        say(ctx_.prompts, QStringLiteral("There was a problem saving the password: Error:") +
                              QString::number(error.number));
        return false;
    }
    return true;
}

} // namespace admin
