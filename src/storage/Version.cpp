/*
 * Formats version numbers as text, e.g. 1, 2, 10 gives "Version 1.2.10", and does so for this
 * build from its compiled-in version macros.
 */
#include "storage/Version.h"

namespace storage {

QString VersionText(int major, int minor, int revision) {
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QString ProgramVersionText() {
    return VersionText(QM_VERSION_MAJOR, QM_VERSION_MINOR, QM_VERSION_PATCH);
}

} // namespace storage
