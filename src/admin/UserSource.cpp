// Reading the user source and the text of user entries.
#include "admin/UserSource.h"

#include "storage/db/Error.h"
#include "storage/db/Recordset.h"

namespace admin {

namespace {

// A column as text, Null and missing values being empty.
QString textOf(const db::Field& field) {
    // A Null field reads as an empty string, so ReadUsers drops a row whose surname or given name
    // is Null just as it drops one where either is blank.
    return field.isNull() ? QString() : field.text();
}

} // namespace

// The kind is compared exactly and case-sensitively, so "ad" or "Access" matches none of the four
// branches, gets no source, and ReadUsers reports UnknownUserSourceText instead.
std::optional<UserSourceQuery> UserSourceFor(const storage::RunState& state) {
    const QString& kind = state.UserSourceKind;
    if (kind == QLatin1String("ACCESS"))
        return UserSourceQuery{state.ActiveConnString, kNativeUsersQuery};
    if (kind == QLatin1String("NETWORKACCESS"))
        return UserSourceQuery{state.NativeConnString, kNativeUsersQuery};
    if (kind == QLatin1String("AD"))
        return UserSourceQuery{
            // The directory query selects columns with the same names as the aliases in
            // kNativeUsersQuery (samaccountname, givenname, sn), so ReadUsers reads every kind of
            // source by the same field names. UserConnString is spliced into the quoted LDAP path
            // as it stands.
            QStringLiteral("Provider=ADSDSOObject;"),
            QStringLiteral("SELECT samaccountname, givenname, sn FROM 'LDAP://") +
                state.UserConnString + QStringLiteral("' where objectClass='user' order by sn")};
    if (kind == QLatin1String("OTHER"))
        return UserSourceQuery{state.UserConnString, kNativeUsersQuery};
    return std::nullopt;
}

QString UnknownUserSourceText(const QString& kind) {
    return QStringLiteral("No user source is set up (the user source is \"%1\"). Choose one "
                          "under Connections, User Data Source.")
        .arg(kind);
}

QString UserEntryText(const QString& surname, const QString& givenName, const QString& loginId) {
    // lstUsersClick cuts this text at its first "((" for the Assigned Systems caption, and
    // LoginIdFromEntry takes the id back from between the markers.
    return surname + QStringLiteral(",  ") + givenName + QStringLiteral(" ((") + loginId +
           QStringLiteral("))");
}

std::optional<QString> LoginIdFromEntry(const QString& entryText) {
    // Without "((" the text after the first character is searched, as a
    // position of 0 would give.
    const qsizetype open = entryText.indexOf(QLatin1String("(("));
    // For "Smith,  John ((JSMITH))" the "((" is at 13, so rest is "JSMITH))", close is 6 and the
    // result is "JSMITH".
    const QString rest = entryText.mid(open < 0 ? 1 : open + 2);
    const qsizetype close = rest.indexOf(QLatin1String("))"));
    if (close < 0)
        return std::nullopt;
    return rest.left(close);
}

QString UserSourceCaption(const QString& userSourceKind) {
    if (userSourceKind == QLatin1String("ACCESS"))
        return QStringLiteral("Local Database");
    if (userSourceKind == QLatin1String("NETWORKACCESS"))
        return QStringLiteral("Network Database");
    if (userSourceKind == QLatin1String("AD"))
        return QStringLiteral("Active Directory");
    // OTHER and every unrecognised kind share this caption.
    return QStringLiteral("Other Database");
}

QString SystemsSourceCaption(const QString& systemsSourceKind) {
    if (systemsSourceKind == QLatin1String("ACCESS"))
        return QStringLiteral("Local Database");
    if (systemsSourceKind == QLatin1String("NETWORKACCESS"))
        return QStringLiteral("Network Database");
    // This function has no AD branch, so an AD systems kind is also captioned "Other Database".
    return QStringLiteral("Other Database");
}

UserRead ReadUsers(const storage::RunState& state) {
    UserRead read;
    // With no source the result has no entries, only the error, and nothing is opened.
    const std::optional<UserSourceQuery> source = UserSourceFor(state);
    if (!source) {
        read.error = UnknownUserSourceText(state.UserSourceKind);
        return read;
    }
    try {
        db::Recordset rs;
        // The rows are read once, front to back, in the order the statement sorts them.
        rs.cursorType = db::CursorType::ForwardOnly;
        rs.open(source->statement, source->connectionString);
        while (!rs.eof()) {
            const QString surname = textOf(rs.field(QStringLiteral("sn")));
            const QString givenName = textOf(rs.field(QStringLiteral("givenname")));
            if (!surname.isEmpty() && !givenName.isEmpty())
                read.entries.append(UserEntryText(
                    surname, givenName, textOf(rs.field(QStringLiteral("samaccountname")))));
            // A skipped row still advances the cursor here, so the loop cannot stall on it.
            rs.moveNext();
        }
        rs.close();
    } catch (const db::Error& e) {
        // A failure part way through keeps the entries appended before it, so the caller gets a
        // partial list together with the error.
        read.error = e.description;
    } catch (const std::exception& e) {
        read.error = QString::fromLocal8Bit(e.what());
    }
    return read;
}

} // namespace admin
