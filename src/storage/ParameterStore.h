// The program's settings kept as enciphered rows of tbl_params_qmr in the
// native database: reading them all into the run state, and the one form in
// which a parameter is written back.
#pragma once

#include "storage/RunState.h"

#include <QString>

namespace platform {
class Prompts;
}

namespace storage {

namespace param {
inline const QString PWD = QStringLiteral("PWD");
inline const QString USER_SOURCE = QStringLiteral("USER_SOURCE");
inline const QString CON_STRING_USERS = QStringLiteral("CON_STRING_USERS");
inline const QString BACK_END = QStringLiteral("BACK_END");
inline const QString CON_STRING_DATA = QStringLiteral("CON_STRING_DATA");
inline const QString COMPANY = QStringLiteral("COMPANY");
inline const QString QUIT = QStringLiteral("QUIT");
} // namespace param

// Reads every parameter row into the run state and chooses ActiveConnString.
// On a new installation it switches QUIT to "YES" in the table (QuitFlag
// stays "NO" in memory for the first-run sequence). A failure shows the
// error's description in one message box and returns; the caller goes on.
void LoadParameters(RunState& state, platform::Prompts& prompts);

// The statement that sets parameter name to value: both enciphered, so the
// text holds hexadecimal digits only.
QString ParameterUpdateStatement(const RunState& state, const QString& name, const QString& value);

// Runs that statement on connection, which must be open on NativeConnString.
// Throws db::Error. A missing row changes nothing and is no failure.
void WriteParameter(RunState& state, db::Connection& connection, const QString& name,
                    const QString& value);

} // namespace storage
