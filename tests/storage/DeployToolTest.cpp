// The deployment tool's command line: a contract administrators script.
#include "cipher/StringCipher.h"
#include "storage/Schema.h"
#include "support/QtPrinters.h"
#include "support/TestInstallation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qmtest::runDeploy;
using qmtest::TestInstallation;

namespace {

QString writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

QByteArray fileHash(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Runs Debian's sqlcipher shell on a file with a script on standard input.
QString sqlcipherShell(const QString& file, const QString& script, int* exitCode) {
    QProcess shell;
    shell.start(QStringLiteral("sqlcipher"), {file});
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(30000);
    *exitCode = shell.exitCode();
    return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError());
}

} // namespace

// TestInstallation runs the deployment tool's init with this admin password; the seventh expected
// row shows that the PWD parameter holds exactly that text.
TEST(DeployInit, CreatesTheSevenEncipheredParameterRows) {
    TestInstallation install(QStringLiteral("Adm1n pass"));
    const struct {
        const char* name;
        QString value;
    } expected[] = {
        {"QUIT", QStringLiteral("NO")},
        {"USER_SOURCE", QStringLiteral("ACCESS")},
        {"BACK_END", QStringLiteral("ACCESS")},
        {"CON_STRING_USERS", QStringLiteral("NA")},
        {"CON_STRING_DATA", QStringLiteral("NA")},
        {"COMPANY", QStringLiteral("Acme")},
        {"PWD", QStringLiteral("Adm1n pass")},
    };
    // parameter() is compared after trimming because deciphered text can carry trailing blanks;
    // the decipher cases in DeployCipher return "abcdefg" with five blanks after it.
    for (const auto& row : expected)
        EXPECT_EQ(install.parameter(QString::fromLatin1(row.name)).trimmed(), row.value)
            << row.name;

    // Names and values are stored as the cipher writes them: upper-case hex only.
    const QStringList names =
        install.column(QStringLiteral("select fldParamName from tbl_params_qmr"));
    // Exactly seven rows: init writes no extra or duplicate parameter names.
    EXPECT_EQ(names.size(), 7);
    // The pattern accepts only whole groups of sixteen upper-case hex digits, so lower-case hex, a
    // plain name or a length that is not a multiple of sixteen all fail.
    for (const QString& name : names)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{16})+$")).match(name).hasMatch())
            << name.toStdString();
    // The same text that `encipher PWD` prints in DeployCipher, so the tool's cipher command and
    // the table agree.
    EXPECT_TRUE(names.contains(QStringLiteral("51A515405AA08D79"))); // PWD under the default key
}

// Two inserts that name neither id nor type show that the schema numbers rows from 1 and fills
// fld_type with 'A' by default.
TEST(DeployInit, SchemaGeneratesIdsDefaultsTypeAndIgnoresLoginCase) {
    TestInstallation install;
    install.exec(QStringLiteral("insert into tbl_systems_qmr (fld_description, fld_location) "
                                "values ('Payroll', '00')"));
    install.exec(QStringLiteral("insert into tbl_systems_qmr (fld_description, fld_location) "
                                "values ('Mail', '00')"));
    EXPECT_EQ(install.column(QStringLiteral("select fld_system_id from tbl_systems_qmr order by "
                                            "fld_system_id")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(install.column(QStringLiteral("select fld_type from tbl_systems_qmr")),
              (QStringList{QStringLiteral("A"), QStringLiteral("A")}));

    // The login is stored as "jsmith" but found with "JSMITH", so login comparison ignores case;
    // the same rule makes the second addUser a duplicate that throws db::Error.
    install.addUser(QStringLiteral("jsmith"), QStringLiteral("Smith"), QStringLiteral("John"));
    EXPECT_EQ(install.column(QStringLiteral("select fld_lastname from tbl_users_qmr where "
                                            "fld_loginid=?"),
                             {QStringLiteral("JSMITH")}),
              QStringList{QStringLiteral("Smith")});
    // The same login in another case is the same user.
    EXPECT_THROW(
        install.addUser(QStringLiteral("JSmith"), QStringLiteral("X"), QStringLiteral("Y")),
        db::Error);

    // System 2 is "Mail", the second insert above; the query on the view uses upper case for a
    // login assigned in lower case.
    install.assign(2, QStringLiteral("jdoe"));
    EXPECT_EQ(install.column(QStringLiteral("select fld_description from qry_systems_qmr where "
                                            "fld_loginid=?"),
                             {QStringLiteral("JDOE")}),
              QStringList{QStringLiteral("Mail")});
}

// A missing shell fails the test instead of skipping it, so this check cannot pass silently on a
// machine without sqlcipher.
TEST(DeployInit, FileOpensInTheSqlcipherShellOnlyWithTheKey) {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty())
        GTEST_FAIL()
            << "the sqlcipher shell is not installed (scripts/install-deps.sh installs it)";
    TestInstallation install;
    int code = 0;
    // With the default secret as the key, the shell counts the seven parameter rows written by
    // init.
    const QString keyed = sqlcipherShell(
        install.databasePath(),
        QStringLiteral("PRAGMA key='quartz7lynx';\nselect count(*) from tbl_params_qmr;\n"), &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(keyed.trimmed(), QStringLiteral("7")) << keyed.toStdString();

    const QString unkeyed = sqlcipherShell(
        install.databasePath(), QStringLiteral("select count(*) from tbl_params_qmr;\n"), &code);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(unkeyed.contains(QStringLiteral("not a database"))) << unkeyed.toStdString();
    // Output is split into lines so a "7" inside some longer error text does not count; only a
    // bare count line would show that data was read.
    EXPECT_FALSE(unkeyed.split(u'\n').contains(QStringLiteral("7"))) << unkeyed.toStdString();
}

// The default TestInstallation already holds a database whose admin password is "Secret1", as the
// last check shows.
TEST(DeployInit, RefusesAnExistingFileAndLeavesItUntouched) {
    TestInstallation install;
    // The SHA-256 of the whole file is taken before the second init, so any change at all to the
    // file makes the hashes differ.
    const QByteArray before = fileHash(install.databasePath());
    // The second init uses a different password, "other", so an overwrite would show up in the PWD
    // row as well as in the hash.
    const QString pw = writeFile(install.folder() + QStringLiteral("/pw"), "other\n");
    const auto r = runDeploy({QStringLiteral("init"), QStringLiteral("--folder"), install.folder(),
                              QStringLiteral("--admin-password-file"), pw});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("already exists"))) << r.err.toStdString();
    EXPECT_EQ(fileHash(install.databasePath()), before);
    EXPECT_EQ(install.parameter(QStringLiteral("PWD")).trimmed(), QStringLiteral("Secret1"));
}

