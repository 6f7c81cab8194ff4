// The list load: filters and prefixes, captions, the EntryTable, a database
// out of reach, texts with apostrophes, lists past 32,767 entries, and the
// statement it sends.
#include "LauncherHarness.h"
#include "ScriptedStore.h"
#include "launcher/SystemEntries.h"
#include "storage/db/Connection.h"
#include "storage/db/Recordset.h"

#include <QAction>

namespace launchertest {
namespace {

using platform::Buttons;
using platform::Icon;

// One user's systems of every kind, and someone else's.
class FilterTest : public LauncherTest {
protected:
    // Fixture: five systems for JDOE, one of type X, and one assigned only to OTHER, which no
    // filter may list.
    void SetUp() override {
        addAssigned(QStringLiteral("Payroll"), QStringLiteral("/opt/payroll"));
        addPersonal(QStringLiteral("Notes"), QStringLiteral("/home/jdoe/notes.txt"));
        addAssigned(QStringLiteral("Archive"), QStringLiteral("/srv/archive"));
        // Letter case plays no part in the order.
        addAssigned(QStringLiteral("banking"), QStringLiteral("https://bank.example"));
        addPersonal(QStringLiteral("Budget"), QStringLiteral("/home/jdoe/budget.ods"));
        // A type that is neither A nor P.
        const qint64 odd = install.addSystem(QStringLiteral("Mail"), QStringLiteral("mailto:"),
                                             QStringLiteral("X"));
        install.assign(odd, kLogin);
        // Assigned to another user only.
        addAssigned(QStringLiteral("Secret"), QStringLiteral("/srv/secret"),
                    QStringLiteral("OTHER"));
    }
};

// Mail, of type X, is listed under All Programs with the A prefix but under neither of the other
// filters. Letter case is ignored in the order, so banking falls between Archive and Budget.
TEST_F(FilterTest, EachFilterListsItsEntriesInOrderOfDescription) {
    const struct {
        const char* menuItem;
        QString filter;
        QStringList entries;
    } cases[] = {
        {"mAllPrograms",
         QStringLiteral("ALL"),
         {QStringLiteral("A -Archive"), QStringLiteral("A -banking"), QStringLiteral("P -Budget"),
          QStringLiteral("A -Mail"), QStringLiteral("P -Notes"), QStringLiteral("A -Payroll")}},
        {"mAssignedSystems",
         QStringLiteral("ASSIGNED"),
         {QStringLiteral("A -Archive"), QStringLiteral("A -banking"),
          QStringLiteral("A -Payroll")}},
        {"mPersonalSystems",
         QStringLiteral("PERSONAL"),
         {QStringLiteral("P -Budget"), QStringLiteral("P -Notes")}},
    };
    open();
    EXPECT_EQ(state.ListFilter, QStringLiteral("ALL")); // the first load chose it
    for (const auto& c : cases) {
        // Triggering a Filter menu item sets ListFilter and reloads the list at once; entryCount()
        // must match the number of rows shown.
        window->findChild<QAction*>(QString::fromLatin1(c.menuItem))->trigger();
        EXPECT_EQ(state.ListFilter, c.filter);
        EXPECT_EQ(entries(), c.entries) << c.menuItem;
        EXPECT_EQ(window->entryCount(), c.entries.size());
    }
}

TEST_F(FilterTest, RefreshReadsTheDatabaseAgainUnderTheSameFilter) {
    // The filter is set before open(), so the first load already uses PERSONAL rather than ALL.
    state.ListFilter = QStringLiteral("PERSONAL");
    open();
    EXPECT_EQ(entries(), QStringList({QStringLiteral("P -Budget"), QStringLiteral("P -Notes")}));
    // Systems added after the load stay unseen until Refresh. Then only the personal Calendar
    // joins, while the assigned Billing stays filtered out.
    addPersonal(QStringLiteral("Calendar"), QStringLiteral("/home/jdoe/cal.ics"));
    addAssigned(QStringLiteral("Billing"), QStringLiteral("/opt/billing"));
    EXPECT_EQ(list()->count(), 2); // nothing refreshes on its own
    window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(entries(), QStringList({QStringLiteral("P -Budget"), QStringLiteral("P -Calendar"),
                                      QStringLiteral("P -Notes")}));
}

TEST_F(LauncherTest, CaptionsKeepTheirTextUntilALoadListsSystems) {
    // With no systems to list, open() leaves the default title and neither loads nor captions the
    // administration window.
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Systems"));
    EXPECT_TRUE(windows.calls.isEmpty()); // the administration window was not touched
    EXPECT_FALSE(windows.loaded);

    addAssigned(QStringLiteral("Payroll"), QStringLiteral("/opt/payroll"));
    // The first load that lists something sets the title to the display name, two blanks, "-
    // Systems for: " and the user. It also gives the administration window the same caption
    // without the user part.
    window->listLoad();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Acme  - Systems for: jdoe"));
    EXPECT_EQ(windows.calls,
              QStringList{QStringLiteral("setAdministrationCaption:Acme  - Systems")});

    // A later load that lists nothing leaves both captions and the table.
    state.ListFilter = QStringLiteral("PERSONAL");
    // The new display name would show in any rewritten caption, so keeping "Acme" proves neither
    // caption was set. An entryCount() of 1 shows the table from the earlier load is kept.
    state.DisplayName = QStringLiteral("Renamed");
    windows.calls.clear();
    window->listLoad();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Acme  - Systems for: jdoe"));
    EXPECT_TRUE(windows.calls.isEmpty());
    EXPECT_EQ(window->entryCount(), 1);
}

TEST_F(LauncherTest, EntryTableHoldsTheRowsWithTheirLocationsDecipheredButNotTrimmed) {
    addAssigned(QStringLiteral("Payroll"), QStringLiteral("/opt/pay")); // 8 characters
    addPersonal(QStringLiteral("Notes"), QStringLiteral("  /home/jdoe/notes.txt  "));
    // A system whose location is Null is listed all the same.
    const qint64 nullLocation = install.addSystem(QStringLiteral("Empty"), QString());
    // The location column is then set to Null with a direct update on that system id.
    install.exec(
        QStringLiteral("update tbl_systems_qmr set fld_location=NULL where fld_system_id=?"),
        {nullLocation});
    install.assign(nullLocation, kLogin);

    open();
    ASSERT_EQ(window->entryCount(), 3);
    const std::vector<launcher::EntryRow>& table = window->entryTable();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(entries(), QStringList({QStringLiteral("A -Empty"), QStringLiteral("P -Notes"),
                                      QStringLiteral("A -Payroll")}));
    for (int i = 0; i < 3; ++i) {
        // Each table row records its own index in the list and the same text the list shows for
        // it.
        EXPECT_EQ(table[i].row, i);
        EXPECT_EQ(table[i].text, list()->item(i)->text());
    }
    EXPECT_EQ(table[0].location, QString());
    // Deciphered as stored: the fill blanks of the last six-character chunk stay.
    EXPECT_EQ(table[1].location, QStringLiteral("  /home/jdoe/notes.txt  "));
    // "/opt/pay" has eight characters, six in the first chunk and two in the second. Four fill
    // blanks therefore follow, and the same string comes back from a round trip through encipher
    // and decipher.
    EXPECT_EQ(table[2].location, QStringLiteral("/opt/pay    "));
    EXPECT_EQ(table[2].location, state.decipher(state.encipher(QStringLiteral("/opt/pay"))));
}

TEST_F(LauncherTest, ApostrophesInDescriptionsAreListedUnchanged) {
    // Bob's app is assigned to JDOE, not to the user set below, so it must not be listed.
    addAssigned(QStringLiteral("Bob's app"), QStringLiteral("/opt/bob's app"));
    // The login is given in lower case while the rows store O'BRIEN. The load must upper-case it
    // and match it with the apostrophe kept.
    state.CurrentUser = QStringLiteral("o'brien");
    addAssigned(QStringLiteral("O'Brien's ledger"), QStringLiteral("/srv/o'brien"),
                QStringLiteral("O'BRIEN"));
    open();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("A -O'Brien's ledger")});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Acme  - Systems for: o'brien"));
}

