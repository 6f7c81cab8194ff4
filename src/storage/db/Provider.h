// What a database provider offers the Connection and Recordset: sessions that
// run statements and cursors that hand out rows. Providers are chosen by the
// connection string (see Providers.h).
#pragma once

#include "storage/db/Value.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

// Rows of one query, read once from first to last.
class RowCursor {
public:
    virtual ~RowCursor() = default;
    virtual const QStringList& columns() const = 0;
    // Fills row with the next row's values; false at the end. Throws db::Error.
    virtual bool fetch(std::vector<Value>& row) = 0;
};

// One open connection to a store.
class Session {
public:
    virtual ~Session() = default;
    // Statements use '?' placeholders for params. Throw db::Error.
    virtual void execute(const QString& sql, const Params& params) = 0;
    virtual std::unique_ptr<RowCursor> query(const QString& sql, const Params& params) = 0;
    // The key the store generated for this session's last insert.
    virtual qint64 lastInsertId() = 0;
    // Lets the session go (a pooled provider keeps the handle for the next open).
    virtual void close() = 0;
};

} // namespace db
