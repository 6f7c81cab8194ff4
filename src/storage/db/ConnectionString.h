// A parsed "key=value;" connection string, OLE DB or ODBC style: keys compare
// without regard to case, values may be quoted; the original text is kept.
#pragma once

#include <QString>
#include <vector>

namespace db {

class ConnectionString {
public:
    struct Entry {
        QString key;         // trimmed, case as typed
        QString value;       // unquoted and trimmed
        qsizetype begin = 0; // the segment's span in text(), its ';' included
        qsizetype end = 0;
    };

    ConnectionString() = default;
    // Rules: blanks around keys and values are ignored; a value in double or
    // single quotes (or ODBC braces) may hold ';', a doubled closing quote
    // inside it is one quote; empty segments and segments without '=' are
    // ignored; a later duplicate key wins.
    explicit ConnectionString(const QString& text);

    const QString& text() const { return text_; }
    const std::vector<Entry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.empty(); }

    bool contains(const QString& key) const;
    // The value of the last segment with this key; empty when there is none.
    QString value(const QString& key) const;
    QString provider() const { return value(QStringLiteral("Provider")); }

    // The original text with every segment of key left out, the rest as typed.
    QString textWithout(const QString& key) const;

private:
    const Entry* find(const QString& key) const;

    QString text_;
    std::vector<Entry> entries_;
};

// value, quoted when it would not read back as itself (holds ';', starts
// with a quote or a brace, or has blanks at either end).
QString quoteConnectionValue(const QString& value);

} // namespace db