TEST_F(LauncherTest, ADatabaseOutOfReachGivesAnEmptyListWithoutAMessageAndStillRunsTheFirstStart) {
    addAssigned(QStringLiteral("Payroll"), QStringLiteral("/opt/payroll"));
    // A folder that does not exist.
    state.ActiveConnString = QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent/folder\\data_qmr.vnr;"
        "Jet OLEDB:Database Password=quartz7lynx;");
    // QuitFlag NO means the first start still has to run. These two scripted messages are the ones
    // it must show, in this order, and expectDone() checks that both were shown.
    state.QuitFlag = QStringLiteral("NO");
    prompts.expectMessage(
        QStringLiteral("The First Step is to enter your administrative password."), Buttons::Ok,
        Icon::Information, QStringLiteral("Change Admin Password"));
    prompts.expectMessage(QStringLiteral("Now lets add some programs."), Buttons::Ok,
                          Icon::Information, QStringLiteral("Add Programs"));
    open();
    prompts.expectDone();
    // The database cannot be opened, yet the list is simply empty and the title stays the default.
    // The first start still runs the password change and the login, and sets QuitFlag to YES.
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Systems"));
    EXPECT_EQ(windows.calls,
              QStringList({QStringLiteral("runChangePassword"), QStringLiteral("runLogin")}));
    EXPECT_EQ(state.QuitFlag, QStringLiteral("YES"));
}

