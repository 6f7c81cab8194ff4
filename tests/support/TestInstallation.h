// A new installation in a temporary folder, made by the real deployment tool,
// with helpers to look at and change its rows the way an administrator would.
#pragma once

#include "storage/RunState.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace qmtest {

// The folder that holds the built programs (quillmere-deploy beside the tests).
QString toolsDir();

struct ToolResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// The rows of sql on connection as text: Null as "<null>", fields joined by '|'.
QStringList rowsAsText(db::Connection& connection, const QString& sql,
                       const db::Params& params = {});

// Runs quillmere-deploy with arguments (stdin closed).
ToolResult runDeploy(const QStringList& arguments);

class TestInstallation {
public:
    // Creates data_qmr.vnr with the given administrator password.
    explicit TestInstallation(const QString& adminPassword = QStringLiteral("Secret1"),
                              const QString& secret = QStringLiteral("quartz7lynx"));

    QString folder() const { return dir_.path(); }
    QString databasePath() const;
    QString secret() const { return secret_; }
    // The program's own connection string for this folder.
    QString connString() const;

    // A run state as start-up leaves it before the parameters are read.
    storage::RunState makeState() const;

    // Changes parameter rows directly (bypassing the program).
    void setParameter(const QString& name, const QString& value);
    void deleteParameter(const QString& name);
    // Adds a row with an arbitrary (enciphered) name and value.
    void addParameterRow(const QString& plainName, const QString& plainValue);
    // The deciphered value of a parameter row, or a null QString if absent.
    QString parameter(const QString& name);

    // Adds a system (location enciphered) and returns its id.
    qint64 addSystem(const QString& description, const QString& location,
                     const QString& type = QStringLiteral("A"), const QString& user = {});
    void assign(qint64 systemId, const QString& loginId);
    void addUser(const QString& loginId, const QString& lastName, const QString& firstName,
                 int active = 1);

    // Runs a statement on the file.
    void exec(const QString& sql, const db::Params& params = {});
    // Column 0 of every row of a query, as text ("<null>" for Null).
    QStringList column(const QString& sql, const db::Params& params = {});

private:
    QTemporaryDir dir_;
    QString secret_;
};

} // namespace qmtest
