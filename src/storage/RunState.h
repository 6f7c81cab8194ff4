// The program-wide values every window reads. The application owns one
// RunState and hands it to each window; tests build their own.
#pragma once

#include "cipher/CodePage.h"
#include "storage/Settings.h"
#include "storage/db/Connection.h"
#include "storage/db/Recordset.h"

#include <QString>

namespace storage {

struct RunState {
    explicit RunState(Settings settings = {})
        : Config(std::move(settings)), Code(Config.CodePage) {}

    // Deployment settings and the code page they name.
    Settings Config;
    cipher::CodePage Code;

    QString NativeConnString;  // the native database file beside the program
    QString ActiveConnString;  // the database that holds systems and assignments
    QString AdminPassword;     // PWD
    QString UserSourceKind;    // USER_SOURCE: ACCESS, NETWORKACCESS, AD or OTHER
    QString SystemsSourceKind; // BACK_END: ACCESS, NETWORKACCESS or OTHER
    QString DisplayName;       // COMPANY
    QString UserConnString;    // CON_STRING_USERS
    QString DataConnString;    // CON_STRING_DATA
    QString QuitFlag;          // QUIT: "NO" until the first-run sequence began
    QString CurrentUser;       // cached signed-on login name
    QString ListFilter;        // launcher filter: "", ALL, ASSIGNED, PERSONAL
    QString EditMode;          // "I" or "U" for the next record editor
    QString SelectedLoginId;   // user selected in the console

    db::Connection SharedConnection;
    db::Recordset SharedRecordset;

    // EncipherText / DecipherText under SharedSecret and the code page.
    QString encipher(const QString& plain) const;
    QString decipher(const QString& hex) const;
};

} // namespace storage
