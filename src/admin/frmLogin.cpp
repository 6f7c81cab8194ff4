/*
 * Asks for the admin password in a fixed-size dialog that is centred each time it is shown. OK
 * counts the press and compares the typed text with the password held in the run state. A match
 * closes the prompt, shows the administration window and unloads the launcher. A mismatch shows an
 * error and empties the field for another try. Cancel and Escape reject the prompt without any
 * check.
 */
#include "admin/frmLogin.h"

#include "admin/DialogFrame.h"
#include "admin/PasswordField.h"
#include "platform/FormLayout.h"
#include "platform/Prompts.h"
#include "storage/RunState.h"
#include "storage/startup/AppContext.h"
#include "storage/startup/AppWindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace admin {

namespace {

constexpr qint16 kMostAttempts = 5;

using platform::place;

} // namespace

frmLogin::frmLogin(startup::AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), lblInstruct_(new QLabel(this)), lblLabels_1_(new QLabel(this)),
      txtPassword_(new QLineEdit(this)), cmdOK_(new QPushButton(this)),
      cmdCancel_(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmLogin"));
    makeFixedDialog(this, 3750, 1395);
    setWindowTitle(QStringLiteral("Password"));

    lblInstruct_->setObjectName(QStringLiteral("lblInstruct"));
    lblInstruct_->setText(QStringLiteral("Enter the Admin Password"));
    lblInstruct_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    platform::setColour(lblInstruct_, QPalette::WindowText, QColor(0x40, 0x00, 0x00));
    place(lblInstruct_, 240, 120, 3255, 255);

    lblLabels_1_->setObjectName(QStringLiteral("lblLabels_1"));
    lblLabels_1_->setText(QStringLiteral("&Password:"));
    // The buddy link makes the ampersand mnemonic, Alt+P, move focus to the password field.
    lblLabels_1_->setBuddy(txtPassword_);
    place(lblLabels_1_, 105, 495, 1080, 270);

    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    makeStarPasswordField(txtPassword_);
    place(txtPassword_, 1290, 480, 2325, 345);

    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setText(QStringLiteral("OK"));
    // As the default button, OK is pressed by Enter while the password field has focus.
    cmdOK_->setDefault(true);
    place(cmdOK_, 495, 900, 1140, 390);

    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setText(QStringLiteral("Cancel"));
    place(cmdCancel_, 2100, 900, 1140, 390);

    setTabOrder(txtPassword_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    // Focus starts in the password field so typing can begin as soon as the prompt appears.
    txtPassword_->setFocus();

    connect(cmdOK_, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    // Escape reaches QDialog::reject as well.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring runs after the base handling on every show, so a prompt shown again is centred
    // again.
    centreOnScreen(this);
}

void frmLogin::cmdOK_Click() {
    // The count rises before the limit test, so it includes the press that ends the prompt:
    // attempts() reads 6 after a rejection and at most 5 after a match.
    ++attempts_;
    if (attempts_ > kMostAttempts) {
        reject();
        return;
    }
    // Exact and case-sensitive, no trimming.
    if (txtPassword_->text() != ctx_.state.AdminPassword) {
        ctx_.prompts.message(
            QStringLiteral("The Password you entered is incorrect.  Please try again."),
            platform::Buttons::Ok, platform::Icon::Critical, platform::programTitle());
        // Clearing drops the wrong entry and puts the cursor back for the next try.
        txtPassword_->clear();
        txtPassword_->setFocus();
        return;
    }
    // The prompt goes first; the administration window is visible before the
    // launcher unloads, so the launcher leaves it open.
    accept();
    ctx_.windows.showAdministration();
    ctx_.windows.unloadLauncher();
}

} // namespace admin
