// The application's window manager with the real launcher: it loads the
// launcher before showing it, does not show one unloaded during its own load,
// reuses a loaded one, and closes the hidden administration window with it.
#include "app/WindowManager.h"
#include "LauncherHarness.h"
#include "admin/frmMDIMain.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace launchertest {
namespace {

class WindowManagerTest : public LauncherTest {
protected:
    // The console inside the administration window reads the users from the
    // installation's own tables, as a new installation is set up.
    WindowManagerTest() { state.UserSourceKind = QStringLiteral("ACCESS"); }
    ~WindowManagerTest() override {
        manager.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<app::WindowManager> manager =
        std::make_unique<app::WindowManager>(state, prompts, shell);
};

TEST_F(WindowManagerTest, ShowingTheLauncherLoadsItFirstAndOnlyOnce) {
    addAssigned(QStringLiteral("Payroll"), QStringLiteral("/opt/payroll"));
    manager->showLauncher();
    QPointer<launcher::frmMain> shown = manager->launcher();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->entryCount(), 1);
    // The load set the administration window's caption, which loaded it hidden.
    ASSERT_NE(manager->administration(), nullptr);
    EXPECT_EQ(manager->administration()->windowTitle(), QStringLiteral("Acme  - Systems"));
    EXPECT_FALSE(manager->administrationVisible());

    addAssigned(QStringLiteral("Billing"), QStringLiteral("/opt/billing"));
    manager->showLauncher(); // already loaded: shown as it is, not loaded again
    EXPECT_EQ(manager->launcher(), shown.data());
    EXPECT_EQ(shown->entryCount(), 1);
}

TEST_F(WindowManagerTest, ALauncherUnloadedDuringItsOwnLoadIsNeverShown) {
    // The first start's login succeeds from inside the load.
    state.QuitFlag = QStringLiteral("NO");
    prompts.expectMessage(
        QStringLiteral("The First Step is to enter your administrative password."),
        platform::Buttons::Ok, platform::Icon::Information,
        QStringLiteral("Change Admin Password"));
    prompts.expectMessage(QStringLiteral("Now lets add some programs."), platform::Buttons::Ok,
                          platform::Icon::Information, QStringLiteral("Add Programs"));
    // The password dialog is cancelled; the login gets the right password.
    bool sawLoginFlow = false;
    QObject probe;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &probe, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        if (modal->objectName() == QStringLiteral("frmLogin")) {
            sawLoginFlow = true;
            modal->findChild<QLineEdit*>(QStringLiteral("txtPassword"))
                ->setText(QStringLiteral("Secret1"));
            modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        } else {
            modal->close();
        }
    });
    state.AdminPassword = QStringLiteral("Secret1");
    poll.start();
    manager->showLauncher();
    poll.stop();
    prompts.expectDone();
    EXPECT_TRUE(sawLoginFlow);
    EXPECT_EQ(manager->launcher(), nullptr);
    EXPECT_TRUE(manager->administrationVisible());
    // Nothing of the unloaded launcher is left on screen.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<launcher::frmMain*>(top) != nullptr) {
            EXPECT_FALSE(top->isVisible());
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<launcher::frmMain*>(top), nullptr);
}

TEST_F(WindowManagerTest, ClosingTheLauncherClosesTheHiddenAdministrationWindowToo) {
    addAssigned(QStringLiteral("Payroll"), QStringLiteral("/opt/payroll"));
    manager->showLauncher();
    QPointer<admin::frmMDIMain> administration = manager->administration();
    ASSERT_NE(administration, nullptr);
    QPointer<launcher::frmMain> shown = manager->launcher();
    shown->close();
    EXPECT_EQ(manager->launcher(), nullptr);
    EXPECT_FALSE(manager->administrationLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(administration.isNull());

    // Shown again, the launcher is a new one that reads its list anew.
    addAssigned(QStringLiteral("Billing"), QStringLiteral("/opt/billing"));
    manager->showLauncher();
    ASSERT_NE(manager->launcher(), nullptr);
    EXPECT_EQ(manager->launcher()->entryCount(), 2);
}

// A prompt opened from the launcher belongs to it: no task-bar button of its
// own, kept above the launcher.
TEST_F(WindowManagerTest, APromptBelongsToTheWindowItWasOpenedFrom) {
    manager->showLauncher();
    QPointer<launcher::frmMain> shown = manager->launcher();
    ASSERT_NE(shown, nullptr);
    shown->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), shown.data());
    QWindow* owner = nullptr;
    QString prompt;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        prompt = modal->objectName();
        if (modal->windowHandle() != nullptr)
            owner = modal->windowHandle()->transientParent();
        modal->close();
    });
    manager->runLogin();
    EXPECT_EQ(prompt, QStringLiteral("frmLogin"));
    EXPECT_EQ(owner, shown->windowHandle());
}

TEST_F(WindowManagerTest, AVisibleAdministrationWindowOutlivesTheLauncher) {
    addAssigned(QStringLiteral("Payroll"), QStringLiteral("/opt/payroll"));
    manager->showLauncher();
    manager->showAdministration();
    manager->unloadLauncher();
    EXPECT_EQ(manager->launcher(), nullptr);
    EXPECT_TRUE(manager->administrationVisible());
    // UserView: hidden administration, the launcher loaded anew.
    manager->hideAdministration();
    manager->showLauncher();
    ASSERT_NE(manager->launcher(), nullptr);
    EXPECT_TRUE(manager->launcher()->isVisible());
    EXPECT_TRUE(manager->administrationLoaded());
    // Closing the administration window ends everything.
    manager->showAdministration();
    manager->administration()->close();
    EXPECT_EQ(manager->launcher(), nullptr);
    EXPECT_FALSE(manager->administrationLoaded());
}

} // namespace
} // namespace launchertest
