// Creating a new installation's native database: the tables, the stored
// query and the seven enciphered parameter rows. Used by the deployment tool.
#pragma once

#include <QString>
#include <stdexcept>

namespace storage {

struct InstallationOptions {
    QString adminPassword;                         // PWD; never empty
    QString company = QStringLiteral("Quillmere"); // COMPANY, the display name
    QString sharedSecret = QStringLiteral("quartz7lynx");
    QString codePage = QStringLiteral("windows-1252");
};

struct InstallationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Creates folder/data_qmr.vnr, keyed with the shared secret. Refuses an
// existing file (left untouched), a missing or unwritable folder and an
// empty password; a failure leaves no partial file behind. Returns the
// path of the new file.
QString CreateInstallation(const QString& folder, const InstallationOptions& options);

} // namespace storage
