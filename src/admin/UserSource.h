// The console's user directory: where the users are read from for each kind
// of user source, the text of a user entry and the login id taken back out
// of it. No widgets here.
#pragma once

#include "storage/RunState.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace admin {

// The statement every database user source answers.
inline const QString kNativeUsersQuery = QStringLiteral(
    "SELECT fld_loginid as samaccountname, fld_lastname as sn, fld_firstname as givenname "
    "from tbl_users_qmr order by fld_lastname, fld_firstname");

// The connection string and the statement of one user source.
struct UserSourceQuery {
    QString connectionString;
    QString statement;
};

// The source for state.UserSourceKind: ACCESS reads the systems database,
// NETWORKACCESS the native file, AD the directory server named by
// UserConnString, OTHER the database UserConnString names. Any other kind
// has no source.
std::optional<UserSourceQuery> UserSourceFor(const storage::RunState& state);

// What an unknown kind reports in place of a database error.
QString UnknownUserSourceText(const QString& kind);

// "Smith,  John ((JSMITH))": surname, comma and two blanks, given name, then
// the login id in doubled parentheses.
QString UserEntryText(const QString& surname, const QString& givenName, const QString& loginId);

// The login id of an entry: the text after the first "((" up to the first
// "))" that follows. No value when there is no "))" to end it (an empty
// entry, for one).
std::optional<QString> LoginIdFromEntry(const QString& entryText);

// The captions of the two source labels for a kind.
QString UserSourceCaption(const QString& userSourceKind);
QString SystemsSourceCaption(const QString& systemsSourceKind);

// The entries of one reading of the user source, in the order read, and the
// description of the failure that ended the reading early, if one did.
struct UserRead {
    QStringList entries;
    std::optional<QString> error;
};

// Reads every row of the user source: rows without both a surname and a
// given name (Null counts as empty) are left out.
UserRead ReadUsers(const storage::RunState& state);

} // namespace admin
