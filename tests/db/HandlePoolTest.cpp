// The pool of open handles: a second open of the same file and key reuses
// the handle; a replaced or rewritten file, a missing file or another
// password never gets a stale handle.
#include "DbFixture.h"

#include "storage/db/Connection.h"
#include "storage/db/HandlePool.h"
#include "storage/db/NativeProvider.h"
#include "storage/db/Recordset.h"

#include <QFile>
#include <list>

namespace {

using dbtest::errorOf;
using dbtest::nativeConnString;

// Opens a recordset straight on a connection string, so it takes a handle from the pool or opens
// one, and gives it back when rs is destroyed. Returns the alphabetically first person.
QString firstName(const QString& cs) {
    db::Recordset rs;
    rs.open(QStringLiteral("select name from people order by name"), cs);
    return rs.field(0).text();
}

// opened and reused are running totals, so they are read relative to the snapshot taken in SetUp.
// idle is a current count and is read as it is.
class HandlePool : public dbtest::NativeDbTest {
protected:
    // Counters relative to the start of the test.
    long opened() const { return db::native::poolCounters().handlesOpened - start_.handlesOpened; }
    long reused() const { return db::native::poolCounters().handlesReused - start_.handlesReused; }
    long idle() const { return db::native::poolCounters().idleHandles; }

    void SetUp() override {
        NativeDbTest::SetUp();
        // The snapshot is taken after the base SetUp has cleared the pool, so each test counts
        // only its own opens.
        start_ = db::native::poolCounters();
    }

