// Deployment settings, read from quillmere.ini beside the executable. Every
// key is optional; a missing key takes its default.
#pragma once

#include <QString>

namespace storage {

struct Settings {
    QString SharedSecret = QStringLiteral("quartz7lynx");
    QString MakerWebSite = QStringLiteral("https://www.velnor.example");
    QString CodePage = QStringLiteral("windows-1252");

    // Reads the INI file at iniPath; a missing file gives the defaults.
    static Settings load(const QString& iniPath);
    // The settings file, quillmere.ini, in folder.
    static QString iniPathIn(const QString& folder);
};

} // namespace storage
