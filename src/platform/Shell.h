// Opening anything the way the desktop would: a program is started, every
// other file, folder or address goes to the program registered for it.
// Windows receive a Shell&, so tests can record what would be opened.
#pragma once

#include "cipher/CodePage.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

class Shell {
public:
    virtual ~Shell() = default;
    // Opens target (a path, a folder, a web address). Reports nothing, ever.
    virtual void open(const QString& target) = 0;
};

// What opening a target amounts to.
struct ShellLaunch {
    enum class Kind { Nothing, StartProgram, OpenUrl };
    Kind kind = Kind::Nothing;
    QString program;       // StartProgram: the executable file
    QString workingFolder; // StartProgram: the folder it starts in
    QUrl url;              // OpenUrl: the address or the local file as a URL
};

// Decides how target is opened, a relative path being taken from
// workingFolder: an existing executable file is started; an existing file or
// folder, a web address with a scheme, or anything else is handed to the
// desktop's opener; a bare command name found on the search path is started.
ShellLaunch ShellLaunchFor(const QString& target, const QString& workingFolder);

class DesktopShell : public Shell {
public:
    // The two ways of opening; each returns whether it got going (unused).
    struct Launchers {
        std::function<bool(const QString& program, const QString& workingFolder)> startProgram;
        std::function<bool(const QUrl& url)> openUrl;
    };
    // QProcess::startDetached and QDesktopServices::openUrl.
    static Launchers systemLaunchers();

    explicit DesktopShell(cipher::CodePage codePage, Launchers launchers = systemLaunchers());

    // The target passes through the code page first, so it reaches the
    // opener as the code page can carry it. Programs start in the user's home
    // folder. Failures are silent.
    void open(const QString& target) override;

    // target as the code page carries it: each character it cannot hold
    // becomes a similar one or '?'.
    QString throughCodePage(const QString& target) const;

private:
    cipher::CodePage codePage_;
    Launchers launchers_;
};

} // namespace platform
