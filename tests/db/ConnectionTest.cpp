// Connection: statements with bound values, the program's Jet-style SQL as
// written, this connection's own insert id, and the closed state.
#include "DbFixture.h"

#include "storage/db/Connection.h"
#include "storage/db/Recordset.h"
#include "support/TestInstallation.h"

#include <functional>

namespace {

using dbtest::errorOf;

// Each test gets a newly created database file from the base SetUp and this connection already
// open on it, so it starts from the three people rows and an empty items table.
class ConnectionTest : public dbtest::NativeDbTest {
protected:
    void SetUp() override {
        NativeDbTest::SetUp();
        // The base SetUp must run first: it clears the pool and creates the file that connString()
        // names, and opening a path with no file fails.
        connection.open(connString());
    }
    // The rows of sql as text, Null as "<null>", fields joined by '|'.
    QStringList rows(const QString& sql, const db::Params& params = {}) {
        return qmtest::rowsAsText(connection, sql, params);
    }

    db::Connection connection;
};

// A never-opened connection and one closed after use end in the same state: every kind of work
// fails with ClosedObject and the fixed closed text.
TEST_F(ConnectionTest, ClosedConnectionRefusesWork) {
    db::Connection closed;
    EXPECT_FALSE(closed.isOpen());
    // Running each entry point through one loop checks that all of them report the same number and
    // description, including a Recordset opened on the closed connection.
    for (const auto& action : std::initializer_list<std::function<void()>>{
             [&] { closed.execute(QStringLiteral("select 1")); }, [&] { closed.lastInsertId(); },
             [&] { closed.session(); },
             [&] {
                 db::Recordset rs;
                 rs.open(QStringLiteral("select 1"), closed);
             }}) {
        const db::Error error = errorOf(action);
        EXPECT_EQ(error.number, db::errc::ClosedObject);
        EXPECT_EQ(error.description, dbtest::kClosed);
    }
    // Closing a connection that is not open is allowed and throws nothing.
    EXPECT_NO_THROW(closed.close());

    // The fixture's connection shows that an opened-then-closed connection refuses work just like
    // the never-opened one.
    connection.close();
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(errorOf([&] { connection.execute(QStringLiteral("select 1")); }).number,
              db::errc::ClosedObject);
}

// Quotes, a statement terminator, a comment marker, a '?' inside the text, non-ASCII text and a
// null QString all go in as bound values and come back unchanged, so none of them is ever pasted
// into the SQL.
TEST_F(ConnectionTest, BoundValuesAreStoredAsGiven) {
    const QString awkward[] = {
        QStringLiteral("O'Brien"), QStringLiteral("x'); drop table people; --"),
        QStringLiteral("\"quoted\" ; ?"), QStringLiteral("Zoë 東京"), QString()};
    for (const QString& name : awkward) {
        SCOPED_TRACE(name.toStdString());
        // The four values are text, a 64-bit integer, a double and std::monostate, which binds SQL
        // NULL and reads back as "<null>".
        connection.execute(
            QStringLiteral("insert into people (name, age, score, note) values (?, ?, "
                           "?, ?)"),
            {name, qint64{7}, 1.25, std::monostate{}});
        const QStringList found = rows(
            QStringLiteral("select name, age, score, note from people where name = ?"), {name});
        // Each name must match exactly one row. For QString() the expected row is
        // "|7|1.25|<null>", and the lookup by name = ? finds it, so the null QString was stored as
        // empty text, not NULL, which equality would never match.
        EXPECT_EQ(found, QStringList({name + QStringLiteral("|7|1.25|<null>")}));
    }
    // The 3 fixture rows plus 5 inserts give 8, and the count also shows that the people table
    // still exists after the drop-table string was stored.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from people")), QStringList({"8"}));
}

// As a SET value, monostate writes NULL. In a WHERE clause, "age = NULL" is never true in SQL, so
// the bound NULL matches no row, although Baker and Clark both have null ages by then.
TEST_F(ConnectionTest, BoundNullMatchesNothingAndUpdatesToNull) {
    connection.execute(QStringLiteral("update people set age = ? where name = ?"),
                       {std::monostate{}, QStringLiteral("Baker")});
    // Clark's age was already NULL in the fixture; the update gives Baker one too.
    EXPECT_EQ(rows(QStringLiteral("select name from people where age is null order by name")),
              QStringList({"Baker", "Clark"}));
    EXPECT_TRUE(rows(QStringLiteral("select name from people where age = ?"), {std::monostate{}})
                    .isEmpty());
    // An update that matches no row is no failure.
    EXPECT_NO_THROW(connection.execute(QStringLiteral("delete from people where name = ?"),
                                       {QStringLiteral("Nobody")}));
}

// Statements in the program's own table style run unchanged: column defaults, AUTOINCREMENT ids, a
// doubled space inside the SQL and an id concatenated into the text.
TEST_F(ConnectionTest, ProgramStatementsRunAsWritten) {
    // The table is made directly through sqlite3 under the fixture key while the connection is
    // open; the connection sees it on its next statement.
    dbtest::runStatements(
        path(), dbtest::kKey,
        {QStringLiteral("CREATE TABLE tbl_systems_qmr (fld_system_id INTEGER PRIMARY KEY "
                        "AUTOINCREMENT, fld_description TEXT, fld_location TEXT, fld_active "
                        "INTEGER, fld_type TEXT DEFAULT 'A', fld_user TEXT DEFAULT '')"),
         QStringLiteral("INSERT INTO tbl_systems_qmr (fld_description, fld_location, fld_type) "
                        "VALUES ('Payroll', '0A1B', 'A'), ('Mine', '2C3D', 'P'), ('Atlas', "
                        "'4E5F', 'A')")});
    // select * returns the columns in declared order. fld_active was never set, so it shows
    // "<null>", and fld_user's default '' shows as an empty last field. Atlas got id 3 and Payroll
    // id 1 in insert order.
    EXPECT_EQ(rows(QStringLiteral("select * from tbl_systems_qmr  where fld_type='A' order by "
                                  "fld_description")),
              QStringList({"3|Atlas|4E5F|<null>|A|", "1|Payroll|0A1B|<null>|A|"}));
    // Deletes Atlas, which has the highest id so far.
    connection.execute(QStringLiteral("delete from tbl_systems_qmr where fld_system_id=") +
                       QString::number(3));
    // fld_type is left out and takes its default 'A'.
    connection.execute(
        QStringLiteral("insert into tbl_systems_qmr (fld_location, fld_description) values (?, ?)"),
        {QStringLiteral("6A7B"), QStringLiteral("Ledger")});
    // AUTOINCREMENT never reuses the deleted id 3, so lastInsertId() is 4 here. Looking up that id
    // finds Ledger, which shows the id names the row just inserted.
    EXPECT_EQ(rows(QStringLiteral("select fld_description, fld_type, fld_user from "
                                  "tbl_systems_qmr where fld_system_id = ?"),
                   {connection.lastInsertId()}),
              QStringList({"Ledger|A|"}));
}

// Every failing statement throws db::Error with errc::Failed. The description is SQLite's message
// for an unknown table, an unknown column or bad syntax, and a fixed text for a placeholder count
// mismatch, a second statement after the first, or input with only blanks and semicolons.
TEST_F(ConnectionTest, FailingStatementsReportTheDatabaseMessage) {
    struct Case {
        QString sql;
        db::Params params;
        QString description;
    };
    const Case cases[] = {
        {QStringLiteral("select * from no_such_table"),
         {},
         QStringLiteral("no such table: no_such_table")},
        {QStringLiteral("insert into people (nam) values (1)"),
         {},
         QStringLiteral("table people has no column named nam")},
        {QStringLiteral("selec 1"), {}, QStringLiteral("near \"selec\": syntax error")},
        {QStringLiteral("insert into people (name) values (?)"),
         {},
         QStringLiteral("The statement has 1 parameter(s) ('?'), but 0 value(s) were given.")},
        {QStringLiteral("insert into people (name) values (?)"),
         {QStringLiteral("a"), QStringLiteral("b")},
         QStringLiteral("The statement has 1 parameter(s) ('?'), but 2 value(s) were given.")},
        {QStringLiteral("insert into people (name) values ('a'); insert into people (name) values "
                        "('b')"),
         {},
         QStringLiteral("Characters found after end of SQL statement.")},
        {QStringLiteral("  ;  "),
         {},
         QStringLiteral("The statement is empty: there is nothing to run.")},
    };
    // The trace labels any failure with its SQL, because several cases share the same statement
    // text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const db::Error error = errorOf([&] { connection.execute(c.sql, c.params); });
        EXPECT_EQ(error.number, db::errc::Failed);
        EXPECT_EQ(error.description, c.description);
    }
    // Still 3 rows: no insert was applied, not even the first statement of the two-statement case.
    EXPECT_EQ(rows(QStringLiteral("select count(*) from people")), QStringList({"3"}))
        << "a failed statement changes nothing";
    // A trailing ';' is fine.
    EXPECT_NO_THROW(connection.execute(QStringLiteral("delete from items;  ")));
}

