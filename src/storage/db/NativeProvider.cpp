// Opening the native database file: existence check, key, verification,
// busy timeout and the handle pool.
#include "storage/db/NativeProvider.h"

#include "storage/db/Error.h"
#include "storage/db/HandlePool.h"
#include "storage/db/NativeSession.h"
#include "storage/db/SqlCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <system_error>

namespace db::native {

namespace {

const QString kDataSource = QStringLiteral("Data Source");
const QString kPassword = QStringLiteral("Jet OLEDB:Database Password");

std::atomic<long> g_opened{0};
std::atomic<long> g_reused{0};

Error openError(const QString& path, const QString& reason) {
    return Error(errc::Failed,
                 QStringLiteral("Cannot open the database '%1': %2").arg(path, reason));
}

// Runs the cheap query through which SQLCipher derives the key (on a new
// handle) and reads the first page. Returns the SQLite result code.
int verify(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

OpenHandle openNew(const QString& path, const QByteArray& key, const FileId& file) {
    sqlite3* db = nullptr;
    // Read-write (read-only when the file is write-protected); never created.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw openError(path, reason);
    }
    if (!key.isEmpty())
        sqlite3_key(db, key.constData(), static_cast<int>(key.size()));
    // Workstations sharing the file wait for each other's writes.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const int verified = verify(db);
    if (verified != SQLITE_OK) {
        const QString reason =
            verified == SQLITE_NOTADB
                ? QStringLiteral("the file is not a database, or the database password (the "
                                 "SharedSecret setting) is wrong.")
                : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw openError(path, reason);
    }
    ++g_opened;
    return OpenHandle{db, file};
}

void giveBack(const QString& poolKey, OpenHandle handle) {
    // A handle left inside a transaction is not handed to the next session.
    if (!sqlite3_get_autocommit(handle.db)) {
        sqlite3_close(handle.db);
        return;
    }
    HandlePool::instance().give(poolKey, handle);
}

// What a native connection string names: the file, as it is now, and the
// key, with the pool entry they share.
struct Target {
    QString path;
    FileId file;
    QByteArray key;
    QString poolKey;
};

Target targetOf(const ConnectionString& connectionString) {
    const QString dataSource = connectionString.value(kDataSource);
    if (dataSource.isEmpty())
        throw Error(errc::BadConnectionString,
                    QStringLiteral("The connection string names no database file: its \"Data "
                                   "Source\" is missing or empty."));
    Target target;
    target.path = localPath(dataSource);
    const std::optional<FileId> file = fileIdOf(target.path);
    if (!file)
        throw Error(errc::Failed, QStringLiteral("Could not find file '%1'.").arg(target.path));
    if (!file->isRegularFile)
        throw openError(target.path,
                        QStringLiteral("it is a folder or a device, not a database file."));
    if (file->size == 0)
        throw openError(target.path, QStringLiteral("the file is empty, not a database."));
    target.file = *file;
    target.key = connectionString.value(kPassword).toUtf8();
    // One pool entry per file and key, however the path was written.
    target.poolKey = QDir::cleanPath(QFileInfo(target.path).absoluteFilePath()) + QChar(0) +
                     QString::fromUtf8(target.key);
    return target;
}

} // namespace

QString localPath(const QString& dataSource) {
    QString path = dataSource;
    if (QDir::separator() == u'/')
        path.replace(u'\\', u'/');
    return path;
}

std::shared_ptr<Session> openSession(const ConnectionString& connectionString) {
    const Target target = targetOf(connectionString);
    const QString& path = target.path;
    const QString& poolKey = target.poolKey;

    std::optional<OpenHandle> handle;
    while ((handle = HandlePool::instance().take(poolKey, target.file))) {
        // The file may have been rewritten in place: the handle must still
        // read it with its key.
        const int rc = verify(handle->db);
        if (rc == SQLITE_OK) {
            ++g_reused;
            break;
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            // Another workstation held the file past the busy timeout.
            const QString reason = QString::fromUtf8(sqlite3_errmsg(handle->db));
            giveBack(poolKey, *handle);
            throw openError(path, reason);
        }
        sqlite3_close(handle->db);
    }
    if (!handle)
        handle = openNew(path, target.key, target.file);
    return std::make_shared<NativeSession>(
        *handle, [poolKey](OpenHandle released) { giveBack(poolKey, released); });
}

WarmUp::WarmUp(const QString& connectionString) {
    Target target;
    try {
        target = targetOf(ConnectionString(connectionString));
    } catch (const Error&) {
        return; // the real open reports it
    }
    HandlePool::instance().beginOpening(target.poolKey);
    try {
        thread_ = std::thread([target] {
            try {
                giveBack(target.poolKey, openNew(target.path, target.key, target.file));
            } catch (...) {
                // A wrong key or an unreadable file: the real open finds out
                // again and says so.
            }
            HandlePool::instance().endOpening(target.poolKey);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the first open derives the key itself.
        HandlePool::instance().endOpening(target.poolKey);
    }
}

WarmUp::~WarmUp() {
    if (thread_.joinable())
        thread_.join();
}

PoolCounters poolCounters() {
    PoolCounters counters;
    counters.handlesOpened = g_opened;
    counters.handlesReused = g_reused;
    counters.idleHandles = static_cast<long>(HandlePool::instance().idleCount());
    return counters;
}

void clearPool() {
    HandlePool::instance().clear();
}

} // namespace db::native
