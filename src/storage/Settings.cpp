/*
 * Reads key=value lines from the INI file into Settings, keeping the defaults for any key that is
 * missing.
 */
#include "storage/Settings.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace storage {

namespace {

// Values are taken as written: blanks around them are dropped, and a value
// wrapped in double quotes keeps everything inside (blanks, commas, ';').
QString unquote(QString value) {
    // For example, the value   "a; b "   becomes a; b  with its inner trailing blank kept.
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

Settings Settings::load(const QString& iniPath) {
    Settings settings;
    QFile file(iniPath);
    // A file that cannot be opened is treated like a missing one and yields the defaults.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return settings;

    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Comment lines and section headers are skipped, so keys count in any section.
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') ||
            line.startsWith(u'['))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // A line with no '=' or one that starts with '=' has no key and is skipped.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = unquote(line.mid(eq + 1));
        // Keys match without regard to case, a key that appears again later overwrites the earlier
        // value, and unknown keys are ignored.
        if (key.compare(u"SharedSecret", Qt::CaseInsensitive) == 0)
            settings.SharedSecret = value;
        else if (key.compare(u"MakerWebSite", Qt::CaseInsensitive) == 0)
            settings.MakerWebSite = value;
        else if (key.compare(u"CodePage", Qt::CaseInsensitive) == 0 && !value.isEmpty())
            settings.CodePage = value;
    }
    return settings;
}

QString Settings::iniPathIn(const QString& folder) {
    return QDir(QDir::fromNativeSeparators(folder)).filePath(QStringLiteral("quillmere.ini"));
}

} // namespace storage
