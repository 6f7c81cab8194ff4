// Personal systems: files dropped on the list become the user's own entries,
// named one by one; Remove System deletes them by their location.
#include "LauncherHarness.h"
#include "ScriptedStore.h"

namespace launchertest {
namespace {

// Builds the exact text of the name prompt the launcher shows for one dropped file: the fixed
// question, a carriage return, then the file's path. Each expectation built from it matches one
// prompt, so the expectations must be queued in the same order as the files are dropped.
QString dropPrompt(const QString& path) {
    return QStringLiteral("Enter the Name for this program: PATH=: ") + QChar(u'\r') + path;
}

class PersonalSystemsTest : public LauncherTest {
protected:
    // Every system row: id|description|location (deciphered)|active|type|user.
    QStringList systems() {
        // Reads every system row back through the installation, ordered by id so that tests can
        // compare whole lists. The location is passed through state.decipher and trimmed, so the
        // expected strings hold plain paths. The assigned row's user field is blank, which gives a
        // trailing bar.
        const QStringList ids = install.column(
            QStringLiteral("select fld_system_id from tbl_systems_qmr order by fld_system_id"));
        QStringList rows;
        for (const QString& id : ids) {
            const db::Params key{id.toLongLong()};
            // Asks for one column of the current row by binding the id as a parameter; value(0)
            // gives the first result, or an empty string when the query returns nothing.
            const auto one = [&](const char* column) {
                return install
                    .column(QStringLiteral("select %1 from tbl_systems_qmr where fld_system_id=?")
                                .arg(QString::fromLatin1(column)),
                            key)
                    .value(0);
            };
            rows << (id + u'|' + one("fld_description") + u'|' +
                     state.decipher(one("fld_location")).trimmed() + u'|' + one("fld_active") +
                     u'|' + one("fld_type") + u'|' + one("fld_user"));
        }
        return rows;
    }
    // Joins each rights row into the form system id, then '>', then login, in rowid order, so rows
    // appear in the order they were inserted.
    QStringList assignments() {
        return install.column(QStringLiteral("select fld_systemid || '>' || fld_loginid_count from "
                                             "tbl_userrights_qmr order by rowid"));
    }
};

// Three files are dropped and the middle prompt is cancelled. The stored ids are payroll+1 and
// payroll+2 with no gap, which shows that the cancelled file used no id. The apostrophes in the
// third path and name come back intact.
TEST_F(PersonalSystemsTest, EachDroppedFileIsNamedAndStoredWithItsOwnAssignment) {
    const qint64 payroll = addAssigned(QStringLiteral("Payroll"), QStringLiteral("/opt/payroll"));
    open();
    const QString first = QStringLiteral("/home/jdoe/Budget 2026.ods");
    const QString second = QStringLiteral("/home/jdoe/skipped.txt");
    const QString third = QStringLiteral("/home/jdoe/o'brien.pdf");
    // The first prompt is also checked to offer an empty default name.
    prompts.expectInput(dropPrompt(first)).withDefault(QString()).answer(QStringLiteral("Budget"));
    prompts.expectInput(dropPrompt(second)).cancel();
    prompts.expectInput(dropPrompt(third)).answer(QStringLiteral("O'Brien's letter"));
    dropFiles({first, second, third});
    prompts.expectDone();

    // Each kept file becomes an active row of type P carrying the current login as its user, while
    // the administrator row keeps a blank user.
    EXPECT_EQ(systems(),
              QStringList(
                  {QStringLiteral("%1|Payroll|/opt/payroll|1|A|").arg(payroll),
                   QStringLiteral("%1|Budget|%2|1|P|JDOE").arg(payroll + 1).arg(first),
                   QStringLiteral("%1|O'Brien's letter|%2|1|P|JDOE").arg(payroll + 2).arg(third)}));
    // Every new personal system gets its own rights row for the login, added after the assignment
    // that already existed.
    EXPECT_EQ(assignments(), QStringList({QStringLiteral("%1>JDOE").arg(payroll),
                                          QStringLiteral("%1>JDOE").arg(payroll + 1),
                                          QStringLiteral("%1>JDOE").arg(payroll + 2)}));
    // The list was loaded again.
    EXPECT_EQ(entries(),
              QStringList({QStringLiteral("P -Budget"), QStringLiteral("P -O'Brien's letter"),
                           QStringLiteral("A -Payroll")}));
}

// An empty answer skips its file in the same way as a cancel, and the next file is still asked for
// and stored.
TEST_F(PersonalSystemsTest, AnEmptyNameSkipsThatFileOnly) {
    open();
    prompts.expectInput(dropPrompt(QStringLiteral("/tmp/a"))).answer(QString());
    prompts.expectInput(dropPrompt(QStringLiteral("/tmp/b"))).answer(QStringLiteral("B"));
    dropFiles({QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")});
    prompts.expectDone();
    EXPECT_EQ(entries(), QStringList{QStringLiteral("P -B")});
}

// Payroll is added after open(), so seeing it in the list proves that the drop reloaded the list
// even though no file came with it and no prompt was shown.
TEST_F(PersonalSystemsTest, ATextDragWithoutFilesAsksNothingAndLoadsTheListAgain) {
    open();
    addAssigned(QStringLiteral("Payroll"), QStringLiteral("/opt/payroll"));
    QMimeData text;
    text.setText(QStringLiteral("A -Payroll"));
    drop(text);
    EXPECT_TRUE(prompts.calls().empty());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("A -Payroll")});
}

TEST_F(PersonalSystemsTest, DropsIntoADatabaseOutOfReachStillAskAndStoreNothing) {
    open();
    // The connection is pointed at a database that cannot be reached only after the window has
    // opened.
    state.ActiveConnString = QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nonexistent/folder\\data_qmr.vnr;"
        "Jet OLEDB:Database Password=quartz7lynx;");
    prompts.expectInput(dropPrompt(QStringLiteral("/tmp/a"))).answer(QStringLiteral("A"));
    dropFiles({QStringLiteral("/tmp/a")});
    prompts.expectDone();
    // The prompt was still answered, but nothing was stored and the reloaded list comes back
    // empty.
    EXPECT_EQ(list()->count(), 0);
}

// The scripted store must exist before open() so that its provider name resolves. Clearing
// statements after open() leaves only what the drops send.
TEST_F(LauncherTest, TheAssignmentTakesTheIdOfThisVeryInsertAndAFailedInsertAssignsNothing) {
    ScriptedStore store;
    state.ActiveConnString = ScriptedStore::connString();
    open();
    store.statements.clear();
    // The first insert generates 4242, so the rights insert that binds 4242 must be using this
    // session's own last insert id.
    store.generatedId = 4242;
    prompts.expectInput(dropPrompt(QStringLiteral("/tmp/one"))).answer(QStringLiteral("One"));
    prompts.expectInput(dropPrompt(QStringLiteral("/tmp/two"))).answer(QStringLiteral("Two"));
    // The first system's insert works, the second's fails.
    int inserts = 0;
    dropFiles({QStringLiteral("/tmp/one")});
    // The failing store still records the statement before it throws, so the second system insert
    // is counted but no rights insert follows it.
    store.failStatementsContaining = QStringLiteral("insert into tbl_systems_qmr");
    dropFiles({QStringLiteral("/tmp/two")});
    prompts.expectDone();

    QStringList sent;
    // Flattens each statement's bound values to text; only text and integer values are kept.
    for (const ScriptedStore::Statement& s : store.statements) {
        QStringList values;
        for (const db::Value& v : s.params) {
            if (const auto* text = std::get_if<QString>(&v))
                values << *text;
            else if (const auto* number = std::get_if<qint64>(&v))
                values << QString::number(*number);
        }
        if (s.sql.startsWith(QStringLiteral("insert")))
            ++inserts;
        // Selects are left out of the comparison because they only read the list back.
        if (!s.sql.startsWith(QStringLiteral("select")))
            sent << s.sql + QStringLiteral(" <- ") + values.join(u',');
    }
    EXPECT_EQ(inserts, 3);
    // The location is stored enciphered, while the name and login are bound as plain text.
    EXPECT_EQ(
        sent,
        QStringList({QStringLiteral("insert into tbl_systems_qmr (fld_description, "
                                    "fld_location, fld_active, fld_type, fld_user) values "
                                    "(?, ?, 1, 'P', ?) <- One,") +
                         state.encipher(QStringLiteral("/tmp/one")) + QStringLiteral(",JDOE"),
                     QStringLiteral("insert into tbl_userrights_qmr (fld_systemid, "
                                    "fld_loginid_count) values (?, ?) <- 4242,JDOE"),
                     QStringLiteral("insert into tbl_systems_qmr (fld_description, "
                                    "fld_location, fld_active, fld_type, fld_user) values "
                                    "(?, ?, 1, 'P', ?) <- Two,") +
                         state.encipher(QStringLiteral("/tmp/two")) + QStringLiteral(",JDOE")}));
}

// Removal deletes every personal row of the current user whose location matches the selected
// entry's, so Memo goes along with Notes. Other keeps its own path, and the assigned row, another
// user's row and the administrator row all stay.
TEST_F(PersonalSystemsTest,
       RemoveSystemDeletesTheUsersPersonalSystemsAtThatLocationWhateverTheirNames) {
    const QString shared = QStringLiteral("/home/jdoe/notes.txt");
    const qint64 notes = addPersonal(QStringLiteral("Notes"), shared);
    const qint64 memo = addPersonal(QStringLiteral("Memo"), shared);
    const qint64 other = addPersonal(QStringLiteral("Other"), QStringLiteral("/home/jdoe/other"));
    const qint64 assigned = addAssigned(QStringLiteral("Shared notes"), shared);
    const qint64 someoneElses = addPersonal(QStringLiteral("Notes"), shared, QStringLiteral("ANN"));
    // An administrator system that names this very user and location is not
    // personal: it stays.
    const qint64 namedAdmin =
        install.addSystem(QStringLiteral("Admin notes"), shared, QStringLiteral("A"), kLogin);
    open();
    // Neither the other user's row nor the administrator row without a rights row is listed.
    ASSERT_EQ(entries(),
              QStringList({QStringLiteral("P -Memo"), QStringLiteral("P -Notes"),
                           QStringLiteral("P -Other"), QStringLiteral("A -Shared notes")}));
    click(entries().indexOf(QStringLiteral("P -Notes")));
    ASSERT_TRUE(removeButton()->isVisible());
    // Cleared after the click, so the later check shows that pressing Remove launched nothing.
    shell.opened.clear();
    removeButton()->click();

    EXPECT_FALSE(removeButton()->isVisible());
    EXPECT_EQ(entries(),
              QStringList({QStringLiteral("P -Other"), QStringLiteral("A -Shared notes")}));
    EXPECT_EQ(install.column(QStringLiteral(
                  "select fld_system_id from tbl_systems_qmr order by fld_system_id")),
              QStringList({QString::number(other), QString::number(assigned),
                           QString::number(someoneElses), QString::number(namedAdmin)}));
    // The assignments of the deleted systems stay behind.
    EXPECT_TRUE(assignments().contains(QStringLiteral("%1>JDOE").arg(notes)));
    EXPECT_TRUE(assignments().contains(QStringLiteral("%1>JDOE").arg(memo)));
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(prompts.calls().empty()); // no confirmation
}

// Two personal entries share the text Twin but have different locations. The deleted row is the
// one whose location matches the last table row with that text, even though row 0 was clicked.
TEST_F(PersonalSystemsTest, TheLastRowWithTheSelectedTextDecidesTheLocation) {
    const qint64 first = addPersonal(QStringLiteral("Twin"), QStringLiteral("/a/first"));
    const qint64 second = addPersonal(QStringLiteral("Twin"), QStringLiteral("/a/second"));
    open();
    ASSERT_EQ(entries(), QStringList({QStringLiteral("P -Twin"), QStringLiteral("P -Twin")}));
    const QString lastLocation = window->entryTable()[1].location.trimmed();
    click(0);
    removeButton()->click();
    // Whichever location row 1 holds is the one deleted, so the other id must be the only one
    // left.
    const qint64 kept = lastLocation == QStringLiteral("/a/second") ? first : second;
    EXPECT_EQ(install.column(QStringLiteral("select fld_system_id from tbl_systems_qmr")),
              QStringList{QString::number(kept)});
}

TEST_F(PersonalSystemsTest, RemoveSystemWithNothingSelectedDeletesNothingAndHidesTheButton) {
    addPersonal(QStringLiteral("Notes"), QStringLiteral("/home/jdoe/notes.txt"));
    open();
    click(0);
    ASSERT_TRUE(removeButton()->isVisible());
    // The selection is gone, but the button is still shown, so pressing it tests the path with no
    // selection.
    window->findChild<QPushButton*>(QStringLiteral("Command1"))->click(); // clears the selection
    ASSERT_TRUE(removeButton()->isVisible());
    removeButton()->click();
    EXPECT_FALSE(removeButton()->isVisible());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("P -Notes")});
    EXPECT_EQ(systems().size(), 1);
}

TEST_F(PersonalSystemsTest, AnAssignedEntryWithTheSameLocationIsNeverRemoved) {
    addAssigned(QStringLiteral("Notes"), QStringLiteral("/home/jdoe/notes.txt"));
    open();
    click(0);
    // Selecting an assigned entry never shows the Remove button.
    EXPECT_FALSE(removeButton()->isVisible());
    removeButton()->click(); // even pressed, it deletes personal rows only
    EXPECT_EQ(systems().size(), 1);
}

} // namespace
} // namespace launchertest
