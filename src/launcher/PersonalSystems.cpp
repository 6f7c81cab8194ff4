// The personal-system statements, every value bound.
#include "launcher/PersonalSystems.h"

#include "storage/db/Connection.h"

namespace launcher {

bool AddPersonalSystem(db::Connection& connection, const QString& description,
                       const QString& encipheredLocation, const QString& loginUpper) {
    qint64 systemId = 0;
    try {
        connection.execute(QStringLiteral("insert into tbl_systems_qmr (fld_description, "
                                          "fld_location, fld_active, fld_type, fld_user) "
                                          "values (?, ?, 1, 'P', ?)"),
                           {description, encipheredLocation, loginUpper});
        // This connection's own insert: a system that another workstation
        // adds at the same moment is never taken for it.
        systemId = connection.lastInsertId();
    } catch (const db::Error&) {
        return false; // no system, so no id and no assignment
    }
    try {
        connection.execute(QStringLiteral("insert into tbl_userrights_qmr (fld_systemid, "
                                          "fld_loginid_count) values (?, ?)"),
                           {systemId, loginUpper});
    } catch (const db::Error&) {
        return false;
    }
    return true;
}

void DeletePersonalSystems(db::Connection& connection, const QString& encipheredLocation,
                           const QString& loginUpper) {
    connection.execute(QStringLiteral("delete from tbl_systems_qmr where fld_location=? and "
                                      "fld_type='P' and fld_user=?"),
                       {encipheredLocation, loginUpper});
}

QString DropNamePrompt(const QString& path) {
    return QStringLiteral("Enter the Name for this program: PATH=: ") + u'\r' + path;
}

} // namespace launcher
