// Keyed test databases made directly through sqlite3.
#include "DbFixture.h"

#include "storage/db/NativeProvider.h"
#include "storage/db/SqlCipher.h"

#include <QFile>
#include <stdexcept>

namespace dbtest {

namespace {

// Opens path with the given open flags and applies the key if there is one. It then turns off
// synchronous writes and runs each statement in order. Any failure closes the handle and throws
// std::runtime_error carrying SQLite's message and the failing statement.
void run(const QString& path, const QString& key, const QStringList& statements, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, and that handle must still be
        // released with sqlite3_close.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    const QByteArray keyBytes = key.toUtf8();
    // An empty key leaves the file as plain SQLite. The key has to be set before any statement
    // reads the file.
    if (!keyBytes.isEmpty())
        sqlite3_key(db, keyBytes.constData(), static_cast<int>(keyBytes.size()));
    // Test files need no durability; this keeps the setup fast.
    QStringList all{QStringLiteral("PRAGMA synchronous = OFF")};
    all += statements;
    for (const QString& statement : all) {
        char* message = nullptr;
        if (sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &message) !=
            SQLITE_OK) {
            // SQLite may give no message text, so a fallback is used. The text is copied before
            // sqlite3_free releases it.
            const std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            sqlite3_close(db);
            throw std::runtime_error(text + " in: " + statement.toStdString());
        }
    }
    sqlite3_close(db);
}

} // namespace

void createDatabase(const QString& path, const QString& key, const QStringList& statements) {
    if (QFile::exists(path))
        throw std::runtime_error("already exists: " + path.toStdString());
    // CREATE is passed only here. The existence check above makes sure a test never builds on a
    // file left from before.
    run(path, key, statements, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void runStatements(const QString& path, const QString& key, const QStringList& statements) {
    // There is no CREATE flag, so a missing path fails instead of leaving an empty new file.
    run(path, key, statements, SQLITE_OPEN_READWRITE);
}

QString nativeConnString(const QString& path, const QString& key) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path +
           QStringLiteral(";Jet OLEDB:Database Password=") + key + u';';
}

void NativeDbTest::SetUp() {
    // Every test starts with no pooled handles, so the idle count is 0 and the handle counters
    // begin from a known point.
    db::native::clearPool();
    // QTemporaryDir can fail to make its folder. The ASSERT leaves SetUp before any file is
    // created.
    ASSERT_TRUE(dir.isValid());
    createDatabase(path(), kKey,
                   {QStringLiteral("CREATE TABLE people (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "name TEXT, age INTEGER, score REAL, note TEXT)"),
                    QStringLiteral("INSERT INTO people (name, age, score, note) VALUES "
                                   "('Baker', 41, 2.5, 'first'), ('Adams', 35, 0.1, NULL), "
                                   "('Clark', NULL, 3.0, '17')"),
                    QStringLiteral("CREATE TABLE items (item_id INTEGER PRIMARY KEY "
                                   "AUTOINCREMENT, label TEXT)")});
}

void NativeDbTest::TearDown() {
    // Each test starts with the pool of a fresh process.
    db::native::clearPool();
}

} // namespace dbtest
