// The tables, the stored query and the connection string of the native
// database; the DDL for a new installation and for other databases.
#pragma once

#include <QString>
#include <QStringList>

namespace storage {

inline const QString kNativeFileName = QStringLiteral("data_qmr.vnr");

// The native database's connection string for the program folder, in its
// exact form: provider, "Data Source=<folder>\data_qmr.vnr;" and the shared
// secret as the database password.
QString BuildNativeConnString(const QString& programFolder, const QString& sharedSecret);

enum class Dialect { Sqlite, PostgreSql };

// The parameter table, which only the native database holds.
QString ParameterTableStatement();

// The statements that create the users, systems and assignment tables and
// qry_systems_qmr, in order: what any systems database holds.
QStringList SchemaStatements(Dialect dialect);

// The same statements as one script, each ending in ';'.
QString SchemaScript(Dialect dialect);

} // namespace storage