// Two connections on the same file each report the row id of their own last insert; the other's
// inserts and this connection's updates leave that value unchanged.
TEST_F(ConnectionTest, LastInsertIdIsThisConnectionsOwn) {
    // other gets a second handle, because the fixture's connection is holding the first one in
    // use.
    db::Connection other;
    other.open(connString());
    const QString insert = QStringLiteral("insert into items (label) values (?)");
    connection.execute(insert, {QStringLiteral("mine 1")});
    const qint64 mine = connection.lastInsertId();
    other.execute(insert, {QStringLiteral("theirs")});
    const qint64 theirs = other.lastInsertId();
    // items starts empty, so mine is 1 and theirs is 2 under AUTOINCREMENT.
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(connection.lastInsertId(), mine) << "another connection's insert is not ours";
    // The update touches every row and appends '!', which the two lookups at the end check.
    connection.execute(QStringLiteral("update items set label = label || '!'"));
    EXPECT_EQ(connection.lastInsertId(), mine) << "an update is no insert";
    connection.execute(insert, {QStringLiteral("mine 2")});
    // "mine 2" is inserted after "theirs", so it gets id 3.
    EXPECT_GT(connection.lastInsertId(), theirs);
    // This connection's insert does not change the other connection's value.
    EXPECT_EQ(other.lastInsertId(), theirs);
    EXPECT_EQ(rows(QStringLiteral("select label from items where item_id = ?"), {mine}),
              QStringList({"mine 1!"}));
    EXPECT_EQ(rows(QStringLiteral("select label from items where item_id = ?"), {theirs}),
              QStringList({"theirs!"}));
}

