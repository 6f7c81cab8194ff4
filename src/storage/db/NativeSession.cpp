// Statements and cursors on a SQLCipher handle.
#include "storage/db/NativeSession.h"

#include "storage/db/Error.h"
#include "storage/db/SqlCipher.h"

#include <QByteArray>
#include <algorithm>

namespace db::native {

namespace {

// Also thrown by a cursor whose statement close() finalized before the cursor reached its end.
Error closedError() {
    return Error(errc::ClosedObject,
                 QStringLiteral("Operation is not allowed when the object is closed."));
}

// Reads the handle's latest error message, so it must be built right after the failing call,
// before another call on db replaces that message.
Error sqliteError(sqlite3* db) {
    return Error(errc::Failed, QString::fromUtf8(sqlite3_errmsg(db)));
}

// A prepared statement with its bound parameters; the bound text stays
// alive in texts until the statement is finalized.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    // One buffer per bound text parameter. The statement keeps pointers into these bytes, so they
    // are cleared only after the statement is finalized.
    std::vector<QByteArray> texts;

    Statement() = default;
    // Moving nulls the source's stmt, so only one destructor finalizes it. Moving the vector hands
    // over its buffer without moving the byte arrays one by one.
    Statement(Statement&& other) noexcept
        : stmt(std::exchange(other.stmt, nullptr)), texts(std::move(other.texts)) {}
    // Statements are only move-constructed: returned from prepare, or moved into a cursor.
    Statement& operator=(Statement&&) = delete;
    ~Statement() { finalize(); }
    // Finalizing a null statement does nothing, so finalize may run twice, for example from detach
    // and then from the destructor.
    void finalize() {
        sqlite3_finalize(stmt);
        stmt = nullptr;
        texts.clear();
    }
};

// Decides whether the text after the first statement may be ignored. "SELECT 1; \n" passes;
// "SELECT 1; SELECT 2" does not, because only one statement is run.
bool onlyBlanksAndSemicolons(const char* text) {
    for (; *text; ++text) {
        const char c = *text;
        if (c != ';' && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

Statement prepare(sqlite3* db, const QString& sql, const Params& params) {
    const QByteArray utf8 = sql.toUtf8();
    Statement statement;
    const char* tail = nullptr;
    // The length counts the terminating NUL as well. tail points into utf8, which lives until this
    // function returns.
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()) + 1, &statement.stmt,
                           &tail) != SQLITE_OK)
        throw sqliteError(db);
    // SQLite leaves stmt null when the text holds no statement, for example "" or ";".
    if (!statement.stmt)
        throw Error(errc::Failed,
                    QStringLiteral("The statement is empty: there is nothing to run."));
    if (tail && !onlyBlanksAndSemicolons(tail))
        throw Error(errc::Failed, QStringLiteral("Characters found after end of SQL statement."));

    // For example, "SELECT * FROM t WHERE a=? AND b=?" with one value throws "has 2
    // parameter(s)... but 1 value(s)".
    const int expected = sqlite3_bind_parameter_count(statement.stmt);
    if (expected != static_cast<int>(params.size()))
        throw Error(errc::Failed, QStringLiteral("The statement has %1 parameter(s) ('?'), but %2 "
                                                 "value(s) were given.")
                                      .arg(expected)
                                      .arg(params.size()));
    // With capacity for every text reserved, push_back never reallocates while earlier texts are
    // already bound.
    statement.texts.reserve(params.size());
    // params is 0-based and SQLite parameters are 1-based, hence i + 1. QString binds as text,
    // qint64 as an integer, double as a real, and any other alternative binds as NULL.
    for (int i = 0; i < expected; ++i) {
        const Value& value = params[static_cast<std::size_t>(i)];
        int rc = SQLITE_OK;
        if (const auto* text = std::get_if<QString>(&value)) {
            statement.texts.push_back(text->toUtf8());
            const QByteArray& bytes = statement.texts.back();
            // The bytes outlive the statement's use of them (nullptr: static).
            rc = sqlite3_bind_text(statement.stmt, i + 1, bytes.constData(),
                                   static_cast<int>(bytes.size()), nullptr);
        } else if (const auto* integer = std::get_if<qint64>(&value)) {
            rc = sqlite3_bind_int64(statement.stmt, i + 1, *integer);
        } else if (const auto* real = std::get_if<double>(&value)) {
            rc = sqlite3_bind_double(statement.stmt, i + 1, *real);
        } else {
            rc = sqlite3_bind_null(statement.stmt, i + 1);
        }
        if (rc != SQLITE_OK)
            throw sqliteError(db);
    }
    return statement;
}

// Maps the storage class of the current row's column; call it only after a step returned
// SQLITE_ROW. BLOB bytes become a Latin-1 QString, one character per byte. Text is decoded as
// UTF-8.
Value columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return qint64{sqlite3_column_int64(stmt, column)};
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_NULL:
        return std::monostate{};
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QString::fromLatin1(bytes, sqlite3_column_bytes(stmt, column));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
    }
    }
}

