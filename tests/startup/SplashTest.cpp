// The splash window: its look, its load (connection string, second-instance
// refusal, parameters, version), the hand-over to the launcher and the key
// that ends the program before it.
#include "platform/InstanceLock.h"
#include "storage/RunState.h"
#include "storage/Schema.h"
#include "storage/Version.h"
#include "storage/db/Connection.h"
#include "storage/db/Recordset.h"
#include "storage/startup/AppContext.h"
#include "storage/startup/frmSplash.h"
#include "support/FakeAppWindows.h"
#include "support/QtPrinters.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompts.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using platform::Buttons;
using platform::Icon;

// Returns an empty array when the file cannot be opened, so callers assert a non-empty digest
// before comparing two of them.
QByteArray fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Runs the event loop until done() holds or a second has passed.
template <typename Done> bool waitFor(Done done) {
    // Processes events in 5 ms slices for up to 1000 ms. done() is tested once more after the
    // loop, so a condition met in the last slice still counts.
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Runs the loop for the whole time whatever happens, letting queued timer ticks fire so a test can
// then check that nothing further happened.
void spin(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class SplashTest : public ::testing::Test {
protected:
    // state is built from settings(), which reads install. That works only because install is
    // declared before state.
    SplashTest() : state(settings()) {}

    storage::Settings settings() const {
        storage::Settings s;
        s.SharedSecret = install.secret();
        return s;
    }

    QLabel* label(const char* name) const {
        return splash.findChild<QLabel*>(QString::fromLatin1(name));
    }
    QTimer* timer() const { return splash.findChild<QTimer*>(QStringLiteral("Timer1")); }

    qmtest::TestInstallation install;
    QTemporaryDir lockFolder;
    // Each fixture gets its own lock folder, so a lock left by one test cannot refuse the splash
    // of another.
    platform::InstanceLock lock{QStringLiteral("jdoe"), lockFolder.path()};
    storage::RunState state;
    qmtest::ScriptedPrompts prompts;
    qmtest::RecordingShell shell;
    qmtest::FakeAppWindows windows;
    startup::AppContext ctx{state, prompts, shell, windows};
    // The splash takes the context, the lock and the installation folder, so it is declared after
    // all three.
    startup::frmSplash splash{ctx, lock, install.folder()};
};

TEST_F(SplashTest, LooksAsDesigned) {
    EXPECT_EQ(splash.objectName(), QStringLiteral("frmSplash"));
    // 7380 / 15 = 492 and 4245 / 15 = 283.
    EXPECT_EQ(splash.size(), QSize(492, 283)); // 7380 x 4245 twips
    EXPECT_TRUE(
        splash.windowFlags().testFlag(Qt::FramelessWindowHint));     // no caption, no control box
    // The mask keeps only the window type, so the frameless hint does not disturb the comparison
    // with Qt::Tool.
    EXPECT_EQ(splash.windowFlags() & Qt::WindowType_Mask, Qt::Tool); // not in the task bar
    EXPECT_EQ(splash.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(splash.autoFillBackground());

    // Child geometry is relative to the widget, so every expected place is shifted by the frame
    // width.
    const int border = splash.frameWidth();
    const struct {
        const char* name;
        QRect twipsPlace;
        QString text;
        bool bold;
        Qt::Alignment alignment;
    } labels[] = {
        {"Label1", {1440, 3600, 975, 255}, QStringLiteral("Version"), true, Qt::AlignRight},
        {"lblVersion", {2520, 3600, 3615, 255}, QString(), false, Qt::AlignLeft},
        {"Label3", {1440, 3960, 975, 255}, QStringLiteral("Product"), true, Qt::AlignRight},
        {"lblProductName", {2520, 3960, 3615, 255}, QString(), false, Qt::AlignLeft},
    };
    for (const auto& l : labels) {
        QLabel* shown = label(l.name);
        ASSERT_NE(shown, nullptr) << l.name;
        const QRect& t = l.twipsPlace;
        // Position truncates and size rounds after dividing by 15. For lblVersion: 2520/15 = 168,
        // 3600/15 = 240, 3615/15 = 241, 255/15 = 17.
        EXPECT_EQ(shown->geometry(), QRect(t.x() / 15 + border, t.y() / 15 + border,
                                           qRound(t.width() / 15.0), qRound(t.height() / 15.0)))
            << l.name;
        EXPECT_EQ(shown->text(), l.text) << l.name;
        EXPECT_EQ(shown->font().family(), QStringLiteral("Verdana")) << l.name;
        EXPECT_EQ(shown->font().pointSize(), 9) << l.name;
        EXPECT_EQ(shown->font().bold(), l.bold) << l.name;
        // Only the horizontal part is compared; the vertical alignment is not part of the design.
        EXPECT_EQ(shown->alignment() & Qt::AlignHorizontal_Mask, l.alignment) << l.name;
    }
    QLabel* icon = label("Image2");
    QLabel* picture = label("Image1");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(icon->geometry(), QRect(24 + border, 16 + border, 32, 32));
    EXPECT_EQ(picture->geometry(), QRect(40 + border, 8 + border, 400, 233));
    EXPECT_FALSE(icon->pixmap().isNull());
    EXPECT_FALSE(picture->pixmap().isNull());
    // The icon lies over the picture.
    EXPECT_GT(splash.children().indexOf(icon), splash.children().indexOf(picture));

    ASSERT_NE(timer(), nullptr);
    // A 4 ms tick. It is not running yet, so nothing can be handed over before a load.
    EXPECT_EQ(timer()->interval(), 4);
    EXPECT_FALSE(timer()->isActive()); // it runs from the end of the load
}

TEST_F(SplashTest, LoadBuildsTheConnectionStringReadsTheParametersAndFillsTheLabels) {
    ASSERT_TRUE(splash.load());
    // No box was queued, so expectDone fails if the load showed any message.
    prompts.expectDone();
    EXPECT_EQ(state.NativeConnString,
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + install.folder() +
                  QStringLiteral("\\data_qmr.vnr;Jet OLEDB:Database Password=quartz7lynx;"));
    EXPECT_EQ(state.ActiveConnString, state.NativeConnString);
    EXPECT_EQ(state.DisplayName, QStringLiteral("Acme"));
    EXPECT_EQ(state.AdminPassword, QStringLiteral("Secret1"));
    // In the refused-instance test the table still holds NO. So this load puts the value it read
    // into QuitFlag while the table ends as YES, and only this start sees NO.
    EXPECT_EQ(state.QuitFlag, QStringLiteral("NO")); // the table already says YES
    EXPECT_EQ(install.parameter(QStringLiteral("QUIT")).trimmed(), QStringLiteral("YES"));
    EXPECT_EQ(label("lblVersion")->text(), storage::ProgramVersionText());
    EXPECT_TRUE(label("lblVersion")->text().startsWith(QStringLiteral("Version ")));
    EXPECT_EQ(label("lblProductName")->text(), QStringLiteral("Velnor Quillmere"));
    EXPECT_TRUE(lock.isLocked());
    EXPECT_TRUE(timer()->isActive());
    EXPECT_TRUE(windows.calls.isEmpty()); // the launcher waits for the tick
}

TEST_F(SplashTest, AParameterLoadThatFailsIsReportedAndStartUpGoesOn) {
    // Without the database file the parameter query fails. The block below repeats the same open
    // and query, so the expected box text is whatever the db layer reports rather than a fixed
    // string.
    QFile::remove(install.databasePath());
    // The layer's own words for the missing file.
    QString description;
    try {
        db::Connection probe;
        probe.open(storage::BuildNativeConnString(install.folder(), install.secret()));
        db::Recordset rs;
        rs.open(QStringLiteral("Select * from tbl_params_qmr"), probe);
    } catch (const db::Error& error) {
        description = error.description;
    }
    ASSERT_FALSE(description.isEmpty());
    // OK only, no icon and no title.
    prompts.expectMessage(description, Buttons::Ok, Icon::None);
    // The load still returns true: the failed read is reported, then start-up continues, filling
    // the product label and starting the timer.
    EXPECT_TRUE(splash.load());
    prompts.expectDone();
    EXPECT_EQ(label("lblProductName")->text(), QStringLiteral("Velnor Quillmere"));
    EXPECT_TRUE(timer()->isActive());
}

TEST_F(SplashTest, ASecondInstanceOfTheUserIsRefusedWithoutReadingAnything) {
    // Same user name and folder as the fixture's lock, taken first, so the splash's lock attempt
    // must fail.
    platform::InstanceLock running(QStringLiteral("jdoe"), lockFolder.path());
    ASSERT_TRUE(running.tryLock());
    // The digest and modification time prove afterwards that the refused load neither read into
    // state nor wrote to the file.
    const QByteArray before = fileDigest(install.databasePath());
    const QDateTime modified = QFileInfo(install.databasePath()).lastModified();
    ASSERT_FALSE(before.isEmpty());

    prompts.expectMessage(QStringLiteral("The Quillmere is already Running"), Buttons::Ok,
                          Icon::None, QStringLiteral("Quillmere"));
    // Shown before the load so the test can see the refusal hide it.
    splash.show();
    EXPECT_FALSE(splash.load());
    prompts.expectDone();

    // The connection string comes first, even now; nothing else happened.
    EXPECT_TRUE(
        state.NativeConnString.startsWith(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;")));
    // The connection string is built before the instance check; everything the check guards stays
    // empty.
    EXPECT_TRUE(state.ActiveConnString.isEmpty());
    EXPECT_TRUE(state.DisplayName.isEmpty());
    EXPECT_TRUE(state.QuitFlag.isEmpty());
    EXPECT_TRUE(label("lblVersion")->text().isEmpty());
    EXPECT_FALSE(timer()->isActive());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(lock.isLocked());
    EXPECT_TRUE(running.isLocked()); // the running instance is untouched
    // Gives any stray tick time to fire; none may show the launcher.
    spin(20);
    EXPECT_TRUE(windows.calls.isEmpty());
    EXPECT_EQ(fileDigest(install.databasePath()), before);
    EXPECT_EQ(QFileInfo(install.databasePath()).lastModified(), modified);
    EXPECT_EQ(install.parameter(QStringLiteral("QUIT")).trimmed(), QStringLiteral("NO"));
}

TEST_F(SplashTest, TheTickShowsTheLauncherOnceWhileTheSplashStaysThenClosesIt) {
    ASSERT_TRUE(splash.load());
    bool splashShownDuringLoad = false;
    // The hook records whether the splash was still visible when the launcher was shown.
    windows.hooks.showLauncher = [&] {
        splashShownDuringLoad = splash.isVisible();
        // Events are processed inside the tick's own handler, so further ticks can arrive. A
        // single showLauncher entry shows that re-entrant ticks do not hand over twice.
        spin(30); // the launcher's load runs modal windows: their loops tick on
    };
    splash.show();
    EXPECT_TRUE(waitFor([&] { return !splash.isVisible(); }));
    spin(20);
    EXPECT_EQ(windows.calls, QStringList{QStringLiteral("showLauncher")});
    EXPECT_TRUE(splashShownDuringLoad);
    EXPECT_FALSE(timer()->isActive());
}

TEST_F(SplashTest, AFailingLauncherIsIgnoredAndTheSplashStillCloses) {
    ASSERT_TRUE(splash.load());
    // The throwing hook checks that the exception is swallowed and the splash still hides after a
    // single attempt.
    windows.hooks.showLauncher = [] { throw std::runtime_error("no launcher"); };
    splash.show();
    EXPECT_TRUE(waitFor([&] { return !splash.isVisible(); }));
    EXPECT_EQ(windows.calls, QStringList{QStringLiteral("showLauncher")});
}

TEST_F(SplashTest, ACharacterKeyClosesItBeforeTheHandOver) {
    const struct {
        int key;
        QString text;
    } keys[] = {
        {Qt::Key_A, QStringLiteral("a")},           {Qt::Key_Space, QStringLiteral(" ")},
        {Qt::Key_Return, QStringLiteral("\r")},     {Qt::Key_Enter, QString()},
        {Qt::Key_Escape, QStringLiteral("\x1b")},   {Qt::Key_Backspace, QString()},
        {Qt::Key_Eacute, QStringLiteral("\u00e9")},
    };
    for (const auto& k : keys) {
        // Fresh windows, context and lock each time, so one key's outcome cannot leak into the
        // next.
        qmtest::FakeAppWindows fresh;
        startup::AppContext freshCtx{state, prompts, shell, fresh};
        platform::InstanceLock ownLock(QStringLiteral("key"), lockFolder.path());
        startup::frmSplash window(freshCtx, ownLock, install.folder());
        ASSERT_TRUE(window.load());
        window.show();
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
        // sendEvent delivers at once, so visibility can be checked right after.
        QApplication::sendEvent(&window, &press);
        EXPECT_FALSE(window.isVisible()) << k.key;
        spin(20);
        // The timer was running from the load, but once the window has closed no tick hands over.
        EXPECT_TRUE(fresh.calls.isEmpty()) << k.key;
    }
}

TEST_F(SplashTest, AKeyBeforeTheHandOverEndsTheProgram) {
    ASSERT_TRUE(splash.load());
    splash.show();
    // A zero-delay shot runs only once exec() has started its loop, so the key arrives inside the
    // real event loop.
    QTimer::singleShot(0, &splash, [this] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
        QApplication::sendEvent(&splash, &press);
    });
    bool stillRunning = false;
    // A guard: if the program is still running after 3 s, the loop is ended with 1 and the flag
    // set, so a hang fails instead of blocking the suite.
    QTimer::singleShot(3000, [&] {
        stillRunning = true;
        QCoreApplication::exit(1);
    });
    // The event loop ends when the last window has closed.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(stillRunning);
    EXPECT_TRUE(windows.calls.isEmpty());
}

TEST_F(SplashTest, KeysWithoutACharacterLeaveItToTheHandOver) {
    ASSERT_TRUE(splash.load());
    splash.show();
    // Keys sent without text do not close the splash; it stays until the tick hides it and shows
    // the launcher exactly once.
    for (const int key : {Qt::Key_Shift, Qt::Key_F1, Qt::Key_Left}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&splash, &press);
    }
    EXPECT_TRUE(waitFor([&] { return !splash.isVisible(); }));
    EXPECT_EQ(windows.calls, QStringList{QStringLiteral("showLauncher")});
}

} // namespace
