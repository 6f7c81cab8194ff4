/*
 * Implements the deployment command line. run() dispatches on the first word to init, sql,
 * encipher, decipher or help. Each command parses the remaining words with parse() against its own
 * list of option names. Results go to stdout and errors to stderr; every error path goes through
 * fail() and returns exit code 2, and success returns 0. init and the cipher commands take the
 * shared secret and code page from the settings file in the tool's folder, and a --secret option
 * overrides the secret.
 */
#include "deploy/DeployCommands.h"

#include "cipher/StringCipher.h"
#include "deploy/PasswordInput.h"
#include "storage/Installation.h"
#include "storage/Schema.h"
#include "storage/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <cstdio>
#include <optional>

namespace deploy {

namespace {

const char* const kUsage =
    "Usage:\n"
    "  quillmere-deploy init --folder DIR [--admin-password-file FILE] [--company NAME] "
    "[--secret S]\n"
    "  quillmere-deploy sql --dialect postgresql|sqlite\n"
    "  quillmere-deploy encipher [--secret S] TEXT\n"
    "  quillmere-deploy decipher [--secret S] HEX\n";

// Writes UTF-8 bytes and flushes at once, so each piece of output reaches a pipe immediately.
void out(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

// Every error is prefixed with the program name and ends in a newline. The usage text follows only
// when asked, for errors in how the command line was written; the result is always 2.
int fail(const QString& message, bool showUsage = false) {
    const QByteArray bytes = (QStringLiteral("quillmere-deploy: ") + message + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    if (showUsage)
        std::fputs(kUsage, stderr);
    return 2;
}

// Options (--name VALUE or --name=VALUE) and positional words of a command.
struct ParsedArgs {
    QMap<QString, QString> options;
    QStringList positional;
    QString error;
};

// Example: --folder /x --secret=a=b word gives folder "/x", secret "a=b" and the positional word
// "word". After "--", every word is positional. A value taken from the next word is used as is,
// even if it starts with "--". Parsing stops at the first error.
ParsedArgs parse(const QStringList& words, const QStringList& known) {
    ParsedArgs parsed;
    bool onlyPositional = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (onlyPositional || !word.startsWith(QStringLiteral("--"))) {
            parsed.positional << word;
            continue;
        }
        if (word == u"--") {
            onlyPositional = true;
            continue;
        }
        QString name = word.mid(2);
        QString value;
        // Only the first '=' splits, so a value may itself contain '='.
        const qsizetype eq = name.indexOf(u'=');
        if (eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        } else if (i + 1 < words.size()) {
            value = words[++i];
        } else {
            parsed.error = QStringLiteral("--%1 needs a value.").arg(name);
            return parsed;
        }
        if (!known.contains(name)) {
            parsed.error = QStringLiteral("unknown option --%1.").arg(name);
            return parsed;
        }
        // A repeated option is an error rather than the last one winning.
        if (parsed.options.contains(name)) {
            parsed.error = QStringLiteral("--%1 is given twice.").arg(name);
            return parsed;
        }
        parsed.options.insert(name, value);
    }
    return parsed;
}

storage::Settings settingsBeside(const QString& toolFolder) {
    return storage::Settings::load(storage::Settings::iniPathIn(toolFolder));
}

int init(const QStringList& words, const QString& toolFolder) {
    const ParsedArgs args =
        parse(words, {QStringLiteral("folder"), QStringLiteral("admin-password-file"),
                      QStringLiteral("company"), QStringLiteral("secret")});
    if (!args.error.isEmpty())
        return fail(args.error, true);
    if (!args.positional.isEmpty())
        return fail(QStringLiteral("unexpected argument '%1'.").arg(args.positional.first()), true);
    if (!args.options.contains(QStringLiteral("folder")))
        return fail(QStringLiteral("init needs --folder DIR."), true);

    const storage::Settings settings = settingsBeside(toolFolder);
    storage::InstallationOptions options;
    // Uses --secret when it is present, even when its value is empty; otherwise the secret from
    // the settings file.
    options.sharedSecret = args.options.value(QStringLiteral("secret"), settings.SharedSecret);
    options.codePage = settings.CodePage;
    // The company is set only when given; otherwise the options keep their own default.
    if (args.options.contains(QStringLiteral("company")))
        options.company = args.options.value(QStringLiteral("company"));

    // The folder is used as given, so a relative path resolves against the current directory.
    const QString folder = args.options.value(QStringLiteral("folder"));
    // Refuse early, before asking for a password.
    if (QFileInfo::exists(QDir(folder).filePath(storage::kNativeFileName)))
        return fail(QStringLiteral("'%1' already exists; an installation is never overwritten.")
                        .arg(QDir(folder).filePath(storage::kNativeFileName)));

    QString error;
    std::optional<QString> password;
    if (args.options.contains(QStringLiteral("admin-password-file")))
        password =
            readPasswordFile(args.options.value(QStringLiteral("admin-password-file")), error);
    else
        password = promptPassword(error);
    // error was filled by whichever reader failed.
    if (!password)
        return fail(error);
    options.adminPassword = *password;

    // Only InstallationError is caught. The printed path is the one CreateInstallation returns.
    try {
        const QString created = storage::CreateInstallation(folder, options);
        out(QStringLiteral("Created %1\n").arg(created));
        return 0;
    } catch (const storage::InstallationError& e) {
        return fail(QString::fromUtf8(e.what()));
    }
}

int sql(const QStringList& words) {
    const ParsedArgs args = parse(words, {QStringLiteral("dialect")});
    if (!args.error.isEmpty())
        return fail(args.error, true);
    if (!args.positional.isEmpty())
        return fail(QStringLiteral("unexpected argument '%1'.").arg(args.positional.first()), true);
    // The dialect is compared without regard to case. A missing --dialect gives an empty string
    // and falls through to the error.
    const QString dialect = args.options.value(QStringLiteral("dialect")).toLower();
    if (dialect == u"postgresql")
        out(storage::SchemaScript(storage::Dialect::PostgreSql));
    else if (dialect == u"sqlite")
        out(storage::SchemaScript(storage::Dialect::Sqlite));
    else
        return fail(QStringLiteral("sql needs --dialect postgresql or --dialect sqlite."), true);
    return 0;
}

int cipherCommand(const QString& command, const QStringList& words, const QString& toolFolder) {
    const ParsedArgs args = parse(words, {QStringLiteral("secret")});
    if (!args.error.isEmpty())
        return fail(args.error, true);
    // Needs exactly one word; "decipher a b" fails with "decipher takes exactly one HEX."
    if (args.positional.size() != 1)
        return fail(QStringLiteral("%1 takes exactly one %2.")
                        .arg(command, command == u"encipher" ? u"TEXT" : u"HEX"),
                    true);
    const storage::Settings settings = settingsBeside(toolFolder);
    const QString secret = args.options.value(QStringLiteral("secret"), settings.SharedSecret);
    // The code page always comes from the settings file; only the secret can be overridden.
    const cipher::CodePage codePage(settings.CodePage);
    const QString input = args.positional.first();
    const QString result = command == u"encipher" ? cipher::EncipherText(input, secret, codePage)
                                                  : cipher::DecipherText(input, secret, codePage);
    out(result + u'\n');
    return 0;
}

} // namespace

// The first word picks the command and the rest is passed on. Help has three spellings and prints
// the usage to stdout with 0, while errors print it to stderr.
int run(const QStringList& arguments, const QString& toolFolder) {
    if (arguments.isEmpty())
        return fail(QStringLiteral("no command given."), true);
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == u"init")
        return init(rest, toolFolder);
    if (command == u"sql")
        return sql(rest);
    if (command == u"encipher" || command == u"decipher")
        return cipherCommand(command, rest, toolFolder);
    if (command == u"--help" || command == u"-h" || command == u"help") {
        out(QString::fromLatin1(kUsage));
        return 0;
    }
    return fail(QStringLiteral("unknown command '%1'.").arg(command), true);
}

} // namespace deploy
