// Start-up end to end with the real windows: the splash hands over to the
// launcher; on a new installation the first-run sequence leads to the
// administration window and the launcher is never shown.
#include "admin/frmMDIMain.h"
#include "app/Program.h"
#include "app/WindowManager.h"
#include "launcher/frmMain.h"
#include "platform/CurrentUser.h"
#include "platform/InstanceLock.h"
#include "storage/RunState.h"
#include "storage/Settings.h"
#include "storage/db/NativeProvider.h"
#include "storage/startup/frmSplash.h"
#include "support/QtPrinters.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompts.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::Buttons;
using platform::Icon;

// One start of the program on an installation, as main() makes it.
struct Start {
    explicit Start(const qmtest::TestInstallation& install, const QString& lockFolder)
        : state(settings(install)), lock(QStringLiteral("starter"), lockFolder) {
        state.CurrentUser = QStringLiteral("jdoe");
    }
    ~Start() {
        splash.reset();
        windows.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static storage::Settings settings(const qmtest::TestInstallation& install) {
        storage::Settings s;
        s.SharedSecret = install.secret();
        return s;
    }

    // Loads and shows the splash, then runs until it has closed.
    bool run(const QString& folder) {
        splash = std::make_unique<startup::frmSplash>(windows->context(), lock, folder);
        if (!splash->load())
            return false;
        splash->show();
        QElapsedTimer waited;
        waited.start();
        while (splash->isVisible() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return !splash->isVisible();
    }

    storage::RunState state;
    qmtest::ScriptedPrompts prompts;
    qmtest::RecordingShell shell;
    platform::InstanceLock lock;
    std::unique_ptr<app::WindowManager> windows =
        std::make_unique<app::WindowManager>(state, prompts, shell);
    std::unique_ptr<startup::frmSplash> splash;
};

// Acts on the modal windows as they come: the password change is cancelled,
// the login gets password.
class ModalDriver {
public:
    explicit ModalDriver(const QString& password) {
        QObject::connect(&poll_, &QTimer::timeout, [this, password] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            seen << modal->objectName();
            if (modal->objectName() == QStringLiteral("frmLogin")) {
                modal->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
                modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        });
        poll_.start(5);
    }
    QStringList seen;

private:
    QTimer poll_;
};

TEST(StartUp, TheFirstStartLeadsToTheAdministrationWindowAndTheNextToTheLauncher) {
    qmtest::TestInstallation install;
    install.assign(install.addSystem(QStringLiteral("Payroll"), QStringLiteral("/opt/payroll")),
                   QStringLiteral("JDOE"));
    QTemporaryDir lockFolder;
    {
        Start first(install, lockFolder.path());
        first.prompts.expectMessage(
            QStringLiteral("The First Step is to enter your administrative password."), Buttons::Ok,
            Icon::Information, QStringLiteral("Change Admin Password"));
        first.prompts.expectMessage(QStringLiteral("Now lets add some programs."), Buttons::Ok,
                                    Icon::Information, QStringLiteral("Add Programs"));
        ModalDriver driver(QStringLiteral("Secret1"));
        ASSERT_TRUE(first.run(install.folder()));
        first.prompts.expectDone();
        EXPECT_TRUE(driver.seen.contains(QStringLiteral("frmChangePassword")));
        EXPECT_TRUE(driver.seen.contains(QStringLiteral("frmLogin")));
        // The login closed the launcher from inside its load: never shown.
        EXPECT_EQ(first.windows->launcher(), nullptr);
        ASSERT_TRUE(first.windows->administrationVisible());
        EXPECT_EQ(first.windows->administration()->windowTitle(),
                  QStringLiteral("Acme  - Systems"));
        EXPECT_EQ(install.parameter(QStringLiteral("QUIT")).trimmed(), QStringLiteral("YES"));
    }
    {
        Start second(install, lockFolder.path());
        ASSERT_TRUE(second.run(install.folder()));
        EXPECT_TRUE(second.prompts.calls().empty()); // no first-run boxes
        launcher::frmMain* shown = second.windows->launcher();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->windowTitle(), QStringLiteral("Acme  - Systems for: jdoe"));
        auto* list = shown->findChild<QListWidget*>(QStringLiteral("cbo_programs"));
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("A -Payroll"));
        EXPECT_FALSE(second.windows->administrationVisible());
    }
}

// Before the application object exists the program checks the instance lock
// and only then starts deriving the database key on another thread: a
// refused second instance reads nothing.
TEST(EarlyStart, WarmsTheDatabaseKeyOnlyOnceTheInstanceCheckHasPassed) {
    qmtest::TestInstallation install;
    QTemporaryDir lockFolder;
    const QString ini = storage::Settings::iniPathIn(install.folder());
    db::native::clearPool();
    const long before = db::native::poolCounters().handlesOpened;
    {
        platform::InstanceLock running(platform::SystemUserName(), lockFolder.path());
        ASSERT_TRUE(running.tryLock());
        app::EarlyStart early(install.folder(), ini, lockFolder.path());
        EXPECT_FALSE(early.warmUp.has_value());
        EXPECT_FALSE(early.lock.isLocked());
    }
    EXPECT_EQ(db::native::poolCounters().handlesOpened, before);

    app::EarlyStart early(install.folder(), ini, lockFolder.path());
    EXPECT_TRUE(early.lock.isLocked());
    ASSERT_TRUE(early.warmUp.has_value());
    early.warmUp.reset(); // waits for the thread
    EXPECT_EQ(db::native::poolCounters().handlesOpened, before + 1);
    EXPECT_EQ(db::native::poolCounters().idleHandles, 1);
    EXPECT_EQ(early.state.Config.SharedSecret, install.secret());
}

} // namespace