// Only the first seven characters after trimming are looked at, so "INSERT OR REPLACE" and
// "Replace into" count. A statement that opens with WITH or a comment does not.
bool isInsert(const QString& sql) {
    const QString start = sql.trimmed().left(7);
    return start.startsWith(QStringLiteral("insert"), Qt::CaseInsensitive) ||
           start.startsWith(QStringLiteral("replace"), Qt::CaseInsensitive);
}

class NativeCursor;

} // namespace

// Shared by the session and its cursors, so a cursor that outlives its session still finds the
// list and a null db. cursors holds raw pointers, added by each cursor's constructor and removed
// by its destructor.
struct NativeSession::Core {
    sqlite3* db = nullptr;
    std::vector<NativeCursor*> cursors;
};

namespace {

class NativeCursor final : public RowCursor {
public:
    // Column names are fixed once the statement is prepared, so they are read once here.
    // Registering the cursor lets close() reach it.
    NativeCursor(std::shared_ptr<NativeSession::Core> core, Statement statement)
        : core_(std::move(core)), statement_(std::move(statement)) {
        const int count = sqlite3_column_count(statement_.stmt);
        for (int i = 0; i < count; ++i)
            columns_.push_back(QString::fromUtf8(sqlite3_column_name(statement_.stmt, i)));
        core_->cursors.push_back(this);
    }
    // Erasing from the list is valid even after the session is gone, because core_ keeps the Core
    // alive.
    ~NativeCursor() override {
        std::erase(core_->cursors, this);
        statement_.finalize();
    }
    NativeCursor(const NativeCursor&) = delete;
    NativeCursor& operator=(const NativeCursor&) = delete;

    const QStringList& columns() const override { return columns_; }

    // After the end is reached it returns false without touching the statement. After a detach
    // that came before the end, it throws closedError. row is resized and overwritten, so a caller
    // may reuse one vector.
    bool fetch(std::vector<Value>& row) override {
        if (done_)
            return false;
        if (!statement_.stmt)
            throw closedError();
        const int rc = sqlite3_step(statement_.stmt);
        if (rc == SQLITE_DONE) {
            // Finished: let the read lock go now rather than at close.
            done_ = true;
            statement_.finalize();
            return false;
        }
        if (rc != SQLITE_ROW)
            throw sqliteError(core_->db);
        const int count = static_cast<int>(columns_.size());
        row.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            row[static_cast<std::size_t>(i)] = columnValue(statement_.stmt, i);
        return true;
    }

    // The session is closing: the statement goes now.
    void detach() { statement_.finalize(); }

private:
    std::shared_ptr<NativeSession::Core> core_;
    Statement statement_;
    QStringList columns_;
    bool done_ = false;
};

} // namespace

// core_->db doubles as the open flag that every method checks; handle_ keeps the whole handle for
// release.
NativeSession::NativeSession(OpenHandle handle, Release release)
    : core_(std::make_shared<Core>()), handle_(handle), release_(std::move(release)) {
    core_->db = handle.db;
}

NativeSession::~NativeSession() {
    close();
}

// Steps until SQLITE_DONE and discards any rows, so a SELECT passed here runs but returns nothing.
void NativeSession::execute(const QString& sql, const Params& params) {
    if (!core_->db)
        throw closedError();
    sqlite3* db = core_->db;
    Statement statement = prepare(db, sql, params);
    const sqlite3_int64 idBefore = sqlite3_last_insert_rowid(db);
    const int changesBefore = sqlite3_total_changes(db);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement.stmt);
    if (rc != SQLITE_DONE)
        throw sqliteError(db);
    // The handle's row id may be left from a session that used it before
    // this one, so an insert is told by the statement, not by the id alone.
    const sqlite3_int64 idAfter = sqlite3_last_insert_rowid(db);
    // Example: a handle's rowid is still 7 from an earlier session. This session deletes that row
    // and inserts again at rowid 7, so the id is unchanged but total_changes rose, and 7 is
    // recorded. An UPDATE also raises the changes but is not an insert, so it records nothing.
    if (idAfter != idBefore || (isInsert(sql) && sqlite3_total_changes(db) != changesBefore))
        lastInsertId_ = idAfter;
}

std::unique_ptr<RowCursor> NativeSession::query(const QString& sql, const Params& params) {
    if (!core_->db)
        throw closedError();
    return std::make_unique<NativeCursor>(core_, prepare(core_->db, sql, params));
}

qint64 NativeSession::lastInsertId() {
    if (!core_->db)
        throw closedError();
    return lastInsertId_;
}

// Cursors are detached first, so the handle goes back with no statement open. A second call
// returns early because core_->db is then null.
void NativeSession::close() {
    if (!core_->db)
        return;
    for (NativeCursor* cursor : core_->cursors)
        cursor->detach();
    core_->db = nullptr;
    // Without a release function the handle is closed here instead of being pooled.
    OpenHandle handle = std::exchange(handle_, OpenHandle{});
    if (release_)
        release_(handle);
    else
        sqlite3_close(handle.db);
}

} // namespace db::native
