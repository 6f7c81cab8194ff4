// Several connections on one file, as several workstations share it: both
// see each other's writes, and a writer waits for a lock rather than failing.
#include "DbFixture.h"

#include "storage/db/Connection.h"
#include "storage/db/Recordset.h"
#include "storage/db/SqlCipher.h"

#include <QFile>
#include <chrono>
#include <thread>

namespace {

class Concurrency : public dbtest::NativeDbTest {
protected:
    QStringList labels(db::Connection& connection) {
        db::Recordset rs;
        rs.cursorType = db::CursorType::Static;
        rs.open(QStringLiteral("select label from items order by item_id"), connection);
        QStringList result;
        for (; !rs.eof(); rs.moveNext())
            result << rs.field(0).text();
        return result;
    }
};

TEST_F(Concurrency, TwoConnectionsOnOneFileSeeEachOthersWrites) {
    db::Connection first;
    db::Connection second;
    first.open(connString());
    second.open(connString());
    const QString insert = QStringLiteral("insert into items (label) values (?)");
    first.execute(insert, {QStringLiteral("one")});
    EXPECT_EQ(labels(second), QStringList({"one"}));
    second.execute(insert, {QStringLiteral("two")});
    EXPECT_EQ(labels(first), QStringList({"one", "two"}));
    second.execute(QStringLiteral("update items set label = ? where item_id = ?"),
                   {QStringLiteral("uno"), first.lastInsertId()});
    EXPECT_EQ(labels(first), QStringList({"uno", "two"}));
}

TEST_F(Concurrency, WriterWaitsForAnotherWritersLock) {
    db::Connection connection;
    connection.open(connString());

    // Another workstation holds a write transaction on the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path()).constData(), &other, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    const QByteArray key = dbtest::kKey.toUtf8();
    sqlite3_key(other, key.constData(), static_cast<int>(key.size()));
    sqlite3_busy_timeout(other, 10000);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO items (label) VALUES ('held')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    int commit = -1;
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        commit = sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });

    // Fails with "database is locked" at once unless it waits.
    EXPECT_NO_THROW(connection.execute(QStringLiteral("insert into items (label) values (?)"),
                                       {QStringLiteral("waited")}));
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(commit, SQLITE_OK);
    // The waiting insert came after the held one.
    EXPECT_EQ(labels(connection), QStringList({"held", "waited"}));
}

} // namespace
