// Registry reads from the INI store: the two System Information values, the
// layouts, the terminating NUL, the buffer size, and never a write.
#include "platform/Registry.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using platform::KeyValue;
using platform::Registry;

// The root and the two key paths of the System Information lookups are shared by the helpers
// below.
const QString kMachine = QStringLiteral("HKEY_LOCAL_MACHINE");
const QString kMsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes the store's text as given (bytes, so escapes stay escapes).
    Registry store(const QByteArray& ini) {
        // Truncate makes each store call replace the whole text rather than append to it.
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini);
        file.close();
        return Registry(path());
    }
    QString path() const { return dir.filePath(QStringLiteral("registry.ini")); }

    // msinfoPath reads value PATH under the MSINFO key; msinfoFolder reads value MSINFO under the
    // Shared Tools Location key.
    KeyValue msinfoPath(const Registry& r) { return r.GetKeyValue(kMachine, kMsinfoKey, "PATH"); }
    KeyValue msinfoFolder(const Registry& r) {
        return r.GetKeyValue(kMachine, kLocationKey, "MSINFO");
    }

    QTemporaryDir dir;
};

// In this layout the section is the root, and each entry name is the key path plus a backslash
// plus the value name. Every C++ "\\" is a single backslash in the file.
TEST_F(RegistryTest, BothValuesPresent) {
    const Registry r = store("[HKEY_LOCAL_MACHINE]\n"
                             "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\PATH=/usr/bin/hardinfo\n"
                             "SOFTWARE\\Microsoft\\Shared Tools Location\\MSINFO=/opt/msinfo\n");
    const KeyValue first = msinfoPath(r);
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.value, QStringLiteral("/usr/bin/hardinfo"));
    const KeyValue second = msinfoFolder(r);
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.value, QStringLiteral("/opt/msinfo"));
}

// A missing value gives ok false and an empty value, while the other value is still found.
TEST_F(RegistryTest, OnlyTheSecondValue) {
    const Registry r = store("[HKEY_LOCAL_MACHINE]\n"
                             "SOFTWARE\\Microsoft\\Shared Tools Location\\MSINFO=/opt/msinfo\n");
    const KeyValue first = msinfoPath(r);
    EXPECT_FALSE(first.ok);
    EXPECT_TRUE(first.value.isEmpty());
    EXPECT_EQ(msinfoFolder(r).value, QStringLiteral("/opt/msinfo"));
}

