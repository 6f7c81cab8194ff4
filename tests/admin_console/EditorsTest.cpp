// The two record editors opened from the console: their windows, what they
// load, Update with its refusals, Cancel, Test and Locate; saving reloads
// the console's lists.
#include "ConsoleHarness.h"
#include "FakeProvider.h"

#include "admin/frmSystems.h"
#include "admin/frmUsers.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

using platform::Buttons;
using platform::Icon;
using qmtest::ConsoleHarness;
using qmtest::control;
using qmtest::list;
using qmtest::onNextModal;
using qmtest::pressEntry;
using qmtest::selectedText;
using qmtest::texts;

// The list entry for the seeded user JSMITH, in the console's "last,  first ((login))" format.
const QString kSmith = QStringLiteral("Smith,  John ((JSMITH))");

// Looks up a line edit by its object name.
QLineEdit* box(QWidget* w, const char* name) {
    return control<QLineEdit>(w, name);
}
// The user editor's Active check box.
QCheckBox* active(QWidget* w) {
    return control<QCheckBox>(w, "fld_active");
}
// Presses the named push button through click(), which emits its clicked signal as a real press
// would.
void click(QWidget* w, const char* name) {
    control<QPushButton>(w, name)->click();
}

// Fixture that opens a console over seeded data. Members initialise in declaration order, so the
// rows exist before the console loads its lists.
struct Editors : ::testing::Test {
    ConsoleHarness h;
    // The ids of the seeded systems (mail, payroll, wiki), used to read rows back by key.
    ConsoleHarness::Seeded ids = h.seed();
    std::unique_ptr<admin::frmLists> console = h.openConsole();

    QListWidget* users() { return list(console.get(), "lstUsers"); }
    QListWidget* systems() { return list(console.get(), "lstSystems"); }
    QListWidget* all() { return list(console.get(), "lstSystemsAll"); }
    // Opens the editor with a console button, runs script on it.
    void open(const char* button, const std::function<void(QDialog*)>& script) {
        // Set by the callback, so a button that opens no modal dialog is reported instead of
        // passing silently.
        bool ran = false;
        // The callback is registered before the click, because the modal dialog opens inside the
        // click.
        onNextModal([&](QDialog* dialog) {
            ran = true;
            script(dialog);
        });
        click(console.get(), button);
        EXPECT_TRUE(ran) << button << " opened no modal window";
    }
    // Reads one user's row by login, with its fields in the order first name, last name, login,
    // active and joined by '|'.
    QStringList user(const char* login) {
        return h.rows(QStringLiteral("select fld_firstname, fld_lastname, fld_loginid, "
                                     "fld_active from tbl_users_qmr where fld_loginid=?"),
                      {QString::fromLatin1(login)});
    }
};

// Checks the user editor's identity, size, layout and initial texts. Cancelling it clears
// EditMode.
TEST_F(Editors, TheUserEditorWindow) {
    open("btnAddUser", [](QDialog* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("frmUsers"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Add/Edit User"));
        // The dialog's "tag" property names the table it edits.
        EXPECT_EQ(d->property("tag").toString(), QStringLiteral("tbl_users_qmr"));
        EXPECT_EQ(d->size(), platform::twips::toPixels(QSizeF(7080, 1605)));
        EXPECT_FALSE(d->windowFlags() & Qt::WindowMinMaxButtonsHint);
        struct Control {
            const char* name;
            QRect place;
            const char* text;
        };
        const Control controls[] = {
            {"Label1", platform::twips::rectToPixels(120, 120, 1695, 255), "First Name"},
            {"Label2", platform::twips::rectToPixels(1800, 120, 1695, 255), "Last Name"},
            {"Label3", platform::twips::rectToPixels(3480, 120, 1695, 255), "Login ID"},
            {"fld_firstname", platform::twips::rectToPixels(120, 360, 1695, 285), ""},
            {"fld_lastname", platform::twips::rectToPixels(1800, 360, 1695, 285), ""},
            {"fld_loginid", platform::twips::rectToPixels(3480, 360, 1695, 285), ""},
            {"fld_active", platform::twips::rectToPixels(5400, 360, 1335, 195), "Active"},
            {"btnUpadate", platform::twips::rectToPixels(120, 720, 1815, 375), "Update"},
            {"Command2", platform::twips::rectToPixels(4920, 720, 1815, 375), "Cancel"},
        };
        // Text is taken from a label, a button or a line edit, whichever the control is. The line
        // edits start empty.
        for (const Control& c : controls) {
            auto* w = control<QWidget>(d, c.name);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->geometry(), c.place) << c.name;
            QString text;
            if (auto* l = qobject_cast<QLabel*>(w))
                text = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                text = b->text();
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                text = e->text();
            EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.name;
        }
        // A new user is active.
        EXPECT_EQ(active(d)->checkState(), Qt::Checked);
        // Command2 is the Cancel button.
        click(d, "Command2");
    });
    EXPECT_TRUE(h.state.EditMode.isEmpty()); // Cancel empties it
}

