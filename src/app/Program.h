// The program from its first window to its last: run state, prompts, shell,
// instance lock, windows and the splash, then the event loop. main() and the
// start-up benchmark both run it.
#pragma once

#include <QString>

namespace app {

// Runs Quillmere in the QApplication that exists: the settings from iniPath,
// the native database in programFolder. Returns the process's exit code
// (0 also when another instance was running).
int RunQuillmere(const QString& programFolder, const QString& iniPath);

} // namespace app
