// The console's controls: names, captions, places (in twips), colours,
// fonts and tooltips.
#include "admin/ConsoleWidgets.h"
#include "admin/frmLists.h"

#include "platform/FormLayout.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace admin {

namespace {

// Palette colours shared by the controls below.
const QColor kLightGrey(224, 224, 224);
const QColor kGreen(0, 128, 0);
const QColor kDarkGreen(0, 100, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kBlue(0, 0, 255);

using platform::place;

QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top,
              int width, int height) {
    // place names the control and sets its geometry in twips, then returns it, so one call both
    // builds and places a control.
    return place(new QLabel(caption, parent), name, left, top, width, height);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& tooltip, int left, int top, int width, int height) {
    auto* b = place(new QPushButton(caption, parent), name, left, top, width, height);
    b->setToolTip(tooltip);
    // No button here is auto-default.
    b->setAutoDefault(false);
    return b;
}

QFont face(const QString& family, qreal points, bool bold) {
    return platform::designFont(family, points, bold);
}

} // namespace

void frmLists::buildControls() {
    setObjectName(QStringLiteral("frmLists"));
    setWindowTitle(QStringLiteral("Users and Systems"));
    setWindowIcon(QIcon(QStringLiteral(":/art/quillmere.svg")));
    // These are the same flags attachToMdiArea gives the sub-window frame: title, system menu and
    // close button, but no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The window is fixed at 13380 by 5715 twips, the same size sizeHint reports.
    setFixedSize(platform::twips::toPixels(QSizeF(13380, 5715)));
    // The window's own face, which every control without one of its own uses.
    setFont(face(QStringLiteral("MS Sans Serif"), 8.25, false));

    // Created bottom up: a control made later lies over the ones before it.
    lblUsers = label(this, "lblUsers", QStringLiteral("Users"), 6360, 120, 975, 255);

    // lstUsers and lstSystems accept drops and lstSystemsAll ignores them; only the drop on
    // lstSystems is connected to an action.
    lstUsers = place(new ConsoleList(true, true, ConsoleList::Drops::Accepted, this), "lstUsers",
                     6240, 360, 4695, 1620);
    lstUsers->setToolTip(QStringLiteral("Current users"));
    platform::setColour(lstUsers, QPalette::Base, kLightGrey);

    btnAddUser = button(this, "btnAddUser", QStringLiteral("Add User"),
                        QStringLiteral("Add a New User"), 6240, 2040, 1575, 255);
    btnEditUser = button(this, "btnEditUser", QStringLiteral("Edit User"),
                         QStringLiteral("Edit Selected User"), 9240, 2040, 1575, 255);

    Label1 = label(this, "Label1", QStringLiteral("Systems"), 6240, 2400, 4695, 255);
    Label1->setFont(face(QStringLiteral("Verdana"), 8.25, true));
    platform::setColour(Label1, QPalette::WindowText, kGreen);

    lstSystems = place(new ConsoleList(true, true, ConsoleList::Drops::Accepted, this),
                       "lstSystems", 6240, 2640, 4695, 2595);
    lstSystems->setToolTip(QStringLiteral("Systems Assigned to Selected User"));
    platform::setColour(lstSystems, QPalette::Base, Qt::white);

    Label2 = label(this, "Label2", QStringLiteral("All Systems"), 240, 120, 3615, 255);

    // The hint lies under the all-systems list and shows while it is hidden.
    Label4 =
        label(this, "Label4", QStringLiteral("Select a User to Add, Modify or Assign a System"),
              240, 600, 4935, 4575);
    // Label4 takes almost the same rectangle as lstSystemsAll (240, 600, 4935 wide) and is created
    // first, so the list covers it whenever the list is shown.
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setWordWrap(true);
    Label4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label4->setAutoFillBackground(true);
    Label4->setFont(face(QStringLiteral("MS Sans Serif"), 18, false));
    platform::setColour(Label4, QPalette::Window, Qt::white);
    platform::setColour(Label4, QPalette::WindowText, kDarkRed);

    lstSystemsAll = place(new ConsoleList(false, true, ConsoleList::Drops::Ignored, this),
                          "lstSystemsAll", 240, 600, 4935, 4545);
    lstSystemsAll->setToolTip(QStringLiteral(
        "List of all systems. Click then DRAG and DROP the system to the Systems List."));
    // The list stays hidden until lstUsersClick shows it.
    lstSystemsAll->hide();

    btn_AddSystem = button(this, "btn_AddSystem", QStringLiteral("Add New System"),
                           QStringLiteral("Add a New System"), 240, 5280, 1935, 255);
    // Both system buttons stay disabled until a user is clicked.
    btn_AddSystem->setEnabled(false);
    btn_EditSystem = button(this, "btn_EditSystem", QStringLiteral("Edit System"),
                            QStringLiteral("Edit Selected System"), 3240, 5280, 1935, 255);
    btn_EditSystem->setEnabled(false);

    // The box spans 5280 to 6135 across and 2160 to 3255 down, enclosing the trash picture (5400
    // to 6060, 2280 to 2820) and its caption (ending at 3135).
    Shape1 = place(new QFrame(this), "Shape1", 5280, 2160, 855, 1095);
    Shape1->setFrameShape(QFrame::Box);

    Picture1 = place(new DropLabel(this), "Picture1", 5400, 2280, 660, 540);
    Picture1->setAlignment(Qt::AlignCenter);
    // The picture is rendered at the label's size, so place must run before this line.
    Picture1->setPixmap(RenderSvg(QStringLiteral(":/art/trash.svg"), Picture1->size(), this));
    Picture1->setToolTip(
        QStringLiteral("Drag and Drop from USERS, ALL SYSTEMS or USER SYSTEMS to delete them"));

    Label3 = label(this, "Label3", QStringLiteral("Trash"), 5280, 2880, 735, 255);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // A backdrop for the refresh button, which lies 120 twips inside it on the left and top and is
    // created after it so that it lies on top.
    Shape5 = place(new QFrame(this), "Shape5", 11040, 360, 2175, 855);
    Shape5->setAutoFillBackground(true);
    platform::setColour(Shape5, QPalette::Window, kDarkGreen);

    btn_Refresh_Users = button(this, "btn_Refresh_Users", QStringLiteral("Refresh Users"),
                               QStringLiteral("Refreshes All Users from the User Source Database"),
                               11160, 480, 1935, 615);

    // One bold font is shared by the two source value labels.
    const QFont sourceFont = face(QStringLiteral("MS Sans Serif"), 8.25, true);
    // Designed 975 twips wide; the fallback sans-serif font needs more for the
    // colon, and nothing stands to its right, so it gets the width of its twin.
    lbl_info_0 = label(this, "lbl_info_0", QStringLiteral("User Source:"), 11160, 1560, 1455, 255);
    // The label stays empty until loadSteps sets the caption for the user source kind.
    lbl_Source_Value_0 = label(this, "lbl_Source_Value_0", QString(), 11640, 2040, 1575, 255);
    lbl_Source_Value_0->setFont(sourceFont);
    lbl_Source_Value_0->setToolTip(QStringLiteral("Current User Data Source"));
    platform::setColour(lbl_Source_Value_0, QPalette::WindowText, kBlue);

    lbl_info_1 =
        label(this, "lbl_info_1", QStringLiteral("Systems Source:"), 11040, 2400, 1455, 255);
    lbl_Source_Value_1 = label(this, "lbl_Source_Value_1", QString(), 11640, 2880, 1575, 255);
    lbl_Source_Value_1->setFont(sourceFont);
    lbl_Source_Value_1->setToolTip(QStringLiteral("Current System Data Source"));
    platform::setColour(lbl_Source_Value_1, QPalette::WindowText, kBlue);

    // EXIT runs exitClick, which closes the sub-window frame when there is one and the widget
    // itself otherwise.
    Command1 = button(this, "Command1", QStringLiteral("EXIT"), QStringLiteral("Close Window"),
                      11040, 5160, 2055, 375);
}

} // namespace admin