// Adds a user while JSMITH is selected. The row is stored with the fields exactly as typed, and
// the old selection comes back after the list reloads.
TEST_F(Editors, AddingAUserStoresTheTextsAsTypedAndListsHimSelectedAsBefore) {
    // This selection is what the console remembers and restores after saving.
    pressEntry(users(), kSmith);
    open("btnAddUser", [](QDialog* d) {
        box(d, "fld_firstname")->setText(QStringLiteral(" D'Arcy "));
        box(d, "fld_lastname")->setText(QStringLiteral("O'Neil"));
        box(d, "fld_loginid")->setText(QStringLiteral("doneil"));
        click(d, "btnUpadate");
    });
    EXPECT_EQ(h.state.EditMode, QStringLiteral("I"));
    // The surrounding blanks of " D'Arcy " are stored, and the checked Active box is stored as 1.
    EXPECT_EQ(user("doneil"), QStringList{QStringLiteral(" D'Arcy |O'Neil|doneil|1")});
    // The stored blanks show in the entry too: the comma, two spaces and the leading blank give
    // three spaces before D'Arcy.
    EXPECT_EQ(texts(users()),
              (QStringList{QStringLiteral("Doe,  Ann ((ADOE))"),
                           QStringLiteral("O'Neil,   D'Arcy  ((doneil))"), kSmith}));
    EXPECT_EQ(selectedText(users()), kSmith);
    // The shared connection is closed again once the save has completed.
    EXPECT_FALSE(h.state.SharedConnection.isOpen());
}

// An unchecked Active box is stored as 0.
TEST_F(Editors, AnInactiveUserIsStoredWithZero) {
    open("btnAddUser", [](QDialog* d) {
        box(d, "fld_firstname")->setText(QStringLiteral("Ina"));
        box(d, "fld_lastname")->setText(QStringLiteral("Active"));
        box(d, "fld_loginid")->setText(QStringLiteral("IN"));
        active(d)->setCheckState(Qt::Unchecked);
        click(d, "btnUpadate");
    });
    EXPECT_EQ(user("IN"), QStringList{QStringLiteral("Ina|Active|IN|0")});
}

// Sets each field in turn to blanks only, with the other two filled. Each attempt must prompt,
// leave the dialog open and store nothing.
TEST_F(Editors, ABlankOnlyFieldIsRefusedAndTheWindowStaysOpen) {
    const char* fields[] = {"fld_firstname", "fld_lastname", "fld_loginid"};
    for (const char* blank : fields) {
        h.prompts.expectMessage(QStringLiteral("Please Enter All Information about this user."),
                                Buttons::Ok, Icon::None);
        open("btnAddUser", [&](QDialog* d) {
            for (const char* f : fields)
                box(d, f)->setText(QStringLiteral("x"));
            // Three blanks count as empty, so a blanks-only value is refused like an empty one.
            box(d, blank)->setText(QStringLiteral("   "));
            click(d, "btnUpadate");
            EXPECT_TRUE(d->isVisible()) << blank;
            click(d, "Command2");
        });
        // Each pass must show exactly one prompt before the next pass begins.
        h.prompts.expectDone();
    }
    // Only the two seeded users remain after all three refused attempts.
    EXPECT_EQ(h.rows(QStringLiteral("select * from tbl_users_qmr")).size(), 2);
}

