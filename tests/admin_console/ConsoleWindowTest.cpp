// The console window as it opens: its controls, the Load steps for each kind
// of source, and the reading of the users (GetUsers) from every kind of user
// source, its failures and its wait cursor.
#include "ConsoleHarness.h"
#include "FakeProvider.h"

#include "admin/UserSource.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

using platform::Buttons;
using platform::Icon;
using qmtest::ConsoleHarness;
using qmtest::list;
using qmtest::texts;

// Converts a rectangle given in twips, the unit the expected layout is written in, to pixel
// geometry, so each row of the control table below can be compared directly with
// QWidget::geometry().
QRect twips(int left, int top, int width, int height) {
    return platform::twips::rectToPixels(left, top, width, height);
}

// Checks the opened console against a fixed table of every named control: its pixel geometry, its
// tooltip, and, for labels and buttons, its caption.
TEST(ConsoleWindow, HasEveryControlInItsPlaceWithItsCaptionAndTooltip) {
    ConsoleHarness h;
    auto console = h.openConsole();
    EXPECT_EQ(console->windowTitle(), QStringLiteral("Users and Systems"));
    // Both expected sides are the twips divided by 15: 13380 / 15 = 892 and 5715 / 15 = 381.
    EXPECT_EQ(console->size(), QSize(892, 381)); // 13380 x 5715 twips
    // Equal minimum and maximum sizes pin the window at one size, so the user cannot resize it.
    EXPECT_EQ(console->minimumSize(), console->maximumSize());
    EXPECT_FALSE(console->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(console->windowFlags() & Qt::WindowMaximizeButtonHint);

    // One expected control: its object name, its place in pixels, its caption and its tooltip,
    // where an empty tooltip must match an empty QString.
    struct Control {
        const char* name;
        QRect place;
        const char* caption; // nullptr: no caption to check
        const char* tooltip;
    };
    // The table is listed in the order the controls are laid out, and every name in it must exist
    // in the console.
    const Control controls[] = {
        {"lblUsers", twips(6360, 120, 975, 255), "Users", ""},
        {"lstUsers", twips(6240, 360, 4695, 1620), nullptr, "Current users"},
        {"btnAddUser", twips(6240, 2040, 1575, 255), "Add User", "Add a New User"},
        {"btnEditUser", twips(9240, 2040, 1575, 255), "Edit User", "Edit Selected User"},
        {"Label1", twips(6240, 2400, 4695, 255), "Systems", ""},
        {"lstSystems", twips(6240, 2640, 4695, 2595), nullptr, "Systems Assigned to Selected User"},
        {"Label2", twips(240, 120, 3615, 255), "All Systems", ""},
        {"lstSystemsAll", twips(240, 600, 4935, 4545), nullptr,
         "List of all systems. Click then DRAG and DROP the system to the Systems List."},
        {"Label4", twips(240, 600, 4935, 4575), "Select a User to Add, Modify or Assign a System",
         ""},
        {"btn_AddSystem", twips(240, 5280, 1935, 255), "Add New System", "Add a New System"},
        {"btn_EditSystem", twips(3240, 5280, 1935, 255), "Edit System", "Edit Selected System"},
        {"Shape1", twips(5280, 2160, 855, 1095), nullptr, ""},
        {"Picture1", twips(5400, 2280, 660, 540), nullptr,
         "Drag and Drop from USERS, ALL SYSTEMS or USER SYSTEMS to delete them"},
        {"Label3", twips(5280, 2880, 735, 255), "Trash", ""},
        {"Shape5", twips(11040, 360, 2175, 855), nullptr, ""},
        {"btn_Refresh_Users", twips(11160, 480, 1935, 615), "Refresh Users",
         "Refreshes All Users from the User Source Database"},
        {"lbl_info_0", twips(11160, 1560, 1455, 255), "User Source:", ""},
        {"lbl_Source_Value_0", twips(11640, 2040, 1575, 255), "Local Database",
         "Current User Data Source"},
        {"lbl_info_1", twips(11040, 2400, 1455, 255), "Systems Source:", ""},
        {"lbl_Source_Value_1", twips(11640, 2880, 1575, 255), "Local Database",
         "Current System Data Source"},
        {"Command1", twips(11040, 5160, 2055, 375), "EXIT", "Close Window"},
    };
    // Each control is looked up by object name. The name is streamed into every expectation so
    // that a failure says which control differs.
    for (const Control& c : controls) {
        auto* widget = qmtest::control<QWidget>(console.get(), c.name);
        // ASSERT ends the test on a missing control, since every later check would dereference the
        // null pointer.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), c.place) << c.name;
        EXPECT_EQ(widget->toolTip(), QString::fromLatin1(c.tooltip)) << c.name;
        // Lists and frames carry no caption, so only their geometry and tooltip are checked.
        if (c.caption == nullptr)
            continue;
        // The caption is read through whichever widget type the control turns out to be. A caption
        // expected on any other type fails the test rather than being skipped.
        if (auto* label = qobject_cast<QLabel*>(widget))
            EXPECT_EQ(label->text(), QString::fromLatin1(c.caption)) << c.name;
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            EXPECT_EQ(button->text(), QString::fromLatin1(c.caption)) << c.name;
        else
            ADD_FAILURE() << c.name << " has no caption";
    }
}

// Checks the console's initial state: what is visible, the stacking order, the enabled buttons,
// the drag and drop roles, and the palette and font settings of the coloured controls.
TEST(ConsoleWindow, OpensWithTheAllSystemsListHiddenUnderItsHintAndTheSystemButtonsOff) {
    ConsoleHarness h;
    auto console = h.openConsole();
    auto* all = list(console.get(), "lstSystemsAll");
    auto* hint = qmtest::control<QLabel>(console.get(), "Label4");
    EXPECT_FALSE(all->isVisible());
    EXPECT_TRUE(hint->isVisible());
    // The hint lies under the list: it comes first among the window's children.
    const QObjectList children = console->children();
    EXPECT_LT(children.indexOf(hint), children.indexOf(all));
    EXPECT_FALSE(qmtest::control<QPushButton>(console.get(), "btn_AddSystem")->isEnabled());
    EXPECT_FALSE(qmtest::control<QPushButton>(console.get(), "btn_EditSystem")->isEnabled());
    // No list has been clicked yet, so the console reports no active list.
    EXPECT_TRUE(console->activeListName().isEmpty());

    // The green frame lies behind the refresh button, the trash frame behind the bin.
    EXPECT_LT(children.indexOf(console->findChild<QFrame*>(QStringLiteral("Shape5"))),
              children.indexOf(console->findChild<QWidget*>(QStringLiteral("btn_Refresh_Users"))));
    auto* trash = qmtest::control<QLabel>(console.get(), "Picture1");
    // The trash bin is a label that shows a picture and accepts drops, which is how dragged users
    // and systems reach it.
    EXPECT_FALSE(trash->pixmap().isNull());
    EXPECT_TRUE(trash->acceptDrops());

    // Sorted lists, the drag sources and the drop targets.
    EXPECT_TRUE(list(console.get(), "lstUsers")->isSortingEnabled());
    EXPECT_TRUE(list(console.get(), "lstSystems")->isSortingEnabled());
    // The all-systems list is unsorted, so its entries stay in the order they were added.
    EXPECT_FALSE(all->isSortingEnabled());
    for (const char* name : {"lstUsers", "lstSystems", "lstSystemsAll"})
        EXPECT_TRUE(list(console.get(), name)->dragEnabled()) << name;
    EXPECT_TRUE(list(console.get(), "lstUsers")->acceptDrops());
    EXPECT_TRUE(list(console.get(), "lstSystems")->acceptDrops());
    // Entries can be dragged out of the all-systems list, but nothing can be dropped onto it.
    EXPECT_FALSE(all->acceptDrops());

    // Colours: light grey users, white assigned systems, blue source names.
    EXPECT_EQ(list(console.get(), "lstUsers")->palette().color(QPalette::Base),
              QColor(224, 224, 224));
    EXPECT_EQ(list(console.get(), "lstSystems")->palette().color(QPalette::Base),
              QColor(Qt::white));
    EXPECT_EQ(qmtest::control<QLabel>(console.get(), "lbl_Source_Value_0")
                  ->palette()
                  .color(QPalette::WindowText),
              QColor(0, 0, 255));
    EXPECT_TRUE(qmtest::control<QLabel>(console.get(), "Label1")->font().bold());
    EXPECT_EQ(hint->font().pointSizeF(), 18.0);

    // The named colours: which channel rules, and how dark it is.
    enum class Hue { Red, Green, Blue, White };
    // Expected colours are checked by hue rather than by exact value: one role of one widget, the
    // channel that must dominate it, and whether that channel must be dark.
    const struct {
        const char* name;
        QPalette::ColorRole role;
        Hue hue;
        bool dark; // the ruling channel at most half strength
    } colours[] = {
        {"Label1", QPalette::WindowText, Hue::Green, false},
        {"Label4", QPalette::WindowText, Hue::Red, true},
        {"Label4", QPalette::Window, Hue::White, false},
        {"Shape5", QPalette::Window, Hue::Green, true},
        {"lbl_Source_Value_0", QPalette::WindowText, Hue::Blue, false},
        {"lbl_Source_Value_1", QPalette::WindowText, Hue::Blue, false},
    };
    // SCOPED_TRACE tags every failure inside one pass with the widget's name, because the same
    // widget appears twice with different roles.
    for (const auto& c : colours) {
        SCOPED_TRACE(c.name);
        const QColor colour =
            qmtest::control<QWidget>(console.get(), c.name)->palette().color(c.role);
        const int r = colour.red(), g = colour.green(), b = colour.blue();
        switch (c.hue) {
        case Hue::White:
            EXPECT_EQ(colour, QColor(Qt::white));
            continue;
        case Hue::Red:
            // Red must beat both other channels by more than 60. For example, (128, 0, 0) passes,
            // since 128 > 0 + 60, and it counts as dark because 128 <= 160.
            EXPECT_GT(r, std::max(g, b) + 60);
            EXPECT_EQ(r <= 160, c.dark) << r;
            break;
        case Hue::Green:
            EXPECT_GT(g, std::max(r, b) + 60);
            // The dark threshold for green is lower than for red: 110 versus 160.
            EXPECT_EQ(g <= 110, c.dark) << g;
            break;
        // Blue is checked only for dominance, and the table has no dark blue entry.
        case Hue::Blue:
            EXPECT_GT(b, std::max(r, g) + 60);
            break;
        }
    }
    for (const char* name : {"lbl_Source_Value_0", "lbl_Source_Value_1"}) {
        const QFont font = qmtest::control<QLabel>(console.get(), name)->font();
        EXPECT_TRUE(font.bold()) << name;
        EXPECT_EQ(font.pointSizeF(), 8.25) << name;
    }
}

// For each source kind, pointing both connection strings at the same database isolates the
// captions and the visibility of the user buttons from any read failure.
TEST(ConsoleLoad, CaptionsTheSourcesAndShowsTheUserButtonsOnlyForTheSystemsDatabase) {
    struct Case {
        const char* userKind;
        const char* systemsKind;
        const char* userCaption;
        const char* systemsCaption;
        bool userButtons;
    };
    // Only ACCESS shows the Add User and Edit User buttons. Both network and other databases hide
    // them.
    const Case cases[] = {
        {"ACCESS", "ACCESS", "Local Database", "Local Database", true},
        {"NETWORKACCESS", "NETWORKACCESS", "Network Database", "Network Database", false},
        {"OTHER", "OTHER", "Other Database", "Other Database", false},
    };
    for (const Case& c : cases) {
        // The first argument sets the user source kind and the second sets the systems source
        // kind.
        ConsoleHarness h(QString::fromLatin1(c.userKind), QString::fromLatin1(c.systemsKind));
        // Every kind here reads this very file.
        h.state.UserConnString = h.inst.connString();
        h.state.DataConnString = h.inst.connString();
        auto console = h.openConsole();
        EXPECT_EQ(qmtest::control<QLabel>(console.get(), "lbl_Source_Value_0")->text(),
                  QString::fromLatin1(c.userCaption))
            << c.userKind;
        EXPECT_EQ(qmtest::control<QLabel>(console.get(), "lbl_Source_Value_1")->text(),
                  QString::fromLatin1(c.systemsCaption))
            << c.systemsKind;
        EXPECT_EQ(qmtest::control<QPushButton>(console.get(), "btnAddUser")->isVisible(),
                  c.userButtons)
            << c.userKind;
        EXPECT_EQ(qmtest::control<QPushButton>(console.get(), "btnEditUser")->isVisible(),
                  c.userButtons)
            << c.userKind;
    }
}

// Seeds users in an unsorted order, with one or both names missing, and shows that only rows with
// both names are listed, each formatted as "last,  first ((login))".
TEST(GetUsers, ListsTheUsersWithBothNamesSortedWhateverTheSourceOrder) {
    ConsoleHarness h;
    h.inst.addUser(QStringLiteral("ZW"), QStringLiteral("Zeta"), QStringLiteral("Wanda"));
    h.inst.addUser(QStringLiteral("JSMITH"), QStringLiteral("Smith"), QStringLiteral("John"));
    h.inst.addUser(QStringLiteral("AB"), QStringLiteral("alpha"), QStringLiteral("Bea"));
    // The rows without a first name, without a last name, or with both names null through raw SQL
    // never appear in the expected list.
    h.inst.addUser(QStringLiteral("NOFIRST"), QStringLiteral("Lone"), QString());
    h.inst.addUser(QStringLiteral("NOLAST"), QString(), QStringLiteral("Solo"));
    h.inst.exec(QStringLiteral("insert into tbl_users_qmr (fld_loginid, fld_lastname, "
                               "fld_firstname, fld_active) values ('NULLS', null, null, 1)"));
    h.inst.addUser(QStringLiteral("OB"), QStringLiteral("O'Brien"), QStringLiteral("Sean"));

    auto console = h.openConsole();
    // The order is case-sensitive: "alpha" comes after "Zeta" because uppercase letters sort
    // before lowercase ones. An apostrophe inside a name is kept as is.
    EXPECT_EQ(
        texts(list(console.get(), "lstUsers")),
        (QStringList{QStringLiteral("O'Brien,  Sean ((OB))"),
                     QStringLiteral("Smith,  John ((JSMITH))"),
                     QStringLiteral("Zeta,  Wanda ((ZW))"), QStringLiteral("alpha,  Bea ((AB))")}));
    EXPECT_TRUE(texts(list(console.get(), "lstSystems")).isEmpty());
}

// The names mix case, accents, digits, a leading underscore and a leading blank. Re-sorting the
// filled list must leave it unchanged, so the order of insertion already matches the list's own
// comparison.
TEST(GetUsers, TheBatchOrderIsTheListsOwnSortOrder) {
    ConsoleHarness h;
    // Each login is "U" plus a running number, so every row gets a distinct key even where the
    // surnames differ only in case.
    const char* names[] = {"b", "B", "a", "Ä", "ä", "Zz", "z", "10", "9", "_x", " y", "É"};
    int n = 0;
    for (const char* name : names)
        h.inst.addUser(QStringLiteral("U%1").arg(n++), QString::fromUtf8(name),
                       QStringLiteral("G"));
    auto console = h.openConsole();
    auto* users = list(console.get(), "lstUsers");
    const QStringList filled = texts(users);
    ASSERT_EQ(filled.size(), n);
    // sortItems uses the same comparison that the sorted list applies, so equal texts here mean no
    // entry moved.
    users->sortItems(Qt::AscendingOrder);
    EXPECT_EQ(texts(users), filled);
}

TEST(GetUsers, TwoIdenticalEntriesBothShow) {
    // The same user twice can only come from a source without a unique key:
    // the directory, scripted here.
    ConsoleHarness h(QStringLiteral("AD"));
    // The directory source reads through this scripted provider, whose columns and rows stand in
    // for the query's result.
    qmtest::FakeProvider directory(QStringLiteral("ADSDSOObject"));
    directory.script().columns = {QStringLiteral("samaccountname"), QStringLiteral("givenname"),
                                  QStringLiteral("sn")};
    directory.script().rows = {
        {QStringLiteral("JSMITH"), QStringLiteral("John"), QStringLiteral("Smith")},
        {QStringLiteral("JSMITH"), QStringLiteral("John"), QStringLiteral("Smith")}};
    auto console = h.openConsole();
    // Duplicate rows are not merged: two equal texts are expected.
    EXPECT_EQ(texts(list(console.get(), "lstUsers")),
              (QStringList(2, QStringLiteral("Smith,  John ((JSMITH))"))));
}

// Shows that the directory is queried with one statement built from the connection string, and
// that rows missing a given name or a surname are dropped, while a row missing only its login is
// kept.
TEST(GetUsers, ReadsTheDirectoryThroughItsProviderAndLeavesOutAccountsWithoutNames) {
    ConsoleHarness h(QStringLiteral("AD"));
    // The connection string becomes the LDAP path inside the statement checked below.
    h.state.UserConnString = QStringLiteral("dc1.example.org");
    qmtest::FakeProvider directory(QStringLiteral("ADSDSOObject"));
    directory.script().columns = {QStringLiteral("samaccountname"), QStringLiteral("givenname"),
                                  QStringLiteral("sn")};
    // Rows come back in the provider's order. Only the list's own sorting puts Adams before Login
    // before Young.
    directory.script().rows = {
        {QStringLiteral("WS042$"), {}, {}}, // a computer account
        {QStringLiteral("zed"), QStringLiteral("Zoe"), QStringLiteral("Adams")},
        {QStringLiteral("svc"), QStringLiteral("Backup"), QString()},
        {QStringLiteral("amy"), QStringLiteral("Amy"), QStringLiteral("Young")},
        {{}, QStringLiteral("No"), QStringLiteral("Login")},
    };
    auto console = h.openConsole();
    // Exactly one statement is issued. It selects the three columns from the LDAP path, restricted
    // to user objects and ordered by surname.
    EXPECT_EQ(directory.statements(),
              QStringList{QStringLiteral("SELECT samaccountname, givenname, sn FROM "
                                         "'LDAP://dc1.example.org' where objectClass='user' "
                                         "order by sn")});
    // The empty login still produces an entry, with empty doubled parentheses "(())".
    EXPECT_EQ(texts(list(console.get(), "lstUsers")),
              (QStringList{QStringLiteral("Adams,  Zoe ((zed))"), QStringLiteral("Login,  No (())"),
                           QStringLiteral("Young,  Amy ((amy))")}));
    EXPECT_EQ(qmtest::control<QLabel>(console.get(), "lbl_Source_Value_0")->text(),
              QStringLiteral("Active Directory"));
}

// Contrasts three user sources: OTHER reads the database named by UserConnString, ACCESS reads the
// systems database named by ActiveConnString, and NETWORKACCESS reads the harness's own database.
TEST(GetUsers, UsersOfAnotherDatabaseOrOfTheSystemsDatabaseWhenThatIsAnotherOne) {
    // A second, separate installation whose single user can only appear if that database is the
    // one being read.
    qmtest::TestInstallation other;
    other.addUser(QStringLiteral("FROMOTHER"), QStringLiteral("Other"), QStringLiteral("Olga"));
    {
        ConsoleHarness h(QStringLiteral("OTHER"));
        h.inst.addUser(QStringLiteral("NATIVE"), QStringLiteral("Native"), QStringLiteral("Nils"));
        // With OTHER, the user list comes from UserConnString alone, so the NATIVE user in the
        // harness database is absent.
        h.state.UserConnString = other.connString();
        auto console = h.openConsole();
        EXPECT_EQ(texts(list(console.get(), "lstUsers")),
                  QStringList{QStringLiteral("Other,  Olga ((FROMOTHER))")});
    }
    {
        // ACCESS reads the systems database, which is the other file here;
        // NETWORKACCESS reads the native file beside the program.
        ConsoleHarness h(QStringLiteral("ACCESS"), QStringLiteral("OTHER"));
        h.inst.addUser(QStringLiteral("NATIVE"), QStringLiteral("Native"), QStringLiteral("Nils"));
        // Pointing the systems connection at the other file makes ACCESS list FROMOTHER.
        h.state.ActiveConnString = other.connString();
        auto console = h.openConsole();
        EXPECT_EQ(texts(list(console.get(), "lstUsers")),
                  QStringList{QStringLiteral("Other,  Olga ((FROMOTHER))")});
        // Changing the kind and calling GetUsers again rereads the list. The earlier entry is
        // gone, so the list is cleared before it is refilled.
        h.state.UserSourceKind = QStringLiteral("NETWORKACCESS");
        console->GetUsers();
        EXPECT_EQ(texts(list(console.get(), "lstUsers")),
                  QStringList{QStringLiteral("Native,  Nils ((NATIVE))")});
    }
}

// With the scripted failure at row index 2, the first two rows are listed and the third is not.
// The error is prompted once and the wait cursor is removed.
TEST(GetUsers, AFailingReadShowsTheErrorOnceAndKeepsWhatWasRead) {
    ConsoleHarness h(QStringLiteral("AD"));
    qmtest::FakeProvider directory(QStringLiteral("ADSDSOObject"));
    directory.script().columns = {QStringLiteral("samaccountname"), QStringLiteral("givenname"),
                                  QStringLiteral("sn")};
    directory.script().rows = {
        {QStringLiteral("b"), QStringLiteral("Bo"), QStringLiteral("Berg")},
        {QStringLiteral("a"), QStringLiteral("Al"), QStringLiteral("Aho")},
        {QStringLiteral("c"), QStringLiteral("Cy"), QStringLiteral("Cole")},
    };
    // Rows 0 and 1 (Berg and Aho) are delivered before the failure, and Cole never arrives.
    directory.script().failAtRow = 2;
    // The prompt is the fixed prefix followed by the error text, with an OK button and no icon. It
    // is expected exactly once.
    h.prompts.expectMessage(QStringLiteral("There has been an error: The directory server went "
                                           "away."),
                            Buttons::Ok, Icon::None);
    auto console = h.openConsole();
    // The rows read before the failure stay in the list, sorted.
    EXPECT_EQ(texts(list(console.get(), "lstUsers")),
              (QStringList{QStringLiteral("Aho,  Al ((a))"), QStringLiteral("Berg,  Bo ((b))")}));
    // No override cursor is left behind, even though the read ended in an error.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Covers two ways a user source cannot be read at all: a provider that cannot be found, and a
// source kind that GetUsers does not recognise.
TEST(GetUsers, ASourceThatCannotBeOpenedShowsTheErrorAndTheListStaysEmpty) {
    {
        ConsoleHarness h(QStringLiteral("OTHER"));
        // An unknown provider in the connection string makes opening the source fail before any
        // row is read.
        h.state.UserConnString = QStringLiteral("Provider=NoSuchProvider;");
        h.prompts.expectMessage(QStringLiteral("There has been an error: Provider cannot be "
                                               "found. It may not be properly installed."),
                                Buttons::Ok, Icon::None);
        auto console = h.openConsole();
        EXPECT_EQ(list(console.get(), "lstUsers")->count(), 0);
        // expectDone confirms that no prompt beyond the expected one was shown.
        h.prompts.expectDone();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    {
        // "LDAP" is not among the recognised kinds. The message text comes from
        // admin::UnknownUserSourceText, and the caption falls back to "Other Database".
        ConsoleHarness h(QStringLiteral("LDAP"));
        h.prompts.expectMessage(QStringLiteral("There has been an error: ") +
                                    admin::UnknownUserSourceText(QStringLiteral("LDAP")),
                                Buttons::Ok, Icon::None);
        auto console = h.openConsole();
        EXPECT_EQ(list(console.get(), "lstUsers")->count(), 0);
        EXPECT_EQ(qmtest::control<QLabel>(console.get(), "lbl_Source_Value_0")->text(),
                  QStringLiteral("Other Database"));
    }
}

// A source whose only row lacks a first name yields an empty list and shows no prompt at all,
// since an empty result is not treated as an error.
TEST(GetUsers, ASourceWithoutUsableRowsShowsNothing) {
    ConsoleHarness h;
    h.inst.addUser(QStringLiteral("X"), QStringLiteral("OnlySurname"), QString());
    auto console = h.openConsole();
    EXPECT_EQ(list(console.get(), "lstUsers")->count(), 0);
    EXPECT_TRUE(h.prompts.calls().empty());
}

// The provider's query callback records the override cursor at the moment the query runs. The test
// then checks that it was the wait cursor and that it is gone afterwards.
TEST(GetUsers, ShowsTheWaitCursorWhileTheSourceIsRead) {
    ConsoleHarness h(QStringLiteral("AD"));
    qmtest::FakeProvider directory(QStringLiteral("ADSDSOObject"));
    directory.script().columns = {QStringLiteral("samaccountname"), QStringLiteral("givenname"),
                                  QStringLiteral("sn")};
    // Stays empty if no override cursor was set during the query, which would make the first
    // expectation fail.
    std::optional<Qt::CursorShape> during;
    directory.script().onQuery = [&during](const QString&) {
        if (const QCursor* cursor = QApplication::overrideCursor())
            during = cursor->shape();
    };
    auto console = h.openConsole();
    EXPECT_EQ(during, Qt::WaitCursor);
    // After loading, the override cursor stack is empty again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