// The second constructor argument is the shared secret, given to init as its secret option.
TEST(DeployInit, SecretOptionKeysTheFileAndTheCipher) {
    TestInstallation install(QStringLiteral("pw"), QStringLiteral("other-secret"));
    int code = 0;
    const QString out = sqlcipherShell(
        install.databasePath(),
        QStringLiteral("PRAGMA key='other-secret';\nselect count(*) from tbl_users_qmr;\n"), &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out.trimmed(), QStringLiteral("0")) << out.toStdString();
    // The default secret does not open it.
    const QString withDefault = sqlcipherShell(
        install.databasePath(),
        QStringLiteral("PRAGMA key='quartz7lynx';\nselect count(*) from tbl_users_qmr;\n"), &code);
    EXPECT_NE(code, 0) << withDefault.toStdString();
    EXPECT_TRUE(withDefault.contains(QStringLiteral("not a database")))
        << withDefault.toStdString();
    // The parameter still deciphers to "ACCESS", so the same secret also keys the cipher applied
    // to the parameter rows.
    EXPECT_EQ(install.parameter(QStringLiteral("BACK_END")).trimmed(), QStringLiteral("ACCESS"));
}

TEST(DeployInit, RefusesBadInputWithANonZeroExitAndNoFile) {
    QTemporaryDir dir;
    const QString pw = writeFile(dir.filePath(QStringLiteral("pw")), "secret\n");
    const QString blank = writeFile(dir.filePath(QStringLiteral("blank")), "   \n");
    const QString folder = dir.filePath(QStringLiteral("inst"));
    // The folder exists, so each case fails for its own reason and never for a missing folder,
    // except the case that names "nope" on purpose.
    QDir().mkpath(folder);
    const struct {
        const char* what;
        QStringList args;
        const char* message;
    } cases[] = {
        {"no command", {}, "no command"},
        {"unknown command", {QStringLiteral("create")}, "unknown command"},
        {"no folder",
         {QStringLiteral("init"), QStringLiteral("--admin-password-file"), pw},
         "--folder"},
        {"missing folder",
         {QStringLiteral("init"), QStringLiteral("--folder"), dir.filePath(QStringLiteral("nope")),
          QStringLiteral("--admin-password-file"), pw},
         "does not exist"},
        {"unknown option",
         {QStringLiteral("init"), QStringLiteral("--folder"), folder, QStringLiteral("--colour"),
          QStringLiteral("red")},
         "unknown option"},
        {"option without value",
         {QStringLiteral("init"), QStringLiteral("--folder")},
         "needs a value"},
        {"unreadable password file",
         {QStringLiteral("init"), QStringLiteral("--folder"), folder,
          QStringLiteral("--admin-password-file"), dir.filePath(QStringLiteral("none"))},
         "Cannot read the password file"},
        {"blank password",
         {QStringLiteral("init"), QStringLiteral("--folder"), folder,
          QStringLiteral("--admin-password-file"), blank},
         "at least one character"},
        {"no terminal for the prompt",
         {QStringLiteral("init"), QStringLiteral("--folder"), folder},
         "--admin-password-file"},
        {"sql without dialect", {QStringLiteral("sql")}, "--dialect"},
        {"sql with unknown dialect",
         {QStringLiteral("sql"), QStringLiteral("--dialect"), QStringLiteral("oracle")},
         "--dialect"},
        {"encipher without text", {QStringLiteral("encipher")}, "exactly one"},
        {"decipher with two words",
         {QStringLiteral("decipher"), QStringLiteral("AB"), QStringLiteral("CD")},
         "exactly one"},
    };
    // Each case must exit non-zero, say its expected words on standard error, and leave no native
    // database file in the folder.
    for (const auto& c : cases) {
        const auto r = runDeploy(c.args);
        EXPECT_NE(r.exitCode, 0) << c.what;
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.message)))
            << c.what << ": " << r.err.toStdString();
        // Only the database file is checked inside the loop; the check after the loop also catches
        // hidden or temporary files.
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(storage::kNativeFileName))) << c.what;
    }
    // Nothing half-made is left behind in the folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The PostgreSQL script uses citext for every login column, so logins ignore case there too, and
