// Connection: a session from the provider registry, held while open.
#include "storage/db/Connection.h"

#include "storage/db/ConnectionString.h"
#include "storage/db/Providers.h"

namespace db {

// A connection that is let go without close() leaves its session to any
// recordset still reading from it; the session closes with its last holder.
Connection::~Connection() = default;

Connection& Connection::operator=(Connection&& other) noexcept {
    session_ = std::move(other.session_);
    return *this;
}

void Connection::open(const QString& connectionString, const QString& user,
                      const QString& password) {
    close();
    QString text = connectionString;
    // Credentials given apart from the string override those inside it.
    if (!user.isEmpty() || !password.isEmpty()) {
        if (!text.trimmed().isEmpty() && !text.trimmed().endsWith(u';'))
            text += u';';
        text += QStringLiteral("User ID=") + quoteConnectionValue(user) +
                QStringLiteral(";Password=") + quoteConnectionValue(password) + u';';
    }
    session_ = openSession(text);
}

void Connection::execute(const QString& sql, const Params& params) {
    session()->execute(sql, params);
}

qint64 Connection::lastInsertId() {
    return session()->lastInsertId();
}

void Connection::close() {
    if (std::shared_ptr<Session> session = std::move(session_))
        session->close();
}

std::shared_ptr<Session> Connection::session() const {
    if (!session_)
        throw Error(errc::ClosedObject,
                    QStringLiteral("Operation is not allowed when the object is closed."));
    return session_;
}

} // namespace db
