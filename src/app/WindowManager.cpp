// WindowManager: loading, showing and unloading the windows.
#include "app/WindowManager.h"

#include "about/frmAbout.h"
#include "admin/frmChangePassword.h"
#include "admin/frmLists.h"
#include "admin/frmLogin.h"
#include "admin/frmMDIMain.h"
#include "launcher/frmMain.h"

#include <QApplication>
#include <QWindow>

namespace app {

namespace {

// A prompt belongs to the window it was opened from: marked as that window's
// transient it gets no task-bar button of its own and stays above it. Only
// the platform windows are tied, so either may still go first.
void keepOffTaskBar(QWidget& dialog) {
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr || owner == &dialog || owner->windowHandle() == nullptr)
        return;
    dialog.winId(); // gives the dialog its platform window
    if (QWindow* window = dialog.windowHandle())
        window->setTransientParent(owner->windowHandle());
}

} // namespace

WindowManager::WindowManager(storage::RunState& state, platform::Prompts& prompts,
                             platform::Shell& shell, platform::Registry registry, QObject* parent)
    : QObject(parent), ctx_{state, prompts, shell, *this}, registry_(std::move(registry)) {
    // The administration window's children. The data source dialogs do not
    // exist yet: their factories stay empty and their menu entries do nothing.
    children_.console = [this]() -> QWidget* { return new admin::frmLists(ctx_); };
}

WindowManager::~WindowManager() {
    // Nothing of the windows runs any more: everything goes at once.
    std::vector<QPointer<QWidget>> windows = std::move(retired_);
    windows.emplace_back(launcher_.data());
    windows.emplace_back(administration_.data());
    launcher_ = nullptr;
    administration_ = nullptr;
    for (const QPointer<QWidget>& window : windows)
        delete window.data();
}

launcher::frmMain* WindowManager::launcher() const {
    return launcher_.data();
}

admin::frmMDIMain* WindowManager::administration() const {
    return administration_.data();
}

void WindowManager::showLauncher() {
    if (launcher_) {
        launcher_->show();
        launcher_->raise();
        launcher_->activateWindow();
        return;
    }
    auto* window = new launcher::frmMain(ctx_);
    launcher_ = window;
    connect(window, &launcher::frmMain::unloaded, this,
            [this, window] { launcherUnloaded(window); });
    // Showing the launcher runs its list load to the end first, the
    // first-run sequence and its modal windows included.
    ++busy_;
    try {
        window->listLoad();
    } catch (...) {
    }
    --busy_;
    // A login inside the load may have unloaded it: then it is not shown.
    if (launcher_ == window)
        window->show();
    releaseRetired();
}

void WindowManager::unloadLauncher() {
    if (launcher_)
        launcher_->close(); // its close rule runs; unloaded() follows
}

void WindowManager::launcherUnloaded(launcher::frmMain* window) {
    if (launcher_ == window)
        launcher_ = nullptr;
    retire(window);
}

admin::frmMDIMain* WindowManager::loadAdministration() {
    if (!administration_) {
        administration_ = new admin::frmMDIMain(ctx_, children_);
    }
    return administration_.data();
}

void WindowManager::setAdministrationCaption(const QString& caption) {
    loadAdministration()->setWindowTitle(caption);
}

bool WindowManager::administrationLoaded() const {
    return !administration_.isNull();
}

bool WindowManager::administrationVisible() const {
    return administration_ && administration_->isVisible();
}

void WindowManager::showAdministration() {
    admin::frmMDIMain* window = loadAdministration();
    window->show();
    window->showConsole();
    window->raise();
    window->activateWindow();
}

void WindowManager::hideAdministration() {
    if (administration_)
        administration_->hide();
}

void WindowManager::unloadAdministration() {
    QPointer<admin::frmMDIMain> window = administration_;
    if (!window)
        return;
    administration_ = nullptr;
    // Its own close unloads every other window; when it is already closing
    // (this call comes from there), close() returns at once.
    window->close();
    retire(window.data());
}

template <typename Dialog, typename... Args> void WindowManager::runModal(Args&... args) {
    ++busy_;
    try {
        Dialog dialog(ctx_, args...);
        keepOffTaskBar(dialog);
        dialog.exec();
    } catch (...) {
        // A dialog that fails to come up shows nothing; its caller goes on.
    }
    --busy_;
    releaseRetired();
}

void WindowManager::runLogin() {
    runModal<admin::frmLogin>();
}

void WindowManager::runChangePassword() {
    runModal<admin::frmChangePassword>();
}

void WindowManager::runAbout() {
    runModal<about::frmAbout>(registry_);
}

void WindowManager::retire(QWidget* window) {
    if (window == nullptr)
        return;
    for (const QPointer<QWidget>& held : retired_) {
        if (held == window)
            return;
    }
    retired_.emplace_back(window);
    releaseRetired();
}

void WindowManager::releaseRetired() {
    if (busy_ > 0)
        return;
    // deleteLater: the event being handled now (a click, a close) may still
    // belong to one of them.
    std::vector<QPointer<QWidget>> windows = std::move(retired_);
    retired_.clear();
    for (const QPointer<QWidget>& window : windows) {
        if (window)
            window->deleteLater();
    }
}

} // namespace app
