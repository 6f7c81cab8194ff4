// The user editor: its controls, the load of the selected user, Update and
// Cancel.
#include "admin/frmUsers.h"

#include "admin/SaveFormRecord.h"
#include "admin/frmLists.h"

#include "platform/FormLayout.h"
#include "platform/Placement.h"
#include "platform/Prompts.h"
#include "storage/RunState.h"
#include "storage/Text.h"
#include "storage/startup/AppContext.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

namespace admin {

namespace {

using platform::place;

} // namespace

// Parented to the console, which deletes the editor with itself. The constructor builds the
// controls and then reads the user named by SelectedLoginId when EditMode is "U".
frmUsers::frmUsers(startup::AppContext& ctx, frmLists& console)
    : QDialog(&console), ctx_(ctx), console_(console) {
    buildControls();
    load();
}

frmUsers::~frmUsers() = default;

void frmUsers::buildControls() {
    setObjectName(QStringLiteral("frmUsers"));
    setWindowTitle(QStringLiteral("Add/Edit User"));
    setWindowIcon(QIcon(QStringLiteral(":/art/quillmere.svg")));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The table this window edits, for SaveFormRecord.
    setProperty("tag", QStringLiteral("tbl_users_qmr"));
    // The window's own face; the platform's sans serif stands in where it is missing.
    setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 8.25));

    Label1 = place(new QLabel(QStringLiteral("First Name"), this), "Label1", 120, 120, 1695, 255);
    Label2 = place(new QLabel(QStringLiteral("Last Name"), this), "Label2", 1800, 120, 1695, 255);
    Label3 = place(new QLabel(QStringLiteral("Login ID"), this), "Label3", 3480, 120, 1695, 255);
    // The field controls, in the order their columns are written.
    fld_firstname = place(new QLineEdit(this), "fld_firstname", 120, 360, 1695, 285);
    fld_lastname = place(new QLineEdit(this), "fld_lastname", 1800, 360, 1695, 285);
    fld_loginid = place(new QLineEdit(this), "fld_loginid", 3480, 360, 1695, 285);
    fld_active =
        place(new QCheckBox(QStringLiteral("Active"), this), "fld_active", 5400, 360, 1335, 195);
    btnUpadate =
        place(new QPushButton(QStringLiteral("Update"), this), "btnUpadate", 120, 720, 1815, 375);
    Command2 =
        place(new QPushButton(QStringLiteral("Cancel"), this), "Command2", 4920, 720, 1815, 375);
    // With autoDefault off on both buttons, Enter in a text field does not press Update or Cancel.
    btnUpadate->setAutoDefault(false);
    Command2->setAutoDefault(false);

    connect(btnUpadate, &QPushButton::clicked, this, &frmUsers::updateClick);
    connect(Command2, &QPushButton::clicked, this, &frmUsers::cancelClick);
}

void frmUsers::load() {
    storage::RunState& state = ctx_.state;
    // Both shared objects are replaced before the open, and a failed open is swallowed. The read
    // below sits inside its own try, so the window still opens.
    state.SharedConnection = db::Connection();
    state.SharedRecordset = db::Recordset();
    try {
        state.SharedConnection.open(state.ActiveConnString);
    } catch (const std::exception&) {
    }
    // Any mode other than "U", an empty one included, reads nothing.
    if (state.EditMode != QLatin1String("U")) {
        fld_active->setCheckState(Qt::Checked); // a new user is active
    } else {
        // Each value that cannot be read leaves its control as it was.
        try {
            db::Recordset& rs = state.SharedRecordset;
            // The row is found by the login id held in SelectedLoginId, bound as a parameter.
            rs.open(QStringLiteral("select * from tbl_users_qmr where fld_loginid=?"),
                    state.SharedConnection, {state.SelectedLoginId});
            // put reads the column named by the control's objectName, so each text control's name
            // must match its column: fld_firstname fills from column fld_firstname.
            const auto put = [&rs](QLineEdit* box) {
                try {
                    box->setText(rs.field(box->objectName()).text());
                } catch (const std::exception&) {
                }
            };
            put(fld_firstname);
            put(fld_lastname);
            put(fld_loginid);
            try {
                // 0 clear, 1 ticked, 2 greyed; any other value is left alone.
                const qint64 active = std::llabs(rs.field(QStringLiteral("fld_active")).toInt());
                if (active == 0)
                    fld_active->setCheckState(Qt::Unchecked);
                else if (active == 1)
                    fld_active->setCheckState(Qt::Checked);
                else if (active == 2)
                    fld_active->setCheckState(Qt::PartiallyChecked);
            } catch (const std::exception&) {
            }
            // Each field read has its own try, so only a failure of the open itself skips this
            // close.
            rs.close();
        } catch (const std::exception&) {
        }
    }
    // The connection stays open; the next user of it replaces it.
    setFixedSize(platform::twips::toPixels(QSizeF(7080, 1605)));
    // Placement follows the fixed size, 7080 by 1605 through platform::twips::toPixels, so it uses
    // the final size.
    platform::PlaceFormOnScreen(this);
}

void frmUsers::updateClick() {
    // Active is not checked here; only the three text fields must hold more than blanks.
    if (storage::trimBlanks(fld_firstname->text()).isEmpty() ||
        storage::trimBlanks(fld_lastname->text()).isEmpty() ||
        storage::trimBlanks(fld_loginid->text()).isEmpty()) {
        ctx_.prompts.message(QStringLiteral("Please Enter All Information about this user."),
                             platform::Buttons::Ok, platform::Icon::None, platform::programTitle());
        return;
    }
    // Users pass no system id to SaveFormRecord, only the edit mode and this window.
    SaveFormRecord(ctx_, *this, ctx_.state.EditMode, std::nullopt);
    console_.Populate_Systems();
    console_.Populate_Users();
    accept();
}

void frmUsers::cancelClick() {
    // Cancel rejects and then clears EditMode. Update and the focus-out path leave EditMode as it
    // is.
    reject();
    ctx_.state.EditMode.clear();
}

void frmUsers::focusOutEvent(QFocusEvent* event) {
    QDialog::focusOutEvent(event);
    // Losing focus while visible dismisses the editor as a rejection. The isVisible test keeps a
    // focus-out that comes during hiding from rejecting again.
    if (isVisible())
        reject();
}

} // namespace admin
