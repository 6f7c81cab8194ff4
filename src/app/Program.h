// The program from its first step to its last window: what is set up before
// the application object exists, then the prompts, shell, windows and the
// splash, then the event loop. main() and the start-up benchmark both run it.
#pragma once

#include "platform/InstanceLock.h"
#include "storage/RunState.h"
#include "storage/db/NativeProvider.h"

#include <QString>
#include <optional>

namespace app {

// The folder of the running executable, known before the application object
// exists.
QString ProgramFolder();

// What needs no application object: the run state with the settings from
// iniPath, the instance check for the signed-on user and, once that check has
// passed, the warm-up of the native database's key, which then runs while Qt
// connects to the display. A refused instance reads nothing.
struct EarlyStart {
    EarlyStart(const QString& programFolder, const QString& iniPath,
               const QString& lockFolder = platform::InstanceLock::defaultFolder());

    QString programFolder;
    storage::RunState state;
    platform::InstanceLock lock;
    std::optional<db::native::WarmUp> warmUp;
};

// Runs Quillmere in the QApplication that exists now, made after early.
// Returns the process's exit code (0 also when another instance was running).
int RunQuillmere(EarlyStart& early);

} // namespace app
