// The rows of one query: forward-only (read once) or static (all rows held,
// so RecordCount, MoveFirst and MoveLast work). Fields by name or by 0-based
// position; a Null read as text is an error.
#pragma once

#include "storage/db/Connection.h"
#include "storage/db/Error.h"
#include "storage/db/Value.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {

enum class CursorType { ForwardOnly, Static };

class Field {
public:
    Field(QString name, Value value) : name_(std::move(name)), value_(std::move(value)) {}
    const QString& name() const { return name_; }
    const Value& value() const { return value_; }
    bool isNull() const { return db::isNull(value_); }
    // The value as text; numbers in decimal. Throws db::Error on Null.
    QString text() const;
    // The value as an integer (text is parsed). Throws db::Error on Null or non-numbers.
    qint64 toInt() const;

private:
    QString name_;
    Value value_;
};

class Recordset {
public:
    CursorType cursorType = CursorType::ForwardOnly;

    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void open(const QString& sql, Connection& connection, const Params& params = {});
    // Opens a connection of its own on the connection string.
    void open(const QString& sql, const QString& connectionString, const Params& params = {});

    bool isOpen() const;
    bool eof() const;
    void moveNext();
    void moveFirst();
    void moveLast();
    // Static: the number of rows. Forward-only: -1, as the count is not known.
    long recordCount() const;

    Field field(const QString& name) const;
    Field field(int position) const;
    const QStringList& columns() const;

    // Harmless on a closed recordset; every other call on one throws
    // errc::ClosedObject.
    void close();

private:
    struct State;
    std::unique_ptr<State> d_;
};

} // namespace db