// it leaves out tbl_params_qmr.
TEST(DeploySql, PrintsTheTablesForOtherDatabases) {
    const auto pg = runDeploy(
        {QStringLiteral("sql"), QStringLiteral("--dialect"), QStringLiteral("postgresql")});
    ASSERT_EQ(pg.exitCode, 0) << pg.err.toStdString();
    for (const char* piece :
         {"CREATE EXTENSION IF NOT EXISTS citext", "fld_loginid citext", "fld_loginid_count citext",
          "fld_user citext", "GENERATED BY DEFAULT AS IDENTITY", "CREATE VIEW qry_systems_qmr"})
        EXPECT_TRUE(pg.out.contains(QString::fromLatin1(piece))) << piece;
    EXPECT_FALSE(pg.out.contains(QStringLiteral("tbl_params_qmr")));

    // The option is also accepted in the joined "--dialect=value" form.
    const auto lite = runDeploy({QStringLiteral("sql"), QStringLiteral("--dialect=sqlite")});
    ASSERT_EQ(lite.exitCode, 0);
    // In SQLite, COLLATE NOCASE gives the login columns the same case rule as citext in
    // PostgreSQL.
    EXPECT_TRUE(
        lite.out.contains(QStringLiteral("fld_loginid_count TEXT NOT NULL COLLATE NOCASE")));
    EXPECT_TRUE(lite.out.contains(QStringLiteral("AUTOINCREMENT")));
}

// Each case checks the exit code and the exact standard output, including the newline at its end.
TEST(DeployCipher, EnciphersAndDeciphersOneLine) {
    const struct {
        QStringList args;
        QString out;
    } cases[] = {
        {{QStringLiteral("encipher"), QStringLiteral("PWD")}, QStringLiteral("51A515405AA08D79\n")},
        {{QStringLiteral("encipher"), QStringLiteral("Café Müller")},
         QStringLiteral("9221263BCDC8D3D2B36262A518E199FB\n")},
        {{QStringLiteral("decipher"), QStringLiteral("03821A7EFB76EAE3071B573EE04D0E10")},
         QStringLiteral("abcdefg     \n")},
        {{QStringLiteral("decipher"), QStringLiteral("9221263bcdc8d3d2b36262a518e199fb")},
         QStringLiteral("Café Müller \n")},
        {{QStringLiteral("encipher"), QStringLiteral("--secret"),
          QStringLiteral("00998877665544332211"), QStringLiteral("NIST key")},
         QStringLiteral("A2033E290E35012542EEDE1EE1E4AFD6\n")},
        {{QStringLiteral("encipher"), QStringLiteral("--secret="), QStringLiteral("empty key")},
         QStringLiteral("6DEBD3C84FF3CC7C1B17E5712E988B87\n")},
        {{QStringLiteral("encipher"), QStringLiteral("--"), QStringLiteral("--odd")},
         cipher::EncipherText(QStringLiteral("--odd"), QStringLiteral("quartz7lynx")) + u'\n'},
    };
    for (const auto& c : cases) {
        const auto r = runDeploy(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.join(u' ').toStdString() << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(u' ').toStdString();
    }
}

// The tool is copied next to an ini file that sets the same secret as the "--secret" case above,
// so the identical output shows that the ini beside the executable was read.
TEST(DeployCipher, UsesTheSecretOfTheSettingsFileBesideTheTool) {
    // A copy of the tool in a folder of its own, with its own quillmere.ini.
    QTemporaryDir dir;
    const QString tool = dir.filePath(QStringLiteral("quillmere-deploy"));
    ASSERT_TRUE(
        QFile::copy(QDir(qmtest::toolsDir()).filePath(QStringLiteral("quillmere-deploy")), tool));
    writeFile(dir.filePath(QStringLiteral("quillmere.ini")),
              "[General]\nSharedSecret = 00998877665544332211\n");
    QProcess process;
    process.start(tool, {QStringLiteral("encipher"), QStringLiteral("NIST key")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
              QStringLiteral("A2033E290E35012542EEDE1EE1E4AFD6\n"));
}