TEST_F(LauncherTest, TheFirstStartRunsAtTheEndOfTheLoadAndOnlyOnce) {
    addAssigned(QStringLiteral("Payroll"), QStringLiteral("/opt/payroll"));
    state.QuitFlag = QStringLiteral("NO");
    prompts.expectMessage(
        QStringLiteral("The First Step is to enter your administrative password."), Buttons::Ok,
        Icon::Information, QStringLiteral("Change Admin Password"));
    prompts.expectMessage(QStringLiteral("Now lets add some programs."), Buttons::Ok,
                          Icon::Information, QStringLiteral("Add Programs"));
    // By the time the login comes, the list is filled.
    int listedAtLogin = -1;
    // The login hook runs inside the load, so it sees how many entries were listed before the
    // first start began.
    windows.hooks.runLogin = [&] { listedAtLogin = list()->count(); };
    open();
    prompts.expectDone();
    EXPECT_EQ(listedAtLogin, 1);
    // The administration caption is set before the first start's two windows, which shows the
    // first start comes after the listing.
    EXPECT_EQ(windows.calls,
              QStringList({QStringLiteral("setAdministrationCaption:Acme  - Systems"),
                           QStringLiteral("runChangePassword"), QStringLiteral("runLogin")}));
    windows.calls.clear();
    // A second load does not run the login again.
    window->listLoad();
    EXPECT_FALSE(windows.calls.contains(QStringLiteral("runLogin")));
}

TEST_F(LauncherTest, AListPastThe16BitRowNumbersKeepsEveryEntry) {
    // 32,770 systems: more than 16-bit row numbers could tell apart.
    constexpr int count = 32770;
    {
        db::Connection connection;
        // Rows are written straight through a connection, with all 65,540 inserts between one
        // begin and one commit.
        connection.open(install.connString());
        connection.execute(QStringLiteral("begin"));
        for (int i = 0; i < count; ++i) {
            // Descriptions are zero-padded to five digits, so description order equals insertion
            // order and the last row is System 32769.
            connection.execute(
                QStringLiteral(
                    "insert into tbl_systems_qmr (fld_system_id, fld_description, "
                    "fld_location, fld_active, fld_type, fld_user) values (?, ?, ?, 1, 'A', '')"),
                {qint64(i + 1), QStringLiteral("System %1").arg(i, 5, 10, QLatin1Char('0')),
                 state.encipher(QStringLiteral("/opt/s%1").arg(i))});
            connection.execute(QStringLiteral("insert into tbl_userrights_qmr (fld_systemid, "
                                              "fld_loginid_count) values (?, ?)"),
                               {qint64(i + 1), kLogin});
        }
        connection.execute(QStringLiteral("commit"));
        connection.close();
    }
    open();
    ASSERT_EQ(list()->count(), count);
    ASSERT_EQ(window->entryCount(), count);
    const launcher::EntryRow& last = window->entryTable().back();
    // The last row index, 32,769, is beyond the 32,767 a signed 16-bit number can hold.
    EXPECT_EQ(last.row, count - 1);
    EXPECT_EQ(last.text, QStringLiteral("A -System 32769"));
    EXPECT_EQ(list()->item(count - 1)->text(), last.text);
    // The last entry still opens its own location.
    list()->scrollToBottom();
    // Lets the scroll take effect before click() aims at the centre of the last item's visual
    // rectangle, which must lie inside the viewport.
    QCoreApplication::processEvents();
    click(count - 1);
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("/opt/s32769")});
}

// The statement the load sends, through a store that records it.
class ListStatementTest : public LauncherTest {
protected:
    // The launcher is pointed at this store through its connection string. The store records each
    // statement with its bound parameters and serves scripted rows.
    ScriptedStore store;
};

