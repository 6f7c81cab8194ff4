// The system editor: its controls, the load of the selected system, Update,
// Test, Locate and Cancel.
#include "admin/frmSystems.h"

#include "admin/SaveFormRecord.h"
#include "admin/frmLists.h"

#include "platform/FormLayout.h"
#include "platform/Placement.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "storage/RunState.h"
#include "storage/Text.h"
#include "storage/startup/AppContext.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace admin {

namespace {

using platform::place;

// Builds one of the editor's buttons at the given left, top, width and height, with its tooltip.
// autoDefault is off and no button is made default, so Enter in a text field presses no button.
QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& tooltip, int left, int top, int width, int height) {
    auto* b = place(new QPushButton(caption, parent), name, left, top, width, height);
    b->setToolTip(tooltip);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The console is the parent, so the editor sits over it and is deleted with it. The console is
// also the source of the selected system id. That id is read inside the constructor, so the
// selection must be set before construction.
frmSystems::frmSystems(startup::AppContext& ctx, frmLists& console)
    : QDialog(&console), ctx_(ctx), console_(console) {
    buildControls();
    load();
}

frmSystems::~frmSystems() = default;

void frmSystems::buildControls() {
    setObjectName(QStringLiteral("frmSystems"));
    setWindowTitle(QStringLiteral("Add/Edit Systems"));
    setWindowIcon(QIcon(QStringLiteral(":/art/quillmere.svg")));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The table this window edits, for SaveFormRecord.
    setProperty("tag", QStringLiteral("tbl_systems_qmr"));
    // The window's own face; the platform's sans serif stands in where it is missing.
    setFont(platform::designFont(QStringLiteral("MS Sans Serif"), 8.25));

    Label2 = place(new QLabel(QStringLiteral("Description"), this), "Label2", 120, 240, 975, 255);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fld_description = place(new QLineEdit(this), "fld_description", 1200, 240, 5295, 285);
    fld_description->setToolTip(QStringLiteral("Brief Description of the System"));

    Label3 = place(new QLabel(QStringLiteral("Location"), this), "Label3", 120, 600, 975, 255);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fld_location = place(new QLineEdit(this), "fld_location", 1200, 600, 5295, 285);
    fld_location->setToolTip(QStringLiteral("Location of the system or internet site (http:)"));
    QPalette yellow = fld_location->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 0));
    yellow.setColor(QPalette::Text, Qt::black);
    fld_location->setPalette(yellow);
    // The filter turns a double-click in the location field into Locate; eventFilter handles it.
    fld_location->installEventFilter(this);

    Command1 = button(this, "Command1", QStringLiteral("Locate"),
                      QStringLiteral("Loads file Dialog Box"), 6600, 600, 1095, 255);
    cmdTest = button(this, "cmdTest", QStringLiteral("Test"), QStringLiteral("Tests the System"),
                     7680, 0, 1095, 255);
    btnUpadate =
        button(this, "btnUpadate", QStringLiteral("Update"),
               QStringLiteral("Saves the System Location and Description"), 1200, 960, 2295, 375);
    Command2 = button(this, "Command2", QStringLiteral("Cancel"), QStringLiteral("Cancel"), 5760,
                      960, 1815, 375);

    connect(btnUpadate, &QPushButton::clicked, this, &frmSystems::updateClick);
    connect(cmdTest, &QPushButton::clicked, this, &frmSystems::testClick);
    connect(Command1, &QPushButton::clicked, this, &frmSystems::locateClick);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSystems::load() {
    storage::RunState& state = ctx_.state;
    // A fresh shared connection replaces the previous one before it opens on the active connection
    // string. A failed open is swallowed, and whatever the reads below then throw is caught too,
    // so the editor still opens.
    state.SharedConnection = db::Connection();
    try {
        state.SharedConnection.open(state.ActiveConnString);
    } catch (const std::exception&) {
    }
    state.SharedRecordset = db::Recordset();
    // Only the "U" mode reads a row; any other mode, "I" or empty, leaves both fields blank.
    if (state.EditMode == QLatin1String("U")) {
        try {
            const std::optional<qint64> id = console_.selectedAllSystemId();
            db::Recordset& rs = state.SharedRecordset;
            if (!id) {
                // Nothing selected: nothing to read.
            } else if (state.SystemsSourceKind == QLatin1String("ACCESS")) {
                // For the ACCESS source kind the id is bound as a parameter rather than written
                // into the statement.
                rs.open(QStringLiteral("select * from tbl_systems_qmr where fld_system_id=?"),
                        state.SharedConnection, {*id});
            } else {
                // Other databases get the id as a text literal. It is a
                // number, so the statement holds digits only.
                rs.open(QStringLiteral("select * from tbl_systems_qmr where fld_system_id='") +
                            QString::number(*id) + QStringLiteral("'"),
                        state.SharedConnection);
            }
            // When no id was selected the recordset was never opened, and this test skips the
            // reads.
            if (rs.isOpen()) {
                // Each field has its own try, so a description that cannot be read still lets the
                // location load.
                try {
                    fld_description->setText(rs.field(QStringLiteral("fld_description")).text());
                } catch (const std::exception&) {
                }
                try {
                    // The stored location is enciphered; decipher turns it back into the text
                    // shown and edited here.
                    fld_location->setText(
                        state.decipher(rs.field(QStringLiteral("fld_location")).text()));
                } catch (const std::exception&) {
                }
                rs.close();
            }
        } catch (const std::exception&) {
        }
    }
    // The fixed size, 8955 by 1875 converted through platform::twips::toPixels, is set before
    // placement so the window is placed at its final size.
    setFixedSize(platform::twips::toPixels(QSizeF(8955, 1875)));
    platform::PlaceFormOnScreen(this);
}

void frmSystems::updateClick() {
    // trimBlanks makes a field of spaces count as empty, so a location of "   " stops the save
    // with a prompt.
    if (storage::trimBlanks(fld_location->text()).isEmpty() ||
        storage::trimBlanks(fld_description->text()).isEmpty()) {
        ctx_.prompts.message(QStringLiteral("Please Enter All Information about this program."),
                             platform::Buttons::Ok, platform::Icon::None, platform::programTitle());
        return;
    }
    // The system id is asked of the console again at this point rather than kept from load. It
    // goes to SaveFormRecord together with the edit mode.
    SaveFormRecord(ctx_, *this, ctx_.state.EditMode, console_.selectedAllSystemId());
    // Both console lists are refilled before accept closes the editor.
    console_.Populate_Systems();
    console_.Populate_Users();
    accept();
}

void frmSystems::testClick() {
    // Test hands the location text, exactly as typed, to the shell's open without saving it first.
    ctx_.shell.open(fld_location->text());
}

void frmSystems::locateClick() {
    try {
        const QString path = ctx_.prompts.openFile(this);
        if (!path.isEmpty())
            fld_location->setText(path);
    } catch (const std::exception&) {
        // A dialog that fails leaves the location as it was.
    }
}

bool frmSystems::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fld_location && event->type() == QEvent::MouseButtonDblClick) {
        locateClick();
        // Returning true keeps the line edit from also handling the double-click itself, such as
        // by selecting a word.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace admin