// Any nonzero stored flag, here -1, loads as checked and is saved back as 1. Changing the login
// updates the existing row instead of inserting a second one.
TEST_F(Editors, EditingAUserLoadsHisRowAndAChangedLoginIdUpdatesTheRowOfTheOldOne) {
    h.inst.exec(
        QStringLiteral("update tbl_users_qmr set fld_active=-1 where fld_loginid='JSMITH'"));
    pressEntry(users(), kSmith);
    open("btnEditUser", [](QDialog* d) {
        EXPECT_EQ(box(d, "fld_firstname")->text(), QStringLiteral("John"));
        EXPECT_EQ(box(d, "fld_lastname")->text(), QStringLiteral("Smith"));
        EXPECT_EQ(box(d, "fld_loginid")->text(), QStringLiteral("JSMITH"));
        EXPECT_EQ(active(d)->checkState(), Qt::Checked); // stored -1
        box(d, "fld_firstname")->setText(QStringLiteral("Johnny"));
        box(d, "fld_loginid")->setText(QStringLiteral("JSMITH2"));
        click(d, "btnUpadate");
    });
    EXPECT_EQ(h.state.EditMode, QStringLiteral("U"));
    // The old login's row is gone, so the update located the row by the login it had when the
    // dialog loaded.
    EXPECT_TRUE(user("JSMITH").isEmpty());
    EXPECT_EQ(user("JSMITH2"), QStringList{QStringLiteral("Johnny|Smith|JSMITH2|1")});
    // The new entry is not the one remembered, so nothing is selected.
    EXPECT_TRUE(texts(users()).contains(QStringLiteral("Smith,  Johnny ((JSMITH2))")));
    // The remembered entry was the old text, which no longer exists after the reload.
    EXPECT_TRUE(selectedText(users()).isEmpty());
}

// A stored 0 loads as an unchecked box.
TEST_F(Editors, AnInactiveUserLoadsCleared) {
    h.inst.exec(QStringLiteral("update tbl_users_qmr set fld_active=0 where fld_loginid='ADOE'"));
    pressEntry(users(), QStringLiteral("Doe,  Ann ((ADOE))"));
    open("btnEditUser", [](QDialog* d) {
        EXPECT_EQ(active(d)->checkState(), Qt::Unchecked);
        click(d, "Command2");
    });
}

// A row deleted after the user was selected loads as empty fields and an unchecked box. Cancelling
// then inserts nothing.
TEST_F(Editors, AUserWhoseRowIsGoneLoadsEmpty) {
    pressEntry(users(), kSmith);
    // Another workstation deleted him meanwhile.
    h.inst.exec(QStringLiteral("delete from tbl_users_qmr where fld_loginid='JSMITH'"));
    open("btnEditUser", [](QDialog* d) {
        for (const char* name : {"fld_firstname", "fld_lastname", "fld_loginid"})
            EXPECT_TRUE(box(d, name)->text().isEmpty()) << name;
        EXPECT_EQ(active(d)->checkState(), Qt::Unchecked);
        click(d, "Command2");
    });
    EXPECT_TRUE(user("JSMITH").isEmpty());
}

