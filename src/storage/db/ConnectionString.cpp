// Parser of "key=value;" connection strings.
#include "storage/db/ConnectionString.h"

namespace db {

namespace {

// Reads a value enclosed by open/close starting at text[i] == open; a doubled
// close inside is one close. Leaves i after the closing character (or at the
// end when it is missing).
QString readEnclosed(const QString& text, qsizetype& i, QChar close) {
    // Given text `"a""b";` with i at the first quote, the result is a"b and i ends on the ';'.
    QString value;
    ++i;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == close) {
            if (i + 1 < text.size() && text[i + 1] == close) {
                value += close;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        value += c;
        ++i;
    }
    return value;
}

} // namespace

// Each pass consumes one segment; begin and i give the span that textWithout cuts out, including
// its ';'.
ConnectionString::ConnectionString(const QString& text) : text_(text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype begin = i;
        const qsizetype keyStart = i;
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        // For example "Foo;" or a trailing "abc" yield no entry and only advance past the ';'.
        if (i >= n || text[i] == u';') {
            // An empty segment, or one without '=': nothing to look up.
            if (i < n)
                ++i;
            continue;
        }
        const QString key = text.mid(keyStart, i - keyStart).trimmed();
        ++i; // past '='
        while (i < n && text[i].isSpace())
            ++i;

        QString value;
        if (i < n && (text[i] == u'"' || text[i] == u'\'' || text[i] == u'{')) {
            const QChar open = text[i];
            // Braces close with '}', and quotes close with the same quote character they opened
            // with.
            value = readEnclosed(text, i, open == u'{' ? QChar(u'}') : open);
            // Anything between the closing quote and the ';' is kept, trimmed.
            const qsizetype restStart = i;
            while (i < n && text[i] != u';')
                ++i;
            // For example `'x' y;` gives the value xy.
            value += text.mid(restStart, i - restStart).trimmed();
        } else {
            const qsizetype valueStart = i;
            while (i < n && text[i] != u';')
                ++i;
            value = text.mid(valueStart, i - valueStart).trimmed();
        }
        if (i < n)
            ++i; // past ';'
        // A segment such as "=v" has an empty key and is dropped.
        if (!key.isEmpty())
            entries_.push_back(Entry{key, value, begin, i});
    }
}

const ConnectionString::Entry* ConnectionString::find(const QString& key) const {
    const QString wanted = key.trimmed();
    // The search runs from the back, so "a=1;a=2" gives 2 for the key a.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->key.compare(wanted, Qt::CaseInsensitive) == 0)
            return &*it;
    }
    return nullptr;
}

bool ConnectionString::contains(const QString& key) const {
    return find(key) != nullptr;
}

QString ConnectionString::value(const QString& key) const {
    const Entry* entry = find(key);
    return entry ? entry->value : QString();
}

// Removes every segment with this key, not only the last one: "A=1;B=2;a=3" without a gives
// "B=2;".
QString ConnectionString::textWithout(const QString& key) const {
    const QString wanted = key.trimmed();
    QString result;
    qsizetype from = 0;
    for (const Entry& entry : entries_) {
        if (entry.key.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // Copies the text between the previous removed segment and this one exactly as typed.
        result += QStringView(text_).mid(from, entry.begin - from);
        from = entry.end;
    }
    result += QStringView(text_).mid(from);
    return result;
}

QString quoteConnectionValue(const QString& value) {
    // Any value that would be read back changed needs quoting: one containing ';', one starting
    // with a quote or brace, or one with blanks at either end.
    const bool plain = !value.contains(u';') && !value.startsWith(u'"') &&
                       !value.startsWith(u'\'') && !value.startsWith(u'{') &&
                       value.trimmed().size() == value.size();
    if (plain)
        return value;
    QString quoted = value;
    // Only double quotes are doubled, because the wrapper is always a double quote; `a"b;` becomes
    // `"a""b;"`.
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace db
