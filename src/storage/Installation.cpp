/*
 * Builds a new installation's native database: CreateInstallation checks the password and the
 * folder, refuses an existing target, then has fillDatabase fill an encrypted SQLCipher file under
 * a random temporary name, and finally puts that file in place with a hard link or a non-replacing
 * rename. RawDatabase wraps one raw handle for that build, and each of its failures becomes an
 * InstallationError carrying SQLite's message. The key must be set before any table is touched,
 * and all tables and parameter rows go in one transaction, so a build that fails midway leaves
 * nothing usable behind.
 */
#include "storage/Installation.h"

#include "cipher/StringCipher.h"
#include "storage/ParameterStore.h"
#include "storage/Schema.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace storage {

namespace {

// Owns one sqlite3 handle for the length of the build; copying is deleted because the destructor
// closes the handle.
class RawDatabase {
public:
    explicit RawDatabase(const QString& path) {
        const QByteArray file = QFile::encodeName(path);
        if (sqlite3_open_v2(file.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            fail(QStringLiteral("Cannot create the database file"));
    }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Sets the SQLCipher key, which must happen before any statement runs for the file to be
    // encrypted under the shared secret.
    void key(const QString& secret) {
        const QByteArray bytes = secret.toUtf8();
        if (sqlite3_key(db_, bytes.constData(), static_cast<int>(bytes.size())) != SQLITE_OK)
            fail(QStringLiteral("Cannot set the database password"));
    }

    void exec(const QString& sql) {
        char* message = nullptr;
        // On failure SQLite allocates the message, so it is freed here before the throw.
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message ? message : "unknown error");
            sqlite3_free(message);
            throw InstallationError(("Cannot create the tables: " + text).toStdString());
        }
    }

    // Both values are bound, not spliced into the SQL, and SQLITE_TRANSIENT makes SQLite copy them
    // before the local byte arrays go away.
    void insertParameter(const QString& name, const QString& value) {
        sqlite3_stmt* stmt = nullptr;
        const char* sql = "INSERT INTO tbl_params_qmr (fldParamName, fldValue) VALUES (?, ?)";
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK)
            fail(QStringLiteral("Cannot store the parameters"));
        const QByteArray n = name.toUtf8();
        const QByteArray v = value.toUtf8();
        sqlite3_bind_text(stmt, 1, n.constData(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            fail(QStringLiteral("Cannot store the parameters"));
    }

private:
    // Appends SQLite's current error text for this handle, e.g. "Cannot store the parameters:
    // <sqlite message>".
    [[noreturn]] void fail(const QString& what) {
        throw InstallationError(
            (what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_))).toStdString());
    }
    sqlite3* db_ = nullptr;
};

// An exception before COMMIT leaves the transaction open, and closing the handle then discards it;
// the caller deletes the file.
void fillDatabase(const QString& path, const InstallationOptions& options) {
    RawDatabase db(path);
    db.key(options.sharedSecret);
    db.exec(QStringLiteral("BEGIN"));
    db.exec(ParameterTableStatement());
    for (const QString& statement : SchemaStatements(Dialect::Sqlite))
        db.exec(statement);

    const cipher::CodePage codePage(options.codePage);
    // Names and values are both enciphered with the secret and code page that RunState::decipher
    // later uses, so LoadParameters can match the names.
    const auto enc = [&](const QString& text) {
        return cipher::EncipherText(text, options.sharedSecret, codePage);
    };
    const QString rows[][2] = {
        {param::QUIT, QStringLiteral("NO")},
        {param::USER_SOURCE, QStringLiteral("ACCESS")},
        {param::CON_STRING_USERS, QStringLiteral("NA")},
        {param::BACK_END, QStringLiteral("ACCESS")},
        {param::CON_STRING_DATA, QStringLiteral("NA")},
        {param::COMPANY, options.company},
        {param::PWD, options.adminPassword},
    };
    for (const auto& row : rows)
        db.insertParameter(enc(row[0]), enc(row[1]));
    db.exec(QStringLiteral("COMMIT"));
}

} // namespace

// The checks run cheapest first, so that no file is created until the password, the folder and the
// absent target have all passed.
QString CreateInstallation(const QString& folder, const InstallationOptions& options) {
    if (options.adminPassword.trimmed().isEmpty())
        throw InstallationError("The administrator password must contain at least one character.");

    const QFileInfo dir(folder);
    if (!dir.exists() || !dir.isDir())
        throw InstallationError(
            QStringLiteral("The folder '%1' does not exist.").arg(folder).toStdString());
    if (!dir.isWritable() || !dir.isReadable())
        throw InstallationError(
            QStringLiteral("The folder '%1' cannot be written to.").arg(folder).toStdString());

    // The target is checked here only to report the refusal early; the link below is what actually
    // refuses a file created in the meantime.
    const QString target = QDir(folder).filePath(kNativeFileName);
    if (QFileInfo::exists(target))
        throw InstallationError(
            QStringLiteral("'%1' already exists; an installation is never overwritten.")
                .arg(target)
                .toStdString());

    // Built under a temporary name and linked into place only when complete,
    // so that a failure leaves nothing and a file created meanwhile is kept.
    const QString temp =
        target + QStringLiteral(".new-%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                               QLatin1Char('0'));
    // Any failure removes the temporary file and a possible rollback journal, then rethrows the
    // same exception.
    try {
        fillDatabase(temp, options);
    } catch (...) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
        throw;
    }
    const QByteArray from = QFile::encodeName(temp);
    const QByteArray to = QFile::encodeName(target);
    // link fails with EEXIST when the target exists, so an existing installation is never
    // replaced.
    int linked = ::link(from.constData(), to.constData());
    int linkError = errno;
    if (linked != 0 && (linkError == EPERM || linkError == ENOTSUP || linkError == EXDEV)) {
        // Some shared folders know no hard links: a rename that refuses to
        // replace serves there, and only where even that is unknown a plain
        // rename after a last look.
        linked =
            ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        // EINVAL or ENOSYS mean that this kernel or file system does not support RENAME_NOREPLACE.
        linkError = errno;
        if (linked != 0 && (linkError == EINVAL || linkError == ENOSYS) &&
            !QFileInfo::exists(target)) {
            // Between that existence check and this rename a file can still appear and would be
            // replaced.
            linked = ::rename(from.constData(), to.constData());
            linkError = errno;
        }
    }
    // After a link this drops the temporary name and leaves the target; after a rename the
    // temporary file no longer exists; after a failure it deletes the finished database.
    QFile::remove(temp);
    if (linked != 0) {
        throw InstallationError(QStringLiteral("Cannot create '%1': %2")
                                    .arg(target, QString::fromLocal8Bit(std::strerror(linkError)))
                                    .toStdString());
    }
    return target;
}

} // namespace storage
