// The statements of the console's systems side.
#include "admin/ConsoleData.h"

#include "storage/db/Error.h"

namespace admin {

namespace {

// The login id is bound as the only parameter; rows come sorted by description.
const QString kAssignedSystems =
    QStringLiteral("select * from qry_systems_qmr where fld_loginid=? order by fld_description");
// Only rows whose fld_type is 'A' are listed.
const QString kAllSystems =
    QStringLiteral("select * from tbl_systems_qmr  where fld_type='A' order by fld_description");

// Replaces SharedConnection with a fresh one, open on the systems database.
db::Connection& openShared(storage::RunState& state) {
    // Assigning a fresh Connection drops whatever was held before, so each statement set starts
    // from an unopened connection; callers catch a failing open.
    state.SharedConnection = db::Connection();
    state.SharedConnection.open(state.ActiveConnString);
    return state.SharedConnection;
}

// Close errors are swallowed so this can run after any partial failure, including inside catch
// paths.
void closeShared(storage::RunState& state) noexcept {
    try {
        state.SharedConnection.close();
    } catch (...) {
    }
}

// A db::Error carries its own description; any other exception falls back to what(), decoded from
// the local 8-bit encoding.
QString describe(const std::exception& e) {
    if (const auto* dbError = dynamic_cast<const db::Error*>(&e))
        return dbError->description;
    return QString::fromLocal8Bit(e.what());
}

// Two phases: if opening fails the result has opened false and the error; if a later row fails,
// the rows already read are kept with the error, e.g. a failure on the third row leaves two
// entries and opened true.
SystemsRead readSystems(storage::RunState& state, const QString& sql, const db::Params& params) {
    SystemsRead read;
    try {
        db::Connection& connection = openShared(state);
        state.SharedRecordset = db::Recordset();
        // Rows are read once, front to back, so a forward-only cursor suffices.
        state.SharedRecordset.cursorType = db::CursorType::ForwardOnly;
        state.SharedRecordset.open(sql, connection, params);
    } catch (const std::exception& e) {
        read.error = describe(e);
        closeShared(state);
        return read;
    }
    read.opened = true;
    db::Recordset& rs = state.SharedRecordset;
    try {
        while (!rs.eof()) {
            SystemEntry entry;
            entry.description = rs.field(QStringLiteral("fld_description")).text();
            // The id is narrowed to qint32 to fit SystemEntry.
            entry.id = static_cast<qint32>(rs.field(QStringLiteral("fld_system_id")).toInt());
            read.entries.push_back(std::move(entry));
            rs.moveNext();
        }
    } catch (const std::exception& e) {
        read.error = describe(e);
    }
    // The recordset and connection are closed after the loop whether or not a row failed.
    rs.close();
    closeShared(state);
    return read;
}

// Runs statements on a fresh connection; each failure is swallowed and the
// next statement still runs.
void runQuietly(storage::RunState& state,
                const std::vector<std::pair<QString, db::Params>>& statements) {
    // One connection serves every statement; if it cannot be opened, none of them runs.
    try {
        db::Connection& connection = openShared(state);
        for (const auto& [sql, params] : statements) {
            try {
                connection.execute(sql, params);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    closeShared(state);
}

} // namespace

SystemsRead ReadAssignedSystems(storage::RunState& state, const QString& loginId) {
    // The id is upper-cased before binding, so "jdoe" is looked up as "JDOE".
    return readSystems(state, kAssignedSystems, {loginId.toUpper()});
}

SystemsRead ReadAllSystems(storage::RunState& state) {
    return readSystems(state, kAllSystems, {});
}

// Only field 0 of the first matching row is used; later rows with the same description are
// ignored.
std::optional<qint64> LookupSystemId(storage::RunState& state, const QString& description) {
    std::optional<qint64> id;
    try {
        db::Connection& connection = openShared(state);
        state.SharedRecordset = db::Recordset();
        state.SharedRecordset.open(
            QStringLiteral("select fld_system_id from tbl_systems_qmr where fld_description=?"),
            connection, {description});
        if (!state.SharedRecordset.eof())
            id = state.SharedRecordset.field(0).toInt();
        state.SharedRecordset.close();
    } catch (const std::exception&) {
        // Clears an id already read when a later step, such as close, throws, so any failure gives
        // none.
        id.reset();
    }
    closeShared(state);
    return id;
}

void InsertAssignment(storage::RunState& state, qint64 systemId, const QString& loginId) {
    runQuietly(state, {{QStringLiteral("insert into tbl_userrights_qmr (fld_systemid, "
                                       "fld_loginid_count) values (?, ?)"),
                        {systemId, loginId}}});
}

// The assignment delete still runs when the user delete fails, and the reverse.
void DeleteUserRows(storage::RunState& state, const QString& loginId) {
    runQuietly(state, {{QStringLiteral("delete from tbl_users_qmr where fld_loginid=?"), {loginId}},
                       {QStringLiteral("delete from tbl_userrights_qmr where fld_loginid_count=?"),
                        {loginId}}});
}

void DeleteAssignmentRows(storage::RunState& state, qint64 systemId, const QString& loginId) {
    runQuietly(state, {{QStringLiteral("delete from tbl_userrights_qmr where fld_systemid=? and "
                                       "fld_loginid_count=?"),
                        {systemId, loginId}}});
}

// QString::number gives only digits and an optional minus sign, so 42 yields
// "...fld_system_id=42".
void DeleteSystemRow(storage::RunState& state, qint64 systemId) {
    // The id is a number: it stands in the statement text in decimal.
    runQuietly(state, {{QStringLiteral("delete from tbl_systems_qmr where fld_system_id=") +
                            QString::number(systemId),
                        {}}});
}

} // namespace admin
