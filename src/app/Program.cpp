// RunQuillmere: the objects that live for the whole process, in order.
#include "app/Program.h"

#include "app/WindowManager.h"
#include "platform/CurrentUser.h"
#include "platform/InstanceLock.h"
#include "platform/QtPrompts.h"
#include "platform/Shell.h"
#include "storage/RunState.h"
#include "storage/Settings.h"
#include "storage/startup/frmSplash.h"

#include <QApplication>
#include <QIcon>

namespace app {

int RunQuillmere(const QString& programFolder, const QString& iniPath) {
    QApplication::setApplicationName(QStringLiteral("Quillmere"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/quillmere.svg")));
    // Menus stay in their windows: no desktop-wide menu bar export, whose
    // look-up on the session bus would also slow the first window down.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    storage::RunState state(storage::Settings::load(iniPath));
    platform::QtPrompts prompts;
    platform::DesktopShell shell(state.Code);
    // One instance per signed-on user.
    platform::InstanceLock lock(platform::CurrentUserName(state));
    WindowManager windows(state, prompts, shell);

    startup::frmSplash splash(windows.context(), lock, programFolder);
    if (!splash.load())
        return 0;
    splash.show();
    // The process ends when its last window has closed.
    return QApplication::exec();
}

} // namespace app
