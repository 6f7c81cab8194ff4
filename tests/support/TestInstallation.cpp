/*
 * Builds a real installation for tests by running the deployment tool's init command into a
 * temporary folder, then reads and writes its database directly. The constructor writes the
 * administrator password to a file in that folder, runs the tool and removes the file again. If
 * the folder cannot be made, or the tool exits with anything but 0, it throws std::runtime_error.
 * Every helper opens its own connection from connString() and closes it before returning, so
 * helpers can be called in any order after construction. Parameter rows are found by their
 * enciphered name, using the same secret the installation was created with.
 */
#include "support/TestInstallation.h"

#include "cipher/StringCipher.h"
#include "storage/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace qmtest {

QString toolsDir() {
    // A non-empty QM_TOOLS_DIR wins; otherwise the tool is looked for beside the test executable.
    const QString fromEnv = qEnvironmentVariable("QM_TOOLS_DIR");
    return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnv;
}

QStringList rowsAsText(db::Connection& connection, const QString& sql, const db::Params& params) {
    db::Recordset rs;
    rs.open(sql, connection, params);
    QStringList result;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList fields;
        // The column count is read from the recordset, so the same helper serves any query; a row
        // (1, Null, x) becomes "1|<null>|x".
        for (int i = 0; i < rs.columns().size(); ++i)
            fields << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).text());
        result << fields.join(u'|');
    }
    return result;
}

ToolResult runDeploy(const QStringList& arguments) {
    QProcess process;
    process.setProgram(QDir(toolsDir()).filePath(QStringLiteral("quillmere-deploy")));
    process.setArguments(arguments);
    // Standard input is the null device, so the tool sees end of file at once if it reads stdin.
    process.setStandardInputFile(QProcess::nullDevice());
    // A session of its own: no controlling terminal, so a password prompt can
    // never wait for a person at the terminal that started the tests.
    process.setChildProcessModifier([] { ::setsid(); });
    process.start();
    ToolResult result;
    // Waits up to 30 seconds. On timeout only err is filled and exitCode keeps its default of -1.
    if (!process.waitForFinished(30000)) {
        result.err = QStringLiteral("quillmere-deploy did not finish: ") + process.errorString();
        return result;
    }
    // A crash reports -1 instead of the code Qt holds, so callers that check for 0 treat it as
    // failure.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

TestInstallation::TestInstallation(const QString& adminPassword, const QString& secret)
    : secret_(secret) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    // The password file lives inside the temporary folder and is removed right after the run,
    // whatever the outcome.
    const QString passwordFile = dir_.filePath(QStringLiteral("admin-password.txt"));
    QFile file(passwordFile);
    file.open(QIODevice::WriteOnly);
    file.write(adminPassword.toUtf8() + "\n");
    file.close();
    // The secret passed here is the same one connString() and the cipher helpers use afterwards,
    // so the rows can be read back.
    const ToolResult r = runDeploy({QStringLiteral("init"), QStringLiteral("--folder"), dir_.path(),
                                    QStringLiteral("--admin-password-file"), passwordFile,
                                    QStringLiteral("--company"), QStringLiteral("Acme"),
                                    QStringLiteral("--secret"), secret});
    QFile::remove(passwordFile);
    if (r.exitCode != 0)
        throw std::runtime_error(("quillmere-deploy init failed: " + r.err).toStdString());
}

QString TestInstallation::databasePath() const {
    return QDir(dir_.path()).filePath(storage::kNativeFileName);
}

QString TestInstallation::connString() const {
    return storage::BuildNativeConnString(dir_.path(), secret_);
}

// Only the shared secret is set in the settings; both the native and the active connection strings
// point at this folder.
storage::RunState TestInstallation::makeState() const {
    storage::Settings settings;
    settings.SharedSecret = secret_;
    storage::RunState state(settings);
    state.NativeConnString = connString();
    state.ActiveConnString = state.NativeConnString;
    return state;
}

void TestInstallation::exec(const QString& sql, const db::Params& params) {
    db::Connection connection;
    connection.open(connString());
    connection.execute(sql, params);
    connection.close();
}

QStringList TestInstallation::column(const QString& sql, const db::Params& params) {
    db::Connection connection;
    connection.open(connString());
    db::Recordset rs;
    rs.open(sql, connection, params);
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << (rs.field(0).isNull() ? QStringLiteral("<null>") : rs.field(0).text());
    rs.close();
    connection.close();
    return values;
}

void TestInstallation::setParameter(const QString& name, const QString& value) {
    // The row is matched by its enciphered name; a name with no row updates nothing, and nothing
    // is reported.
    const QString e = cipher::EncipherText(name, secret_);
    exec(QStringLiteral("update tbl_params_qmr set fldValue=? where fldParamName=?"),
         {cipher::EncipherText(value, secret_), e});
}

void TestInstallation::deleteParameter(const QString& name) {
    exec(QStringLiteral("delete from tbl_params_qmr where fldParamName=?"),
         {cipher::EncipherText(name, secret_)});
}

void TestInstallation::addParameterRow(const QString& plainName, const QString& plainValue) {
    exec(QStringLiteral("insert into tbl_params_qmr (fldParamName, fldValue) values (?, ?)"),
         {cipher::EncipherText(plainName, secret_), cipher::EncipherText(plainValue, secret_)});
}

QString TestInstallation::parameter(const QString& name) {
    const QStringList values =
        column(QStringLiteral("select fldValue from tbl_params_qmr where fldParamName=?"),
               {cipher::EncipherText(name, secret_)});
    // A null QString means no row matched; when several rows match, only the first value is
    // deciphered.
    if (values.isEmpty())
        return QString();
    return cipher::DecipherText(values.first(), secret_);
}

qint64 TestInstallation::addSystem(const QString& description, const QString& location,
                                   const QString& type, const QString& user) {
    db::Connection connection;
    connection.open(connString());
    // Systems are always inserted as active. Only the location is enciphered; description, type
    // and user are stored as given.
    connection.execute(QStringLiteral("insert into tbl_systems_qmr (fld_description, "
                                      "fld_location, fld_active, fld_type, fld_user) "
                                      "values (?, ?, 1, ?, ?)"),
                       {description, cipher::EncipherText(location, secret_), type, user});
    // The id is read on the same connection as the insert, before it is closed.
    const qint64 id = connection.lastInsertId();
    connection.close();
    return id;
}

void TestInstallation::assign(qint64 systemId, const QString& loginId) {
    exec(QStringLiteral("insert into tbl_userrights_qmr (fld_systemid, fld_loginid_count) "
                        "values (?, ?)"),
         {systemId, loginId});
}

void TestInstallation::addUser(const QString& loginId, const QString& lastName,
                               const QString& firstName, int active) {
    exec(QStringLiteral("insert into tbl_users_qmr (fld_loginid, fld_lastname, fld_firstname, "
                        "fld_active) values (?, ?, ?, ?)"),
         {loginId, lastName, firstName, qint64(active)});
}

} // namespace qmtest
