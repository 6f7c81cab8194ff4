// The application's windows and how they reach each other: it owns the
// launcher and the administration window, runs the modal dialogs, and keeps
// a window alive while its own code is still running.
#pragma once

#include "admin/ChildFactories.h"
#include "platform/Registry.h"
#include "storage/startup/AppContext.h"
#include "storage/startup/AppWindows.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace launcher {
class frmMain;
}
namespace admin {
class frmMDIMain;
}

namespace app {

class WindowManager : public QObject, public startup::AppWindows {
    Q_OBJECT

public:
    WindowManager(storage::RunState& state, platform::Prompts& prompts, platform::Shell& shell,
                  platform::Registry registry = platform::Registry(), QObject* parent = nullptr);
    ~WindowManager() override;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // What every window is given; its windows member is this manager.
    startup::AppContext& context() { return ctx_; }

    // The child windows of the administration window (console, data source
    // dialogs); used by administration windows loaded from now on.
    void setChildFactories(admin::ChildFactories factories) { children_ = std::move(factories); }

    // The loaded windows, or null.
    launcher::frmMain* launcher() const;
    admin::frmMDIMain* administration() const;

    void showLauncher() override;
    void unloadLauncher() override;

    void setAdministrationCaption(const QString& caption) override;
    bool administrationLoaded() const override;
    bool administrationVisible() const override;
    void showAdministration() override;
    void hideAdministration() override;
    void unloadAdministration() override;

    void runLogin() override;
    void runChangePassword() override;
    void runAbout() override;

private:
    // Loads the administration window, hidden, when it is not loaded.
    admin::frmMDIMain* loadAdministration();
    void launcherUnloaded(launcher::frmMain* window);
    // An unloaded window is deleted once no code of the program's windows is
    // running below the current call (a login from inside the launcher's own
    // load unloads the launcher while its load is still on the stack).
    void retire(QWidget* window);
    void releaseRetired();
    template <typename Dialog, typename... Args> void runModal(Args&... args);

    startup::AppContext ctx_;
    platform::Registry registry_;
    admin::ChildFactories children_;
    QPointer<launcher::frmMain> launcher_;
    QPointer<admin::frmMDIMain> administration_;
    std::vector<QPointer<QWidget>> retired_;
    int busy_ = 0; // launcher loads and modal dialogs in progress
};

} // namespace app
