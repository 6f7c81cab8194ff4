// Deployment settings, the native connection string and the version text.
#include "storage/Schema.h"
#include "storage/Settings.h"
#include "storage/Version.h"
#include "storage/db/ConnectionString.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using storage::Settings;

namespace {

// The file is written into a temporary folder and read before the function returns, while the
// folder still exists.
Settings loadIni(const QByteArray& content) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quillmere.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    file.close();
    return Settings::load(path);
}

} // namespace

TEST(Settings, MissingFileAndMissingKeysTakeTheDefaults) {
    // A path that does not exist gives every default; MakerWebSite is stored without a trailing
    // slash.
    const Settings none = Settings::load(QStringLiteral("/nonexistent/quillmere.ini"));
    EXPECT_EQ(none.SharedSecret, QStringLiteral("quartz7lynx"));
    EXPECT_EQ(none.CodePage, QStringLiteral("windows-1252"));
    EXPECT_FALSE(none.MakerWebSite.isEmpty());
    EXPECT_FALSE(none.MakerWebSite.endsWith(u'/'));

    // A file that sets only MakerWebSite still gets the default for every other key.
    const Settings partial = loadIni("MakerWebSite=https://maker.example\n");
    EXPECT_EQ(partial.MakerWebSite, QStringLiteral("https://maker.example"));
    EXPECT_EQ(partial.SharedSecret, QStringLiteral("quartz7lynx"));
}

// The same key is found without a section or under [General], and in any case. Quotes keep blanks,
// commas and semicolons. Comment lines are skipped, a value may contain '=', and with a key given
// twice the later value wins.
TEST(Settings, ValuesAreTakenAsWritten) {
    const struct {
        const char* ini;
        const char* secret;
    } cases[] = {
        {"SharedSecret=abc\n", "abc"},
        {"[General]\nSharedSecret = abc \n", "abc"},
        {"sharedsecret=abc\n", "abc"},
        {"SharedSecret=\"  a,b;c  \"\n", "  a,b;c  "},
        {"; a comment\n# another\nSharedSecret=a=b\n", "a=b"},
        {"SharedSecret=\n", ""},
        {"SharedSecret=one\r\nSharedSecret=two\r\n", "two"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loadIni(c.ini).SharedSecret, QString::fromUtf8(c.secret)) << c.ini;
    // An empty CodePage falls back to windows-1252, unlike an empty SharedSecret, which stays
    // empty.
    EXPECT_EQ(loadIni("CodePage=windows-1250\n").CodePage, QStringLiteral("windows-1250"));
    EXPECT_EQ(loadIni("CodePage=\n").CodePage, QStringLiteral("windows-1252"));
}

// The folder and the file name are always joined with a backslash, so "C:\" gives
// "C:\\data_qmr.vnr". A secret containing ';' or '"' is quoted with its quotes doubled: a;"b
// becomes "a;""b".
TEST(NativeConnString, HasItsExactForm) {
    EXPECT_EQ(
        storage::BuildNativeConnString(QStringLiteral("/opt/quillmere"),
                                       QStringLiteral("quartz7lynx")),
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/quillmere\\data_qmr.vnr;"
                       "Jet OLEDB:Database Password=quartz7lynx;"));
    // A drive root already ends in a separator: the path holds it twice.
    EXPECT_EQ(storage::BuildNativeConnString(QStringLiteral("C:\\"), QStringLiteral("s")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\\\data_qmr.vnr;"
                             "Jet OLEDB:Database Password=s;"));
    // A secret that would end the value early is quoted.
    EXPECT_EQ(storage::BuildNativeConnString(QStringLiteral("/p"), QStringLiteral("a;\"b")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p\\data_qmr.vnr;"
                             "Jet OLEDB:Database Password=\"a;\"\"b\";"));
}

// Whatever the folder and the secret hold, the connection string reads back
// as exactly that file and that password.
TEST(NativeConnString, ReadsBackAsTheFolderAndSecretItWasBuiltFrom) {
    struct Case {
        const char* folder;
        const char* secret;
    };
    const Case cases[] = {
        {"/opt/quillmere", "quartz7lynx"},
        {"/srv/a;b", "s"},
        {"/p", " padded "},
        {"/p", "{braced}x"},
        {"/p", "'single"},
        {"/p", "a;\"b"},
        {"/p", "=eq=uals="},
        {"/p q/r s", "two words"},
    };
    for (const Case& c : cases) {
        const QString folder = QString::fromUtf8(c.folder);
        const QString secret = QString::fromUtf8(c.secret);
        // Parsing the built string back must return the folder path with "\data_qmr.vnr" added,
        // and the secret unchanged, even when either contains separators, quotes, braces or
        // blanks.
        const db::ConnectionString parsed(storage::BuildNativeConnString(folder, secret));
        EXPECT_EQ(parsed.value(QStringLiteral("Data Source")),
                  folder + QStringLiteral("\\data_qmr.vnr"))
            << c.folder;
        EXPECT_EQ(parsed.value(QStringLiteral("Jet OLEDB:Database Password")), secret) << c.secret;
    }
}

TEST(Version, PrintsWithoutLeadingZeros) {
    // The numbers are printed as they are, with no zero padding: 5, 14, 96 gives "Version
    // 5.14.96".
    EXPECT_EQ(storage::VersionText(5, 14, 96), QStringLiteral("Version 5.14.96"));
    EXPECT_EQ(storage::VersionText(1, 0, 0), QStringLiteral("Version 1.0.0"));
    // The program's own version is the project's, in that order.
    EXPECT_EQ(storage::ProgramVersionText(), QStringLiteral("Version " QM_PROJECT_VERSION));
}