    // Replaces the file at path() by a new one made with key, whose one
    // person is named name.
    void replaceFile(const QString& key, const QString& name) {
        // ASSERT in a void helper only leaves the helper, so the test continues without the new
        // file.
        ASSERT_TRUE(QFile::remove(path()));
        makeFile(path(), key, name);
    }
    // A minimal file whose people table has a single column and one row, which is enough for
    // firstName.
    static void makeFile(const QString& file, const QString& key, const QString& name) {
        dbtest::createDatabase(file, key,
                               {QStringLiteral("CREATE TABLE people (name TEXT)"),
                                QStringLiteral("INSERT INTO people VALUES ('%1')").arg(name)});
    }

private:
    db::native::PoolCounters start_;
};

// Trace: the first firstName opens the handle (opened 1, idle 1); connection.open reuses it (idle
// 0); the second firstName reuses it again; firstName(other) is the third reuse. opened stays at 1
// throughout.
TEST_F(HandlePool, SecondOpenOfTheSameFileReusesTheHandle) {
    EXPECT_EQ(firstName(connString()), QStringLiteral("Adams"));
    EXPECT_EQ(opened(), 1);
    EXPECT_EQ(idle(), 1);

    db::Connection connection;
    connection.open(connString());
    EXPECT_EQ(idle(), 0) << "a handle in use is not idle";
    connection.execute(QStringLiteral("update people set name = ? where name = ?"),
                       {QStringLiteral("Abbot"), QStringLiteral("Adams")});
    connection.close();
    // The update made through the pooled handle is visible: Adams is now Abbot.
    EXPECT_EQ(firstName(connString()), QStringLiteral("Abbot"));

    // The same file and key written another way shares the pool entry.
    const QString other = QStringLiteral("provider=microsoft.jet.oledb.4.0; data source = ") +
                          dir.path() +
                          QStringLiteral("/./data_qmr.vnr ; jet oledb:database "
                                         "password='") +
                          dbtest::kKey + QStringLiteral("'");
    // other differs in case, spacing, a "/./" path segment and a quoted password, yet it reuses
    // the same handle, so the pool matches the file and key, not the raw text.
    EXPECT_EQ(firstName(other), QStringLiteral("Abbot"));

    EXPECT_EQ(opened(), 1);
    EXPECT_EQ(reused(), 3);
    EXPECT_EQ(idle(), 1);
}

// While all six connections are open none of them is idle, so each opens its own handle. Once they
// are all destroyed, only kMaxIdlePerKey handles stay idle.
TEST_F(HandlePool, ConnectionsOpenAtOnceEachGetTheirOwnHandleAndFewAreKept) {
    std::list<db::Connection> connections;
    for (int i = 0; i < 6; ++i) {
        // std::list never moves existing elements, so each open Connection stays where it is as
        // the list grows.
        connections.emplace_back();
        connections.back().open(connString());
    }
    EXPECT_EQ(opened(), 6);
    // Destroying the connections closes them and returns their handles to the pool.
    connections.clear();
    EXPECT_EQ(idle(), static_cast<long>(db::native::HandlePool::kMaxIdlePerKey));
    db::native::clearPool();
    EXPECT_EQ(idle(), 0);
    // After clearPool the open finds no idle handle, so it makes a seventh.
    EXPECT_EQ(firstName(connString()), QStringLiteral("Adams"));
    EXPECT_EQ(opened(), 7) << "a cleared pool opens afresh";
}

// A wrong password fails with errc::Failed. It neither takes the idle handle pooled under the
// right key nor removes it.
TEST_F(HandlePool, AnotherPasswordNeverGetsThePooledHandle) {
    EXPECT_EQ(firstName(connString()), QStringLiteral("Adams"));
    ASSERT_EQ(idle(), 1);
    const db::Error error =
        errorOf([&] { db::Connection().open(nativeConnString(path(), QStringLiteral("guess"))); });
    EXPECT_EQ(error.number, db::errc::Failed);
    EXPECT_EQ(reused(), 0);
    EXPECT_EQ(idle(), 1);
}

// After the file is deleted and made again, the pooled handle belongs to the old file. The next
// open reads Newcomer through a new handle (opened 2, reused 0).
TEST_F(HandlePool, FileReplacedAtTheSamePathIsOpenedAfresh) {
    EXPECT_EQ(firstName(connString()), QStringLiteral("Adams"));
    replaceFile(dbtest::kKey, QStringLiteral("Newcomer"));
    EXPECT_EQ(firstName(connString()), QStringLiteral("Newcomer"));
    EXPECT_EQ(opened(), 2);
    EXPECT_EQ(reused(), 0);
    EXPECT_EQ(idle(), 1) << "the stale handle is closed, not kept";
}

// The old handle was pooled under kKey, but the new file uses another key, so opening with kKey
// fails. The message names the path and the password setting.
TEST_F(HandlePool, FileReplacedUnderAnotherPasswordIsRefused) {
    EXPECT_EQ(firstName(connString()), QStringLiteral("Adams"));
    replaceFile(QStringLiteral("another secret"), QStringLiteral("Stranger"));
    const db::Error error = errorOf([&] { firstName(connString()); });
    EXPECT_EQ(error.description, QStringLiteral("Cannot open the database '") + path() +
                                     QStringLiteral("': the file is not a database, or the "
                                                    "database password (the SharedSecret "
                                                    "setting) is wrong."));
}

// The file is truncated and rewritten through the same path, so only its content changes. The next
// read still returns Rewritten, not the Adams from the pooled handle's earlier read.
TEST_F(HandlePool, FileRewrittenInPlaceIsReadAnew) {
    EXPECT_EQ(firstName(connString()), QStringLiteral("Adams"));
    const QString other = dir.filePath(QStringLiteral("other.vnr"));
    makeFile(other, dbtest::kKey, QStringLiteral("Rewritten"));
    QFile source(other);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // Same inode, new content (with its own key salt).
    QFile target(path());
    ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The whole copy must be written, or the target would not be a readable database.
    ASSERT_EQ(target.write(bytes), bytes.size());
    target.close();

    EXPECT_EQ(firstName(connString()), QStringLiteral("Rewritten"));
}

// After the file is removed, open reports the missing-file message instead of serving the pooled
// handle.
TEST_F(HandlePool, FileRemovedAfterPoolingIsMissing) {
    EXPECT_EQ(firstName(connString()), QStringLiteral("Adams"));
    ASSERT_TRUE(QFile::remove(path()));
    const db::Error error = errorOf([&] { db::Connection().open(connString()); });
    EXPECT_EQ(error.description,
              QStringLiteral("Could not find file '") + path() + QStringLiteral("'."));
    // The failed open must not leave an empty new file behind at the path.
    EXPECT_FALSE(QFile::exists(path()));
}

// A connection closed with a transaction still open does not return its handle to the pool (idle
// 0), and its uncommitted row is gone.
TEST_F(HandlePool, HandleLeftInATransactionIsNotPooled) {
    db::Connection connection;
    connection.open(connString());
    // BEGIN through execute starts a transaction that is never committed.
    connection.execute(QStringLiteral("BEGIN"));
    connection.execute(QStringLiteral("insert into items (label) values ('half done')"));
    connection.close();
    EXPECT_EQ(idle(), 0);

    // Nothing holds the file: another connection writes and sees no half-done row.
    db::Connection next;
    next.open(connString());
    next.execute(QStringLiteral("insert into items (label) values ('done')"));
    db::Recordset rs;
    // A static cursor is used so that recordCount gives the real count; a forward-only cursor
    // gives -1.
    rs.cursorType = db::CursorType::Static;
    rs.open(QStringLiteral("select label from items"), next);
    // Exactly one row: the "half done" insert was not committed when its handle closed.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("done"));
}

// The warm-up derives the key on another thread; the first real open takes
// that handle, waiting for it when it is not ready yet, so the key is derived
// once in all.
TEST_F(HandlePool, AWarmedUpHandleServesTheFirstOpen) {
    // Cleared again so the warm-up is the only thing that can put a handle in the pool.
    db::native::clearPool();
    const long before = opened();
    {
        // The inner scope destroys warm before the counters are checked.
        db::native::WarmUp warm(connString());
        EXPECT_EQ(firstName(connString()), QStringLiteral("Adams"));
    }
    // The warm-up and the real open together opened one handle, and that handle is now idle.
    EXPECT_EQ(opened() - before, 1);
    EXPECT_EQ(idle(), 1);
}

// Whatever is wrong with the file, the warm-up says nothing and the real
// open reports it as always.
TEST_F(HandlePool, AWarmUpOfAFileThatWillNotOpenLeavesTheErrorToTheOpen) {
    // For each case, the warm-up of a string that cannot open keeps nothing in the pool, and the
    // real open still gives the usual error.
    const struct {
        const char* what;
        QString connString;
        QString error;
    } cases[] = {
        {"wrong password", nativeConnString(path(), QStringLiteral("wrong")),
         QStringLiteral("Cannot open the database '%1': the file is not a database, or the "
                        "database password (the SharedSecret setting) is wrong.")
             .arg(path())},
        {"missing file", nativeConnString(path() + QStringLiteral(".gone")),
         QStringLiteral("Could not find file '%1.gone'.").arg(path())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the idle count reflects only this case.
        db::native::clearPool();
        // warm stays alive across the open and is destroyed at the end of each pass.
        db::native::WarmUp warm(c.connString);
        db::Connection connection;
        EXPECT_EQ(errorOf([&] { connection.open(c.connString); }).description, c.error);
        EXPECT_EQ(idle(), 0);
    }
}

} // namespace
