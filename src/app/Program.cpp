// EarlyStart and RunQuillmere: the objects that live for the whole process, in order.
#include "app/Program.h"

#include "app/WindowManager.h"
#include "platform/CurrentUser.h"
#include "platform/QtPrompts.h"
#include "platform/Shell.h"
#include "storage/Schema.h"
#include "storage/Settings.h"
#include "storage/startup/frmSplash.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace app {

QString ProgramFolder() {
    // What QCoreApplication::applicationDirPath() reads on Linux, without
    // needing the application object.
    const QFileInfo executable(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return QDir::toNativeSeparators(executable.absolutePath());
}

EarlyStart::EarlyStart(const QString& folder, const QString& iniPath, const QString& lockFolder)
    : programFolder(folder), state(storage::Settings::load(iniPath)),
      lock(platform::CurrentUserName(state), lockFolder) {
    // The splash asks again (the answer stays the same) and refuses there.
    if (lock.tryLock())
        warmUp.emplace(storage::BuildNativeConnString(programFolder, state.Config.SharedSecret));
}

int RunQuillmere(EarlyStart& early) {
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/quillmere.svg")));
    // Menus stay in their windows: no desktop-wide menu bar export, whose
    // look-up on the session bus would also slow the first window down.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    platform::QtPrompts prompts;
    platform::DesktopShell shell(early.state.Code);
    WindowManager windows(early.state, prompts, shell);

    startup::frmSplash splash(windows.context(), early.lock, early.programFolder);
    if (!splash.load())
        return 0;
    splash.show();
    // The process ends when its last window has closed.
    return QApplication::exec();
}

} // namespace app
