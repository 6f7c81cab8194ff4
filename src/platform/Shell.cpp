// The desktop shell: the launch decision and the two launch mechanisms.
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

// A web address (or mailto:, file: and the like): a scheme of at least two
// letters, so that a drive letter such as "C:" is not taken for one. Read
// tolerantly, as a browser would: a blank in an address becomes %20.
bool isAddress(const QString& target) {
    const QUrl url(target, QUrl::TolerantMode);
    return url.isValid() && url.scheme().size() > 1 && !target.startsWith(u'/');
}

// A program the system can start: executable, and a binary or a script with
// an interpreter line. Files on network shares and removable drives often
// carry the execute bit whatever they are, so the bit alone would "start"
// every document there.
bool isProgram(const QFileInfo& info) {
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArrayLiteral("\x7f"
                                     "ELF") ||
           head.startsWith("#!");
}

} // namespace

ShellLaunch ShellLaunchFor(const QString& target, const QString& workingFolder) {
    ShellLaunch launch;
    if (target.isEmpty())
        return launch;
    const QString path = QDir(workingFolder).absoluteFilePath(target);
    const QFileInfo info(path);
    if (info.exists()) {
        if (isProgram(info)) {
            launch.kind = ShellLaunch::Kind::StartProgram;
            launch.program = info.absoluteFilePath();
            launch.workingFolder = workingFolder;
        } else {
            launch.kind = ShellLaunch::Kind::OpenUrl;
            launch.url = QUrl::fromLocalFile(info.absoluteFilePath());
        }
        return launch;
    }
    if (isAddress(target)) {
        launch.kind = ShellLaunch::Kind::OpenUrl;
        launch.url = QUrl(target, QUrl::TolerantMode);
        return launch;
    }
    if (!target.contains(u'/')) {
        const QString found = QStandardPaths::findExecutable(target);
        if (!found.isEmpty()) {
            launch.kind = ShellLaunch::Kind::StartProgram;
            launch.program = found;
            launch.workingFolder = workingFolder;
            return launch;
        }
    }
    // Nothing there: the opener gets it anyway and fails on its own, quietly.
    launch.kind = ShellLaunch::Kind::OpenUrl;
    launch.url = QUrl::fromLocalFile(path);
    return launch;
}

DesktopShell::Launchers DesktopShell::systemLaunchers() {
    return {[](const QString& program, const QString& workingFolder) {
                return QProcess::startDetached(program, {}, workingFolder);
            },
            [](const QUrl& url) { return QDesktopServices::openUrl(url); }};
}

DesktopShell::DesktopShell(cipher::CodePage codePage, Launchers launchers)
    : codePage_(std::move(codePage)), launchers_(std::move(launchers)) {}

QString DesktopShell::throughCodePage(const QString& target) const {
    return codePage_.fromBytes(codePage_.toBytes(target));
}

void DesktopShell::open(const QString& target) {
    try {
        const ShellLaunch launch = ShellLaunchFor(throughCodePage(target), QDir::homePath());
        switch (launch.kind) {
        case ShellLaunch::Kind::StartProgram:
            if (launchers_.startProgram)
                launchers_.startProgram(launch.program, launch.workingFolder);
            break;
        case ShellLaunch::Kind::OpenUrl:
            if (launchers_.openUrl)
                launchers_.openUrl(launch.url);
            break;
        case ShellLaunch::Kind::Nothing:
            break;
        }
    } catch (...) {
        // Opening never reports a failure: the caller simply sees no result.
    }
}

} // namespace platform
