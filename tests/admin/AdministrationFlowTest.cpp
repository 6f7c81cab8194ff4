// The administrator's way through the real window manager: login, UserView
// and a new login that finds the child windows as they were, and the close
// that ends everything.
#include "AdminHarness.h"
#include "MadeChildren.h"
#include "admin/frmLists.h"
#include "admin/frmMDIMain.h"
#include "app/WindowManager.h"
#include "launcher/frmMain.h"
#include "storage/ParameterStore.h"
#include "support/QtPrinters.h"
#include "support/TestInstallation.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

namespace {

// A real window manager on a test installation whose password is Secret1, with made's child
// factories so that each console creation is counted.
class AdministrationFlow : public ::testing::Test {
protected:
    AdministrationFlow() {
        storage::LoadParameters(h.state, h.prompts);
        // Only while QuitFlag is "NO" does the launcher's list load run the first-run sequence;
        // "YES" skips it, so no extra dialogs appear.
        h.state.QuitFlag = QStringLiteral("YES"); // the first start is over
        manager->setChildFactories(made.factories());
    }
    ~AdministrationFlow() override {
        // Reset in the body, before any member is destroyed: otherwise made, which gave the
        // manager its factories, would be destroyed before the manager.
        manager.reset();
        // Widgets scheduled with deleteLater are deleted now, not in a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs the login prompt through the manager with one entry.
    void login(const QString& entry) {
        // A zero timeout fires inside runLogin's modal loop, when the prompt is the active modal
        // widget. A failed ASSERT returns from this lambda only.
        QTimer::singleShot(0, [entry] {
            QWidget* prompt = QApplication::activeModalWidget();
            ASSERT_NE(prompt, nullptr);
            ASSERT_EQ(prompt->objectName(), QStringLiteral("frmLogin"));
            prompt->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(entry);
            qmtest::pressOk(*prompt);
            // A prompt still open would keep runLogin from returning, so it is closed after
            // recording the failure.
            if (prompt->isVisible()) {
                ADD_FAILURE() << "the prompt stayed open";
                prompt->close();
            }
        });
        manager->runLogin();
    }
    QList<QWidget*> children() {
        QList<QWidget*> widgets;
        // Creation order keeps lists from separate logins comparable element by element.
        for (QMdiSubWindow* sub :
             manager->administration()->mdiArea()->subWindowList(QMdiArea::CreationOrder))
            widgets.append(sub->widget());
        return widgets;
    }
    void menu(const QString& entry) {
        manager->administration()->findChild<QAction*>(entry)->trigger();
    }

    qmtest::TestInstallation install{QStringLiteral("Secret1")};
    qmtest::AdminHarness h{install.makeState()};
    QTemporaryDir registryDir;
    // Held through a pointer so the destructor can reset it early and a test can replace it.
    std::unique_ptr<app::WindowManager> manager = std::make_unique<app::WindowManager>(
        h.state, h.prompts, h.shell,
        platform::Registry(registryDir.filePath(QStringLiteral("registry.ini"))));
    qmtest::MadeChildren made;
};

TEST_F(AdministrationFlow, LoginFromUserViewFindsTheChildWindowsAsTheyWere) {
    manager->showLauncher();
    ASSERT_NE(manager->launcher(), nullptr);

    login(QStringLiteral("Secret1"));
    EXPECT_EQ(manager->launcher(), nullptr); // unloaded at login
    ASSERT_TRUE(manager->administrationVisible());
    admin::frmMDIMain* window = manager->administration();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(made.console, 1);
    // A second child beside the console, so the test sees that the whole set survives.
    menu(QStringLiteral("mSystemDataSource"));
    const QList<QWidget*> before = children();
    ASSERT_EQ(before.size(), 2);

    // UserView: hidden, the launcher loaded anew.
    menu(QStringLiteral("mUserview"));
    EXPECT_FALSE(manager->administrationVisible());
    EXPECT_TRUE(manager->administrationLoaded());
    ASSERT_NE(manager->launcher(), nullptr);
    EXPECT_TRUE(manager->launcher()->isVisible());
    // Runs the deferred deletions, e.g. of the launcher unloaded at the first login, before the
    // next login.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A new login finds the same window and the same children.
    login(QStringLiteral("Secret1"));
    EXPECT_EQ(manager->administration(), window);
    EXPECT_TRUE(manager->administrationVisible());
    // The same widget pointers in the same order: the children were hidden with their window, not
    // rebuilt.
    EXPECT_EQ(children(), before);
    // Still one console: it was brought up, not made anew.
    EXPECT_EQ(made.console, 1);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget()->objectName(),
              QStringLiteral("frmLists")); // the console brought up
    EXPECT_EQ(manager->launcher(), nullptr);
}

TEST_F(AdministrationFlow, ConsoleClosedInTheMeantimeIsLoadedAgainAtLogin) {
    login(QStringLiteral("Secret1"));
    ASSERT_TRUE(manager->administrationVisible());
    // With the console closed and its deletion flushed, the window has no children left when the
    // next login comes.
    manager->administration()->closeConsole();
    menu(QStringLiteral("mUserview"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(children().isEmpty());

    login(QStringLiteral("Secret1"));
    // A second console from the factory, since the first no longer exists.
    EXPECT_EQ(made.console, 2);
    ASSERT_EQ(children().size(), 1);
    EXPECT_EQ(children().first()->objectName(), QStringLiteral("frmLists"));
}

// "secret1" differs from the password only in case, and the test expects it to be refused.
TEST_F(AdministrationFlow, WrongLoginLeavesTheLauncherAsItWas) {
    manager->showLauncher();
    QPointer<launcher::frmMain> launcher = manager->launcher();
    h.prompts.expectMessage(
        QStringLiteral("The Password you entered is incorrect.  Please try again."),
        platform::Buttons::Ok, platform::Icon::Critical);
    QTimer::singleShot(0, [] {
        QWidget* prompt = QApplication::activeModalWidget();
        ASSERT_NE(prompt, nullptr);
        prompt->findChild<QLineEdit*>(QStringLiteral("txtPassword"))
            ->setText(QStringLiteral("secret1"));
        qmtest::pressOk(*prompt);
        // After a refused entry the script closes the prompt itself so that runLogin returns.
        prompt->close();
    });
    manager->runLogin();
    h.prompts.expectDone();
    // A QPointer turns null once its widget is deleted, so this shows the launcher is still the
    // same object.
    EXPECT_EQ(manager->launcher(), launcher.data());
    EXPECT_TRUE(launcher->isVisible());
    EXPECT_FALSE(manager->administrationVisible());
}

TEST_F(AdministrationFlow, ClosingTheAdministrationWindowUnloadsEveryWindow) {
    login(QStringLiteral("Secret1"));
    menu(QStringLiteral("mUserview")); // the launcher is back, the window hidden
    login(QStringLiteral("Secret1"));
    // The launcher shown while the administration window is loaded too, so that one close must
    // unload both.
    manager->showLauncher(); // both loaded at once
    QPointer<admin::frmMDIMain> window = manager->administration();
    QPointer<launcher::frmMain> launcher = manager->launcher();
    QPointer<QWidget> console = children().value(0);
    ASSERT_FALSE(launcher.isNull());
    ASSERT_FALSE(console.isNull());

    window->close();
    EXPECT_FALSE(manager->administrationLoaded());
    EXPECT_EQ(manager->launcher(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Each QPointer is null only after the deferred deletions, which shows that the launcher, the
    // window and the console were all deleted.
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(launcher.isNull());
    EXPECT_TRUE(console.isNull());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible()) << top->metaObject()->className();
}

TEST_F(AdministrationFlow, TheManagersOwnConsoleIsTheUsersAndSystemsConsole) {
    // A manager as the program makes it, with its own child windows.
    manager = std::make_unique<app::WindowManager>(
        h.state, h.prompts, h.shell,
        platform::Registry(registryDir.filePath(QStringLiteral("registry.ini"))));
    login(QStringLiteral("Secret1"));
    ASSERT_TRUE(manager->administrationVisible());
    ASSERT_EQ(children().size(), 1);
    EXPECT_NE(qobject_cast<admin::frmLists*>(children().first()), nullptr);
    // The data source dialogs do not exist yet: their entries do nothing.
    menu(QStringLiteral("mUserDataSource"));
    menu(QStringLiteral("mSystemDataSource"));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the two data source entries and the flushed deletions, no child window is left.
    EXPECT_TRUE(children().isEmpty()); // User Data Source still closed the console
    h.prompts.expectDone();
}

} // namespace
