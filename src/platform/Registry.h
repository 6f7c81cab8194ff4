// Read-only access to registry string values. Off Windows the registry is an
// INI file: a section per root key, each value under its key's path.
//
//   [HKEY_LOCAL_MACHINE]
//   SOFTWARE\Microsoft\Shared Tools\MSINFO\PATH=/usr/bin/hardinfo
//
// is the value PATH of the key "SOFTWARE\Microsoft\Shared Tools\MSINFO" under
// HKEY_LOCAL_MACHINE. The section may also carry the key, as in a .reg file:
// [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO] then PATH=...
// Names are matched without regard to letter case, as the registry does.
// Values follow the INI rules: a backslash in a value is written "\\", a value
// holding a comma is put in double quotes, and "\0" is a NUL character.
#pragma once

#include <QString>

namespace platform {

struct KeyValue {
    bool ok = false;
    QString value; // empty unless ok
};

class Registry {
public:
    // The store at iniPath; the file is only ever read.
    explicit Registry(QString iniPath = defaultPath());

    // The program's store: /etc/xdg/quillmere/registry.ini.
    static QString defaultPath();

    // The string value valueName of the key keyName under the root key root
    // (such as "HKEY_LOCAL_MACHINE"). A value stored with a terminating NUL
    // gives the same text as one stored without. Fails when the key or the
    // value is missing, or the value does not fit the 1024-byte buffer the
    // registry is read into.
    KeyValue GetKeyValue(const QString& root, const QString& keyName,
                         const QString& valueName) const;

    const QString& path() const { return path_; }

private:
    QString path_;
};

} // namespace platform
