// Registry: GetKeyValue over a read-only INI store.
#include "platform/Registry.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace platform {

namespace {

// A value is read into 1024 bytes, its terminating NUL included when stored.
constexpr qsizetype kBufferBytes = 1024;

// The INI text of a value: an unquoted value with commas reads as a list.
QString iniText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

} // namespace

Registry::Registry(QString iniPath) : path_(std::move(iniPath)) {}

QString Registry::defaultPath() {
    return QStringLiteral("/etc/xdg/quillmere/registry.ini");
}

KeyValue Registry::GetKeyValue(const QString& root, const QString& keyName,
                               const QString& valueName) const {
    KeyValue result;
    if (root.isEmpty() || valueName.isEmpty() || !QFileInfo(path_).isFile())
        return result;
    // In QSettings' INI files a backslash in a section or key name is the
    // separator "/"; a key path reads the same either way.
    QString wanted = root + u'/' + keyName + u'/' + valueName;
    wanted.replace(u'\\', u'/');
    while (wanted.contains(QStringLiteral("//")))
        wanted.replace(QStringLiteral("//"), QStringLiteral("/"));

    const QSettings store(path_, QSettings::IniFormat);
    QString found;
    if (store.contains(wanted)) {
        found = wanted;
    } else {
        const QStringList keys = store.allKeys();
        for (const QString& key : keys) {
            if (key.compare(wanted, Qt::CaseInsensitive) == 0) {
                found = key;
                break;
            }
        }
    }
    if (found.isEmpty())
        return result;

    QString text = iniText(store.value(found));
    if (text.size() > kBufferBytes)
        return result;
    // When the last character read is the terminating NUL, the text is the
    // characters before it.
    if (text.endsWith(QChar(u'\0')))
        text.chop(1);
    result.ok = true;
    result.value = text;
    return result;
}

} // namespace platform