// close returns the handle to the pool and open takes the same handle back, yet lastInsertId
// starts at 0 again, so the value from the handle's earlier use does not carry over.
TEST_F(ConnectionTest, FreshConnectionOnAPooledHandleHasNoInsertIdYet) {
    connection.execute(QStringLiteral("insert into items (label) values ('x')"));
    ASSERT_GT(connection.lastInsertId(), 0);
    connection.close();
    connection.open(connString()); // the same handle, from the pool
    EXPECT_EQ(connection.lastInsertId(), 0);

    // Inserts whose row id equals the handle's previous one still count.
    connection.execute(QStringLiteral("create table plain (label text)"));
    // plain has no AUTOINCREMENT, so its first row gets rowid 1.
    connection.execute(QStringLiteral("insert into plain (label) values ('a')"));
    EXPECT_EQ(connection.lastInsertId(), 1) << "row id 1, as the items row before";
    // Emptying plain lets the next insert take rowid 1 again.
    connection.execute(QStringLiteral("delete from plain"));
    connection.close();
    // After this reopen, the handle's last row id is 1, the same value the next insert will
    // produce.
    connection.open(connString());
    connection.execute(QStringLiteral("insert into plain (label) values ('b')"));
    // Reports 1, not 0: an insert after reopening counts even when its row id equals the one the
    // handle produced last.
    EXPECT_EQ(connection.lastInsertId(), 1);
}

} // namespace
