/*
 * Obtains the administrator password, either from the first line of a file or by asking twice on
 * the controlling terminal with echo off. Both readers return std::nullopt and fill error on
 * failure, leaving it to the caller to print.
 */
#include "deploy/PasswordInput.h"

#include <QFile>

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace deploy {

std::optional<QString> readPasswordFile(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error =
            QStringLiteral("Cannot read the password file '%1': %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Only the first line counts; trailing CR and LF are stripped, so "pw" followed by CR LF gives
    // "pw", and an empty file gives an empty password.
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

namespace {

// Echo is off while reading and the saved settings are restored afterwards. A newline is printed
// because the Enter key was not echoed. EOF with nothing typed gives nullopt; text typed before
// EOF is returned.
std::optional<std::string> readLineNoEcho(FILE* tty, const char* prompt) {
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    const int fd = fileno(tty);
    termios saved{};
    tcgetattr(fd, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(fd, TCSAFLUSH, &quiet);
    std::string line;
    int c = 0;
    while ((c = std::fgetc(tty)) != EOF && c != '\n')
        line.push_back(static_cast<char>(c));
    tcsetattr(fd, TCSAFLUSH, &saved);
    std::fputs("\n", stderr);
    if (c == EOF && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

std::optional<QString> promptPassword(QString& error) {
    // Opens the terminal itself rather than stdin, so piped input is never read as the password; a
    // process without a controlling terminal fails here.
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty || !isatty(fileno(tty))) {
        if (tty)
            std::fclose(tty);
        error = QStringLiteral("No terminal to ask for the administrator password: give it with "
                               "--admin-password-file FILE.");
        return std::nullopt;
    }
    const auto first = readLineNoEcho(tty, "Administrator password: ");
    // The second prompt appears only when the first one returned something.
    const auto second =
        first ? readLineNoEcho(tty, "Administrator password again: ") : std::nullopt;
    std::fclose(tty);
    if (!first || !second) {
        error = QStringLiteral("No administrator password was given.");
        return std::nullopt;
    }
    if (*first != *second) {
        error = QStringLiteral("The two password entries do not match.");
        return std::nullopt;
    }
    return QString::fromUtf8(first->c_str());
}

} // namespace deploy
