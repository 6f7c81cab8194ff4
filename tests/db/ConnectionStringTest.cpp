// The connection-string parser: keys without regard to case, blanks, quotes,
// braces, empty segments and duplicates.
#include "storage/db/ConnectionString.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One lookup: the connection-string text, the key asked for and the value expected.
struct Case {
    const char* text;
    const char* key;
    const char* expected; // nullptr: the key is not there
};

// Several rows share one text so that each key in it is checked; e.g. in "Driver={a;b}}c};x=1" the
// braces let ';' stand inside and "}}" is one '}', giving "a;b}c", and parsing resumes at x=1.
const Case kCases[] = {
    {R"(Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\app\data_qmr.vnr;)", "data source",
     R"(C:\app\data_qmr.vnr)"},
    {"Provider=Microsoft.Jet.OLEDB.4.0;", "PROVIDER", "Microsoft.Jet.OLEDB.4.0"},
    {"Jet OLEDB:Database Password=quartz7lynx;", "jet oledb:database password", "quartz7lynx"},
    // Blanks around keys and values.
    {"  Provider  =  MSDASQL  ;  DSN = pg  ", "provider", "MSDASQL"},
    {"  Provider  =  MSDASQL  ;  DSN = pg  ", "DSN", "pg"},
    {"Name = two words inside ;", "name", "two words inside"},
    {"Data Source=x", " Data Source ", "x"},
    // Quoted values may hold ';'; a doubled quote is one quote.
    {R"(Password="a;b";User=x)", "password", "a;b"},
    {R"(Password="a;b";User=x)", "user", "x"},
    {"Password='it''s;x';User=y", "password", "it's;x"},
    {R"(Password="say ""hi""";)", "password", R"(say "hi")"},
    {R"(Password='a"b';)", "password", R"(a"b)"},
    {R"(Password=  "  padded  "  ;)", "password", "  padded  "},
    {R"(Password="unterminated;x=1)", "password", "unterminated;x=1"},
    // A quote inside an unquoted value is plain text.
    {"Password=it's;", "password", "it's"},
    // ODBC braces.
    {"Driver={PostgreSQL Unicode};Server=h", "driver", "PostgreSQL Unicode"},
    {"Driver={a;b}}c};x=1", "driver", "a;b}c"},
    {"Driver={a;b}}c};x=1", "x", "1"},
    // Empty segments and segments without '=' are skipped.
    {";;Provider=X;;;Data Source=y;;", "provider", "X"},
    {";;Provider=X;;;Data Source=y;;", "data source", "y"},
    {"novalue;k=v", "novalue", nullptr},
    {"novalue;k=v", "k", "v"},
    {"=orphan;k=v", "", nullptr},
    // Empty values are there, but empty.
    {"Data Source=;k=v", "data source", ""},
    // Later duplicates win.
    {"Provider=A;provider=B", "Provider", "B"},
    {"Password='x;1';PASSWORD=y", "password", "y"},
    // Missing keys.
    {"Provider=A", "Data Source", nullptr},
    {"", "Provider", nullptr},
};

TEST(ConnectionString, ReadsValuesByTheUsualRules) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.key);
        const db::ConnectionString parsed(QString::fromUtf8(c.text));
        const QString key = QString::fromUtf8(c.key);
        // contains is what separates a missing key from an empty value, since value gives an empty
        // QString for both.
        EXPECT_EQ(parsed.contains(key), c.expected != nullptr);
        EXPECT_EQ(parsed.value(key), c.expected ? QString::fromUtf8(c.expected) : QString());
    }
}

TEST(ConnectionString, KeepsTheOriginalTextAndCountsOnlyRealSegments) {
    // Only Provider and Data Source are entries: blank segments, the empty segment and "junk"
    // without '=' count for nothing.
    const QString text = QStringLiteral(" ;Provider=X;; Data Source = 'a;b' ;junk;");
    const db::ConnectionString parsed(text);
    EXPECT_EQ(parsed.text(), text);
    ASSERT_EQ(parsed.entries().size(), 2u);
    // Entries keep the key as typed with its blanks trimmed, though lookups ignore case.
    EXPECT_EQ(parsed.entries()[1].key, QStringLiteral("Data Source"));
    EXPECT_EQ(parsed.provider(), QStringLiteral("X"));
    // isEmpty holds whenever no segment has a key, even when the text has characters.
    EXPECT_TRUE(db::ConnectionString(QStringLiteral(" ; ;; ")).isEmpty());
    EXPECT_TRUE(db::ConnectionString(QStringLiteral("just words")).isEmpty());
}

TEST(ConnectionString, TextWithoutAKeyKeepsTheRestAsTyped) {
    const db::ConnectionString parsed(
        QStringLiteral("Provider=MSDASQL;Driver={x;y};provider = 'q;r' ;UID=me"));
    // Every segment whose key matches regardless of case is dropped, here both Provider segments,
    // and the rest are rejoined with ';' as typed, braces included.
    EXPECT_EQ(parsed.textWithout(QStringLiteral("PROVIDER")),
              QStringLiteral("Driver={x;y};UID=me"));
    EXPECT_EQ(parsed.textWithout(QStringLiteral("absent")), parsed.text());
}

TEST(ConnectionString, QuotedValuesReadBackAsThemselves) {
    // Values that would be misread unquoted: a ';', a leading quote or brace, surrounding blanks,
    // embedded quotes, and the empty string; each must read back unchanged and leave the following
    // Other=1 segment readable.
    const QString values[] = {QStringLiteral("plain"),   QStringLiteral("a;b"),
                              QStringLiteral("\"lead"),  QStringLiteral("'single"),
                              QStringLiteral(" blank "), QStringLiteral("x\"y;z\"\""),
                              QStringLiteral("{brace"),  QString()};
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        const QString text = QStringLiteral("Provider=A;Password=") +
                             db::quoteConnectionValue(value) + QStringLiteral(";Other=1");
        const db::ConnectionString parsed(text);
        EXPECT_EQ(parsed.value(QStringLiteral("password")), value);
        EXPECT_EQ(parsed.value(QStringLiteral("other")), QStringLiteral("1"));
    }
}

} // namespace