// A focus-out with the active-window reason closes the editor without saving. The row keeps its
// old first name, and EditMode stays "U".
TEST_F(Editors, TheUserEditorClosesUnsavedWhenTheWindowItselfLosesTheFocus) {
    pressEntry(users(), kSmith);
    open("btnEditUser", [](QDialog* d) {
        box(d, "fld_firstname")->setText(QStringLiteral("Changed"));
        // The event is sent straight to the dialog, as if another window had taken the focus.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(d, &out);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(user("JSMITH"), QStringList{QStringLiteral("John|Smith|JSMITH|1")});
    EXPECT_EQ(h.state.EditMode, QStringLiteral("U"));
}

// Checks the system editor's identity, size, layout, tooltips and texts. Its Cancel leaves
// EditMode as "I", unlike the user editor's Cancel.
TEST_F(Editors, TheSystemEditorWindow) {
    pressEntry(users(), kSmith);
    open("btn_AddSystem", [](QDialog* d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("frmSystems"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Add/Edit Systems"));
        EXPECT_EQ(d->property("tag").toString(), QStringLiteral("tbl_systems_qmr"));
        EXPECT_EQ(d->size(), platform::twips::toPixels(QSizeF(8955, 1875)));
        struct Control {
            const char* name;
            QRect place;
            const char* tooltip;
            const char* text; // a label's or a button's
        };
        const Control controls[] = {
            {"Label2", platform::twips::rectToPixels(120, 240, 975, 255), "", "Description"},
            {"fld_description", platform::twips::rectToPixels(1200, 240, 5295, 285),
             "Brief Description of the System", nullptr},
            {"Label3", platform::twips::rectToPixels(120, 600, 975, 255), "", "Location"},
            {"fld_location", platform::twips::rectToPixels(1200, 600, 5295, 285),
             "Location of the system or internet site (http:)", nullptr},
            {"Command1", platform::twips::rectToPixels(6600, 600, 1095, 255),
             "Loads file Dialog Box", "Locate"},
            {"cmdTest", platform::twips::rectToPixels(7680, 0, 1095, 255), "Tests the System",
             "Test"},
            {"btnUpadate", platform::twips::rectToPixels(1200, 960, 2295, 375),
             "Saves the System Location and Description", "Update"},
            {"Command2", platform::twips::rectToPixels(5760, 960, 1815, 375), "Cancel", "Cancel"},
        };
        for (const Control& c : controls) {
            auto* w = control<QWidget>(d, c.name);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->geometry(), c.place) << c.name;
            EXPECT_EQ(w->toolTip(), QString::fromLatin1(c.tooltip)) << c.name;
            if (c.text == nullptr)
                continue;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                EXPECT_EQ(label->text(), QString::fromLatin1(c.text)) << c.name;
                // Labels in the system editor are right-aligned against their boxes.
                EXPECT_TRUE(label->alignment().testFlag(Qt::AlignRight)) << c.name;
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                // Ampersands are removed because button captions may carry a mnemonic marker.
                EXPECT_EQ(button->text().remove(u'&'), QString::fromLatin1(c.text)) << c.name;
            } else {
                ADD_FAILURE() << c.name << " is neither a label nor a button";
            }
        }
        // The location box has a yellow base colour.
        EXPECT_EQ(box(d, "fld_location")->palette().color(QPalette::Base), QColor(255, 255, 0));
        EXPECT_TRUE(box(d, "fld_description")->text().isEmpty());
        click(d, "Command2");
    });
    EXPECT_EQ(h.state.EditMode, QStringLiteral("I")); // Cancel keeps it here
}

// Saves a new system. Its location is stored enciphered and deciphers to the exact text typed,
// blanks and quotes included, its type is stored as "A", and the all-systems list shows it at
// once.
TEST_F(Editors, ANewSystemIsStoredEncipheredAndShowsInTheAllSystemsListAtOnce) {
    pressEntry(users(), kSmith);
    open("btn_AddSystem", [](QDialog* d) {
        box(d, "fld_description")->setText(QStringLiteral("Ann's CRM"));
        // Leading and trailing blanks, an ampersand and single quotes all test that the text
        // survives unchanged.
        box(d, "fld_location")->setText(QStringLiteral(" https://crm.example.org/?a=1&b='x' "));
        click(d, "btnUpadate");
    });
    const QStringList stored = h.rows(
        QStringLiteral("select fld_location, fld_type, fld_active from tbl_systems_qmr where "
                       "fld_description='Ann''s CRM'"));
    ASSERT_EQ(stored.size(), 1);
    const QStringList fields = stored.first().split(u'|');
    EXPECT_EQ(h.state.decipher(fields[0]), QStringLiteral(" https://crm.example.org/?a=1&b='x' "));
    // The stored value must differ from the clear text, which shows it was actually enciphered.
    EXPECT_NE(fields[0], QStringLiteral(" https://crm.example.org/?a=1&b='x' "));
    EXPECT_EQ(fields[1], QStringLiteral("A"));
    // The all-systems list is reloaded after the save. The new entry comes first, and the seeded
    // Mail, Payroll and Wiki follow.
    EXPECT_EQ(texts(all()), (QStringList{QStringLiteral("Ann's CRM"), QStringLiteral("Mail"),
                                         QStringLiteral("Payroll"), QStringLiteral("Wiki")}));
}

// The system that is edited is the one selected in the all-systems list. Test opens the location
// as currently typed, and Update saves onto that system's row.
TEST_F(Editors, EditingASystemShowsItsLocationInClearTestsItAndSavesTheSelectedRow) {
    pressEntry(users(), kSmith);
    pressEntry(all(), QStringLiteral("Payroll"));
    // Clicking in the user's list does not change which system is edited.
    pressEntry(systems(), QStringLiteral("My Notes"));
    open("btn_EditSystem", [this](QDialog* d) {
        EXPECT_EQ(box(d, "fld_description")->text(), QStringLiteral("Payroll"));
        // Shown as deciphered: with the blanks that fill its last block of six.
        EXPECT_EQ(box(d, "fld_location")->text(), QStringLiteral("C:\\Pay\\pay.exe    "));
        box(d, "fld_location")->setText(QStringLiteral("D:\\New Pay\\pay.exe"));
        click(d, "cmdTest");
        // Test passes the unsaved text to the shell and leaves the dialog open.
        EXPECT_EQ(h.shell.opened, QStringList{QStringLiteral("D:\\New Pay\\pay.exe")});
        EXPECT_TRUE(d->isVisible());
        box(d, "fld_description")->setText(QStringLiteral("Payroll 2"));
        click(d, "btnUpadate");
    });
    // The row with the payroll id is updated in place.
    EXPECT_EQ(h.rows(QStringLiteral("select fld_description from tbl_systems_qmr where "
                                    "fld_system_id=?"),
                     {ids.payroll}),
              QStringList{QStringLiteral("Payroll 2")});
    EXPECT_EQ(h.state.decipher(h.rows(QStringLiteral("select fld_location from tbl_systems_qmr "
                                                     "where fld_system_id=?"),
                                      {ids.payroll})
                                   .value(0)),
              QStringLiteral("D:\\New Pay\\pay.exe"));
    // The count of systems stays at four, so the save updated the row rather than adding one.
    EXPECT_EQ(h.rows(QStringLiteral("select count(*) from tbl_systems_qmr")),
              QStringList{QStringLiteral("4")});
    // The user's own list is reloaded too and shows the new description.
    EXPECT_TRUE(texts(systems()).contains(QStringLiteral("Payroll 2")));
}

// Saving without any edit leaves both stored columns identical, even though the box showed the
// deciphered location with its padding blanks.
TEST_F(Editors, SavingASystemUnchangedKeepsItsStoredLocationExactly) {
    const QString sql =
        QStringLiteral("select fld_description, fld_location from tbl_systems_qmr where "
                       "fld_system_id=?");
    const QStringList before = h.rows(sql, {ids.mail});
    pressEntry(users(), kSmith);
    pressEntry(all(), QStringLiteral("Mail"));
    open("btn_EditSystem", [](QDialog* d) { click(d, "btnUpadate"); });
    EXPECT_EQ(h.rows(sql, {ids.mail}), before);
}

// A blanks-only description or location is refused with a prompt, and the dialog stays open. After
// both attempts, the four seeded systems are unchanged.
TEST_F(Editors, ASystemWithoutDescriptionOrLocationIsRefused) {
    pressEntry(users(), kSmith);
    for (const char* blank : {"fld_description", "fld_location"}) {
        h.prompts.expectMessage(QStringLiteral("Please Enter All Information about this "
                                               "program."),
                                Buttons::Ok, Icon::None);
        open("btn_AddSystem", [&](QDialog* d) {
            box(d, "fld_description")->setText(QStringLiteral("d"));
            box(d, "fld_location")->setText(QStringLiteral("l"));
            box(d, blank)->setText(QStringLiteral("  "));
            click(d, "btnUpadate");
            EXPECT_TRUE(d->isVisible());
            click(d, "Command2");
        });
        h.prompts.expectDone();
    }
    EXPECT_EQ(h.rows(QStringLiteral("select count(*) from tbl_systems_qmr")),
              QStringList{QStringLiteral("4")});
}

// Locate and a double-click in the location box both open the file dialog. A cancelled dialog
// leaves the text unchanged, and an answered one replaces it.
TEST_F(Editors, LocateAndADoubleClickPutTheChosenFileInTheLocation) {
    pressEntry(users(), kSmith);
    open("btn_AddSystem", [this](QDialog* d) {
        QLineEdit* location = box(d, "fld_location");
        location->setText(QStringLiteral("before"));
        // An expectation with no answer makes the file dialog return as cancelled.
        h.prompts.expectOpenFile(); // cancelled
        click(d, "Command1");
        EXPECT_EQ(location->text(), QStringLiteral("before"));
        h.prompts.expectOpenFile().answer(QStringLiteral("/opt/tools/run me.sh"));
        click(d, "Command1");
        EXPECT_EQ(location->text(), QStringLiteral("/opt/tools/run me.sh"));
        h.prompts.expectOpenFile().answer(QStringLiteral("/srv/other.pdf"));
        // The double-click is sent to the centre of the box, with its matching global position.
        const QPointF at(location->rect().center());
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, location->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(location, &dbl);
        EXPECT_EQ(location->text(), QStringLiteral("/srv/other.pdf"));
        // Exactly three file dialogs were opened: two by Locate and one by the double-click.
        h.prompts.expectDone();
        click(d, "Command2");
    });
}

// The system editor reads the selected system by its numeric id from the
// local database, and by the id as a quoted literal from any other.
TEST_F(Editors, TheSystemIsReadByNumberFromTheLocalDatabaseAndByTextElsewhere) {
    pressEntry(users(), kSmith);
    pressEntry(all(), QStringLiteral("Wiki"));
    // A scripted provider returns one Wiki row whose location is enciphered, which lets the test
    // inspect the query that the editor sends.
    qmtest::FakeProvider fake;
    fake.script().columns = {QStringLiteral("fld_system_id"), QStringLiteral("fld_description"),
                             QStringLiteral("fld_location")};
    fake.script().rows = {{ids.wiki, QStringLiteral("Wiki"),
                           h.state.encipher(QStringLiteral("https://wiki.example.org"))}};
    // The real connection is kept so that it can be restored after each pass and the console's
    // other reads keep using the seeded file.
    const QString real = h.state.ActiveConnString;
    for (const char* kind : {"ACCESS", "NETWORKACCESS", "OTHER"}) {
        h.state.SystemsSourceKind = QString::fromLatin1(kind);
        h.state.ActiveConnString = fake.connString();
        // Calls recorded before this pass are counted, so the indexing below looks only at calls
        // made while this dialog loads.
        const qsizetype before = fake.calls().size();
        open("btn_EditSystem", [](QDialog* d) {
            EXPECT_EQ(box(d, "fld_location")->text(), QStringLiteral("https://wiki.example.org"));
            click(d, "Command2");
        });
        h.state.ActiveConnString = real;
        // The query checked is the second call recorded after the count taken before this pass.
        const qmtest::FakeCall& query = fake.calls().at(static_cast<std::size_t>(before) + 1);
        ASSERT_EQ(query.kind, qmtest::FakeCall::Kind::Query) << kind;
        // The ACCESS kind binds the id as a parameter. The other kinds put it in the statement as
        // a quoted literal and pass no parameters.
        if (QString::fromLatin1(kind) == QStringLiteral("ACCESS")) {
            EXPECT_EQ(query.sql,
                      QStringLiteral("select * from tbl_systems_qmr where fld_system_id=?"));
            EXPECT_EQ(query.params, db::Params{ids.wiki});
        } else {
            EXPECT_EQ(query.sql, QStringLiteral("select * from tbl_systems_qmr where "
                                                "fld_system_id='%1'")
                                     .arg(ids.wiki))
                << kind;
            EXPECT_TRUE(query.params.empty()) << kind;
        }
    }
}

// With a NETWORKACCESS systems source over the seeded file, the editor still finds Mail by its
// quoted id and shows its location deciphered.
TEST(EditorsOnOtherDatabases, TheSystemEditorReadsAQuotedIdFromANetworkDatabase) {
    ConsoleHarness h(QStringLiteral("ACCESS"), QStringLiteral("NETWORKACCESS"));
    // Outside the fixture, the data is seeded before the console opens so that its lists contain
    // the systems.
    h.seed();
    auto console = h.openConsole();
    pressEntry(list(console.get(), "lstUsers"), kSmith);
    pressEntry(list(console.get(), "lstSystemsAll"), QStringLiteral("Mail"));
    bool ran = false;
    onNextModal([&](QDialog* d) {
        ran = true;
        EXPECT_EQ(box(d, "fld_description")->text(), QStringLiteral("Mail"));
        EXPECT_EQ(box(d, "fld_location")->text(), QStringLiteral("https://mail.example.org"));
        click(d, "Command2");
    });
    click(console.get(), "btn_EditSystem");
    EXPECT_TRUE(ran);
}

} // namespace
