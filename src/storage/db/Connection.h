// A connection to a store named by a connection string: open, execute, close.
// Every action of the program opens a fresh one; providers pool what is
// expensive underneath, so a fresh connection is cheap.
#pragma once

#include "storage/db/Error.h"
#include "storage/db/Provider.h"
#include "storage/db/Value.h"

#include <QString>
#include <memory>

namespace db {

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // user and password are always empty in this program; credentials belong
    // in the connection string. Opening an open connection closes it first.
    void open(const QString& connectionString, const QString& user = {},
              const QString& password = {});
    void execute(const QString& sql, const Params& params = {});
    qint64 lastInsertId();
    // Closes the session: a forward-only recordset still reading from it then
    // fails, a static one keeps its rows. Harmless on a closed connection.
    // Letting the object go (or replacing it) without close() leaves the
    // session open for the recordsets still holding it.
    void close();
    bool isOpen() const { return session_ != nullptr; }

    // The open session; throws db::Error when the connection is closed.
    std::shared_ptr<Session> session() const;

private:
    std::shared_ptr<Session> session_;
};

} // namespace db
