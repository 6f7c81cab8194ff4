// Test helpers: keyed SQLCipher files made directly through sqlite3 in a
// temporary folder, and the native connection strings that name them.
#pragma once

#include "storage/db/Error.h"
#include "support/QtPrinters.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dbtest {

inline const QString kKey = QStringLiteral("quartz7lynx");

// Creates path keyed with key (no key: a plain SQLite file) and runs the
// statements in it. Throws std::runtime_error on failure.
void createDatabase(const QString& path, const QString& key, const QStringList& statements);

// Runs statements in an existing keyed file.
void runStatements(const QString& path, const QString& key, const QStringList& statements);

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;Jet OLEDB:Database Password=<key>;"
QString nativeConnString(const QString& path, const QString& key = kKey);

// The db::Error that action throws; a failure of the test when it throws none.
template <class Action> db::Error errorOf(Action&& action) {
    try {
        action();
    } catch (const db::Error& error) {
        return error;
    }
    ADD_FAILURE() << "expected a db::Error";
    return db::Error(0, QString());
}

inline const QString kClosed =
    QStringLiteral("Operation is not allowed when the object is closed.");
inline const QString kNoCurrentRecord =
    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                   "operation requires a current record.");
inline const QString kNoSuchField = QStringLiteral(
    "Item cannot be found in the collection corresponding to the requested name or ordinal.");

// A temporary folder with data_qmr.vnr keyed with kKey, holding a people
// table (id, name, age, score, note) with three rows and an items table.
class NativeDbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path() const { return dir.filePath(QStringLiteral("data_qmr.vnr")); }
    QString connString() const { return nativeConnString(path()); }

    QTemporaryDir dir;
};

} // namespace dbtest
