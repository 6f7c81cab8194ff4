// Finding and starting the operating system's System Information program
// through two registry values: the program's own path, or else the folder
// that holds MSINFO32.EXE.
#pragma once

#include <QString>
#include <functional>

namespace platform {
class Registry;
}

namespace about {

// Starts program in a normal window with the focus; false when it could not.
using ProgramStarter = std::function<bool(const QString& program)>;

// QProcess::startDetached, without arguments.
ProgramStarter detachedStarter();

// The program System Information is started from, or the empty text. The
// value PATH of "SOFTWARE\Microsoft\Shared Tools\MSINFO" wins and is taken as
// it is; only without it is the value MSINFO of "SOFTWARE\Microsoft\Shared
// Tools Location" read, a folder in which MSINFO32.EXE must exist. The file
// name is the one the registry describes; it is joined to the folder with the
// platform's separator.
QString SystemInformationProgram(const platform::Registry& registry);

// Finds and starts the program; false when none was found or it would not start.
bool StartSystemInformation(const platform::Registry& registry, const ProgramStarter& start);

} // namespace about