// An absent store finds nothing, and reading it leaves no file behind.
TEST_F(RegistryTest, MissingFileFindsNothing) {
    const Registry r(dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_FALSE(msinfoPath(r).ok);
    EXPECT_FALSE(msinfoFolder(r).ok);
    EXPECT_FALSE(QFileInfo::exists(r.path())) << "reading must not create the store";
}

// In the second layout the section holds the root and key together, as a .reg file writes it, and
// the entries are bare value names.
TEST_F(RegistryTest, KeyInTheSectionAsInARegFile) {
    const Registry r = store("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
                             "PATH=/usr/bin/hardinfo\n");
    EXPECT_EQ(msinfoPath(r).value, QStringLiteral("/usr/bin/hardinfo"));
    EXPECT_TRUE(msinfoPath(r).ok);
}

// Each case misses by one part: the root, the value name, the parent key instead of the key, a
// subkey name used as a value name, an empty value name, or an empty root.
TEST_F(RegistryTest, WhatIsNotThereFails) {
    const Registry r = store("[HKEY_LOCAL_MACHINE]\n"
                             "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\PATH=/usr/bin/hardinfo\n");
    struct Case {
        QString root, key, value;
    };
    const Case cases[] = {
        {QStringLiteral("HKEY_CURRENT_USER"), kMsinfoKey, QStringLiteral("PATH")},
        {kMachine, kMsinfoKey, QStringLiteral("VERSION")},
        {kMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools"), QStringLiteral("PATH")},
        {kMachine, QStringLiteral("SOFTWARE\\Microsoft"), QStringLiteral("Shared Tools")},
        {kMachine, kMsinfoKey, QString()},
        {QString(), kMsinfoKey, QStringLiteral("PATH")},
    };
    for (const Case& c : cases) {
        const KeyValue v = r.GetKeyValue(c.root, c.key, c.value);
        EXPECT_FALSE(v.ok) << (c.root + u'|' + c.key + u'|' + c.value).toStdString();
        EXPECT_TRUE(v.value.isEmpty());
    }
}

// Root, key path and value name all match whatever their case, both in the file and in the call.
TEST_F(RegistryTest, NamesMatchWithoutRegardToCase) {
    const Registry r = store("[HKEY_LOCAL_MACHINE]\n"
                             "Software\\Microsoft\\Shared Tools\\MSInfo\\Path=/usr/bin/hardinfo\n");
    EXPECT_EQ(msinfoPath(r).value, QStringLiteral("/usr/bin/hardinfo"));
    EXPECT_TRUE(r.GetKeyValue(QStringLiteral("hkey_local_machine"),
                              QStringLiteral("software\\microsoft\\shared tools\\msinfo"),
                              QStringLiteral("path"))
                    .ok);
}

// Each C++ "\\0" is backslash-zero in the file, which the INI escape reads as a NUL character. An
// empty value still counts as found (ok true), unlike an absent one.
TEST_F(RegistryTest, TerminatingNulGivesTheSameText) {
    const Registry r =
        store("[HKEY_LOCAL_MACHINE]\n"
              "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\PATH=/usr/bin/hardinfo\\0\n"
              "SOFTWARE\\Microsoft\\Shared Tools Location\\MSINFO=/usr/bin/hardinfo\n"
              "SOFTWARE\\Test\\Two=x\\0\\0\n"
              "SOFTWARE\\Test\\Empty=\n"
              "SOFTWARE\\Test\\JustNul=\\0\n");
    const KeyValue withNul = msinfoPath(r);
    const KeyValue without = msinfoFolder(r);
    EXPECT_TRUE(withNul.ok);
    EXPECT_TRUE(without.ok);
    EXPECT_EQ(withNul.value, QStringLiteral("/usr/bin/hardinfo"));
    EXPECT_EQ(withNul.value, without.value);
    // Only the one terminating NUL goes.
    EXPECT_EQ(
        r.GetKeyValue(kMachine, QStringLiteral("SOFTWARE\\Test"), QStringLiteral("Two")).value,
        QString(QStringLiteral("x")) + QChar(u'\0'));
    // Both "" and a lone NUL give ok with empty text.
    for (const char* name : {"Empty", "JustNul"}) {
        const KeyValue v = r.GetKeyValue(kMachine, QStringLiteral("SOFTWARE\\Test"), name);
        EXPECT_TRUE(v.ok) << name;
        EXPECT_TRUE(v.value.isEmpty()) << name;
    }
}

// A doubled backslash reads as one. An unquoted comma stays part of the text. Quotes are removed,
// keeping the comma and space inside them.
TEST_F(RegistryTest, IniEscapesInValues) {
    const Registry r = store(
        "[HKEY_LOCAL_MACHINE]\n"
        "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\PATH=C:\\\\Program Files\\\\msinfo32.exe\n"
        "SOFTWARE\\Test\\Comma=/opt/a,b\n"
        "SOFTWARE\\Test\\Quoted=\"/opt/a, b\"\n");
    EXPECT_EQ(msinfoPath(r).value, QStringLiteral("C:\\Program Files\\msinfo32.exe"));
    EXPECT_EQ(r.GetKeyValue(kMachine, QStringLiteral("SOFTWARE\\Test"), "Comma").value,
              QStringLiteral("/opt/a,b"));
    EXPECT_EQ(r.GetKeyValue(kMachine, QStringLiteral("SOFTWARE\\Test"), "Quoted").value,
              QStringLiteral("/opt/a, b"));
}

// The limit is 1024 characters as stored, counting a terminating NUL. So 1024 'a' and 1023 'b'
// plus NUL pass, the latter returning 1023 characters. 1025 'c' and 1024 'd' plus NUL fail.
TEST_F(RegistryTest, ValueMustFitTheBuffer) {
    const QByteArray fits(1024, 'a');
    const QByteArray fitsWithNul = QByteArray(1023, 'b') + "\\0";
    const QByteArray tooLong(1025, 'c');
    const QByteArray tooLongWithNul = QByteArray(1024, 'd') + "\\0";
    const Registry r = store("[HKEY_LOCAL_MACHINE]\n"
                             "K\\Fits=" +
                             fits + "\nK\\FitsWithNul=" + fitsWithNul + "\nK\\TooLong=" + tooLong +
                             "\nK\\TooLongWithNul=" + tooLongWithNul + "\n");
    EXPECT_EQ(r.GetKeyValue(kMachine, "K", "Fits").value, QString::fromLatin1(fits));
    EXPECT_EQ(r.GetKeyValue(kMachine, "K", "FitsWithNul").value, QString(1023, u'b'));
    EXPECT_FALSE(r.GetKeyValue(kMachine, "K", "TooLong").ok);
    EXPECT_FALSE(r.GetKeyValue(kMachine, "K", "TooLongWithNul").ok);
}

// The store is made read-only, and its comment line and spaces around '=' would not survive a
// rewrite. Contents, modification time and the folder listing, with no extra files, must all stay
// the same. The spaces around '=' still read correctly.
TEST_F(RegistryTest, ReadingNeverWrites) {
    const QByteArray text = "; System Information\n"
                            "[HKEY_LOCAL_MACHINE]\n"
                            "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\PATH = /usr/bin/hardinfo\n";
    const Registry r = store(text);
    QFile::setPermissions(path(),
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QDateTime before = QFileInfo(path()).lastModified();

    EXPECT_EQ(msinfoPath(r).value, QStringLiteral("/usr/bin/hardinfo"));
    EXPECT_FALSE(msinfoFolder(r).ok);

    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
    EXPECT_EQ(QFileInfo(path()).lastModified(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("registry.ini")});
}

// The default constructor uses this fixed default path.
TEST(RegistryDefault, ProgramStoreIsInTheSystemConfigFolder) {
    EXPECT_EQ(Registry::defaultPath(), QStringLiteral("/etc/xdg/quillmere/registry.ini"));
    EXPECT_EQ(Registry().path(), Registry::defaultPath());
}

} // namespace