TEST_F(ListStatementTest, TheUpperCasedLoginIsBoundAndTheFilterChoosesTheType) {
    // An empty filter adds no type condition. ASSIGNED asks for type A, and PERSONAL or any other
    // text, such as "anything", asks for type P.
    const struct {
        QString filter;
        QString sql;
    } cases[] = {
        {QString(), QStringLiteral("select * from qry_systems_qmr where fld_loginid=? order by "
                                   "fld_description")},
        {QStringLiteral("ASSIGNED"),
         QStringLiteral("select * from qry_systems_qmr where fld_loginid=? and fld_type='A' "
                        "order by fld_description")},
        {QStringLiteral("PERSONAL"),
         QStringLiteral("select * from qry_systems_qmr where fld_loginid=? and fld_type='P' "
                        "order by fld_description")},
        {QStringLiteral("anything"),
         QStringLiteral("select * from qry_systems_qmr where fld_loginid=? and fld_type='P' "
                        "order by fld_description")},
    };
    state.ActiveConnString = ScriptedStore::connString();
    // A mixed-case login with an apostrophe must reach the statement only as the bound parameter,
    // upper-cased to JDOE'X, and never in the SQL text.
    state.CurrentUser = QStringLiteral("jDoe'x");
    open();
    for (const auto& c : cases) {
        store.statements.clear();
        state.ListFilter = c.filter;
        window->listLoad();
        // Each load sends exactly one statement.
        ASSERT_EQ(store.statements.size(), 1u) << c.filter.toStdString();
        EXPECT_EQ(store.statements[0].sql, c.sql);
        ASSERT_EQ(store.statements[0].params.size(), 1u);
        EXPECT_EQ(std::get<QString>(store.statements[0].params[0]), QStringLiteral("JDOE'X"));
    }
}

TEST_F(ListStatementTest, NullTypesAndDescriptionsStillMakeEntries) {
    state.ActiveConnString = ScriptedStore::connString();
    // Each scripted row holds, in this order, the login, the system id, the description, the
    // enciphered location and the type; std::monostate is a Null column.
    store.rows = {
        {kLogin, qint64(1), std::monostate(), state.encipher(QStringLiteral("/a")),
         QStringLiteral("P")},
        {kLogin, qint64(2), QStringLiteral("Typeless"), state.encipher(QStringLiteral("/b")),
         std::monostate()},
        {kLogin, qint64(3), QStringLiteral("lower"), state.encipher(QStringLiteral("/c")),
         QStringLiteral("p")},
    };
    open();
    // A Null description gives just the prefix. A Null type and a lower-case p both get the A
    // prefix, like the X type in FilterTest.
    EXPECT_EQ(entries(), QStringList({QStringLiteral("P -"), QStringLiteral("A -Typeless"),
                                      QStringLiteral("A -lower")}));
}

TEST_F(ListStatementTest, AFailingQueryGivesAnEmptyListWithoutAMessage) {
    state.ActiveConnString = ScriptedStore::connString();
    store.rows = {
        {kLogin, qint64(1), QStringLiteral("Payroll"), QStringLiteral("00"), QStringLiteral("A")}};
    // The first fetch fails, so no entry is read: the list stays empty, the title stays the
    // default and the administration window is not captioned.
    store.failFetchAt = 0;
    open();
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Systems"));
    EXPECT_TRUE(windows.calls.isEmpty());
}

TEST(ReadEntries, AFailingMoveToTheNextRowKeepsTheRowsReadAndReportsTheError) {
    ScriptedStore store;
    storage::RunState state;
    store.rows = {
        {kLogin, qint64(1), QStringLiteral("One"), state.encipher(QStringLiteral("/one")),
         QStringLiteral("A")},
        {kLogin, qint64(2), QStringLiteral("Two"), state.encipher(QStringLiteral("/two")),
         QStringLiteral("P")},
        {kLogin, qint64(3), QStringLiteral("Three"), state.encipher(QStringLiteral("/three")),
         QStringLiteral("A")},
    };
    // The third fetch, at index 2, fails after two rows have been read.
    store.failFetchAt = 2;
    db::Connection connection;
    connection.open(ScriptedStore::connString());
    db::Recordset rs; // read row by row, so the third move fails
    rs.open(launcher::SystemsQuery(QStringLiteral("ALL")), connection, {kLogin});
    launcher::EntryLoad load;
    // The table is given three slots before the walk, and slot 1 must hold the second row
    // afterwards.
    load.table.resize(3);
    try {
        launcher::ReadEntries(state, rs, load);
        ADD_FAILURE() << "the walk did not fail";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.description, QStringLiteral("The scripted store failed."));
    }
    EXPECT_EQ(load.texts, QStringList({QStringLiteral("A -One"), QStringLiteral("P -Two")}));
    EXPECT_EQ(load.table[1].row, 1);
    // "/two" has four characters, so its deciphered location keeps two fill blanks to complete the
    // six-character chunk.
    EXPECT_EQ(load.table[1].location, QStringLiteral("/two  "));
}

} // namespace
} // namespace launchertest
