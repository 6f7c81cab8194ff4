// The launcher window itself: its controls, places, captions and menus as it
// opens, the held size, the close rule, the menus' actions and the clock.
#include "LauncherHarness.h"
#include "launcher/ClockText.h"
#include "storage/Version.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace launchertest {
namespace {

using namespace std::chrono_literals;

// Pixels for twips: 15 twips make one pixel.
QRect px(int left, int top, int width, int height) {
    // Left and top are cut down by integer division, while width and height are rounded. For
    // example, px(4440, 0, 3375, 285) gives (296, 0, 225, 19), and a height of 5050 twips gives
    // 336.67, which rounds to 337.
    return {left / 15, top / 15, qRound(width / 15.0), qRound(height / 15.0)};
}

TEST_F(LauncherTest, OpensWithItsControlsInPlace) {
    open();
    EXPECT_EQ(window->objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Systems"));    // no systems yet
    EXPECT_EQ(window->frameGeometry().size(), QSize(531, 337));     // 7965 x 5050 twips
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(409, 119)); // 6135, 1785 twips
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window->windowIcon().isNull());
    // Painted in the desktop's menu colour.
    EXPECT_TRUE(window->centralWidget()->autoFillBackground());
    // The client area's window colour is compared with the colour the application palette gives
    // menus, not with a fixed colour.
    EXPECT_EQ(window->centralWidget()->palette().color(QPalette::Window),
              QApplication::palette("QMenu").color(QPalette::Window));

    struct Place {
        const char* name;
        QRect rect;
    };
    // Each control's geometry is checked in pixels converted from twips. The list, px(120, 480,
    // 7575, 3180), must sit at (8, 32) and measure 505 by 212.
    const Place places[] = {
        {"btn_Remove_System", px(120, 120, 2295, 375)},
        {"txtTime", px(4440, 0, 3375, 285)},
        {"cbo_programs", px(120, 480, 7575, 3180)},
        {"Command1", px(3360, 3960, 1095, 375)},
    };
    for (const Place& place : places) {
        auto* control = window->findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(control->geometry(), place.rect) << place.name;
        // Every control fits inside the window's client area.
        EXPECT_TRUE(window->centralWidget()->rect().contains(control->geometry())) << place.name;
    }

    QPushButton* remove = removeButton();
    EXPECT_EQ(remove->text(), QStringLiteral("Remove System"));
    EXPECT_EQ(remove->toolTip(), QStringLiteral("Used to remove Personal Programs"));
    // Remove System starts hidden; selecting a personal entry shows it, as LaunchingTest checks.
    EXPECT_FALSE(remove->isVisible());
    auto* refresh = window->findChild<QPushButton*>(QStringLiteral("Command1"));
    EXPECT_EQ(refresh->text(), QStringLiteral("Refresh"));
    EXPECT_TRUE(refresh->isVisible());

    // The clock is a read-only, frameless line edit with right-aligned blue text. Only the leading
    // ten characters of its text are compared with DateTimeText of the current time, so a second
    // passing between the load and this check does not matter.
    auto* clock = window->findChild<QLineEdit*>(QStringLiteral("txtTime"));
    EXPECT_TRUE(clock->isReadOnly());
    EXPECT_FALSE(clock->hasFrame());
    EXPECT_EQ(clock->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(clock->palette().color(QPalette::Text), QColor(Qt::blue));
    // The list load wrote the date and time, without the weekday yet.
    EXPECT_EQ(clock->text().left(10),
              launcher::DateTimeText(QDateTime::currentDateTime()).left(10));

    QListWidget* programs = list();
    EXPECT_EQ(programs->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(programs->uniformItemSizes());
    EXPECT_TRUE(programs->dragEnabled());
    EXPECT_TRUE(programs->acceptDrops());
    EXPECT_FALSE(programs->isSortingEnabled());

    auto* clockTimer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
    auto* minuteTimer = window->findChild<QTimer*>(QStringLiteral("Timer2"));
    ASSERT_NE(clockTimer, nullptr);
    ASSERT_NE(minuteTimer, nullptr);
    // Timer1 drives the clock once a second, and Timer2 runs on a one-minute interval. Both must
    // already be running when open() returns.
    EXPECT_EQ(clockTimer->interval(), 1000);
    EXPECT_TRUE(clockTimer->isActive());
    EXPECT_EQ(minuteTimer->interval(), 60000);
    EXPECT_TRUE(minuteTimer->isActive());
}

TEST_F(LauncherTest, MenusComeInOrderWithTheirCaptions) {
    open();
    // Each top-level action is recorded as objectName=text. The ampersand in a caption marks its
    // mnemonic letter, so the captions are compared with it.
    QStringList top;
    for (QAction* action : window->menuBar()->actions())
        top << action->objectName() + u'=' + action->text();
    EXPECT_EQ(top, QStringList({QStringLiteral("mView=&Administration"),
                                QStringLiteral("mFilter=&Filter"), QStringLiteral("mHelp=&Help")}));

    // Lists one named menu's actions in the same objectName=text form, in the order the menu holds
    // them.
    const auto items = [&](const char* menuName) {
        QStringList names;
        for (QAction* action : window->findChild<QMenu*>(QString::fromLatin1(menuName))->actions())
            names << action->objectName() + u'=' + action->text();
        return names;
    };
    EXPECT_EQ(items("mFilter"),
              QStringList({QStringLiteral("mAllPrograms=&All Programs"),
                           QStringLiteral("mPersonalSystems=&Personal Systems"),
                           QStringLiteral("mAssignedSystems=&Assigned Systems")}));
    EXPECT_EQ(items("mHelp"),
              QStringList({QStringLiteral("mHelpContents=&Help Contents"),
                           QStringLiteral("mCheckForUpdates=&Check For Updates"),
                           QStringLiteral("mComments=&Add Comments"),
                           QStringLiteral("mAboutThisProgram=&About This Program")}));
    // No filter is marked.
    for (QAction* action : window->findChild<QMenu*>(QStringLiteral("mFilter"))->actions())
        EXPECT_FALSE(action->isCheckable());
}

TEST_F(LauncherTest, HelpMenuOpensTheMakersPagesAndTheAboutBox) {
    state.Config.MakerWebSite = QStringLiteral("https://maker.example");
    open();
    // The update and comments addresses end with the full version text, which must start with
    // "Version "; the help contents address carries no version.
    const QString version = storage::ProgramVersionText();
    ASSERT_TRUE(version.startsWith(QStringLiteral("Version ")));
    const struct {
        const char* item;
        QString address;
    } cases[] = {
        {"mHelpContents", QStringLiteral("https://maker.example/quillmere/quillmere.pdf")},
        {"mCheckForUpdates",
         QStringLiteral("https://maker.example/quillmere/qmr_updates.asp?ver=") + version},
        {"mComments",
         QStringLiteral("https://maker.example/quillmere/qmr_Comments.asp?ver=") + version},
    };
    for (const auto& c : cases) {
        // The recording shell is emptied before each item, so each trigger must open exactly its
        // own one address.
        shell.opened.clear();
        window->findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(shell.opened, QStringList{c.address}) << c.item;
    }
    windows.calls.clear();
    window->findChild<QAction*>(QStringLiteral("mAboutThisProgram"))->trigger();
    // mView is the Administration entry on the menu bar, and triggering it directly asks for the
    // login window. Both window calls are recorded in trigger order.
    window->findChild<QAction*>(QStringLiteral("mView"))->trigger();
    EXPECT_EQ(windows.calls, QStringList({QStringLiteral("runAbout"), QStringLiteral("runLogin")}));
}

TEST_F(LauncherTest, ResizingSnapsBackToTheHeldSize) {
    open();
    // The held size is whatever open() left the window at; a larger resize must be undone once the
    // posted events are processed.
    const QSize held = window->size();
    window->resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), held);
    window->resize(200, 100);
    QCoreApplication::processEvents();
    // After a smaller resize the outer frame is checked, and it must come back to
    // frmMain::outerSize().
    EXPECT_EQ(window->frameGeometry().size(), launcher::frmMain::outerSize());
}

TEST_F(LauncherTest, ClosingUnloadsTheAdministrationWindowOnlyWhenItIsHidden) {
    const struct {
        bool adminVisible;
        QStringList calls;
    } cases[] = {
        {false, {QStringLiteral("unloadAdministration")}},
        {true, {}},
    };
    for (const auto& c : cases) {
        // Each case opens a fresh launcher, since open() replaces the window closed in the case
        // before.
        open();
        windows.calls.clear();
        // The fake reports the administration window as loaded, and as visible or hidden per case;
        // unloadAdministration is expected only when it is hidden.
        windows.loaded = true;
        windows.visible = c.adminVisible;
        bool unloaded = false;
        QObject::connect(window.get(), &launcher::frmMain::unloaded, [&] { unloaded = true; });
        // In either case close() is accepted, unloaded is emitted, the window hides and the clock
        // timer stops.
        EXPECT_TRUE(window->close());
        EXPECT_EQ(windows.calls, c.calls) << "administration visible: " << c.adminVisible;
        EXPECT_TRUE(unloaded);
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    }
}

TEST_F(LauncherTest, ClockShowsTheWeekdayThreeBlanksAndTheDateTimeEverySecond) {
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    open();
    auto* clock = window->findChild<QLineEdit*>(QStringLiteral("txtTime"));
    auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    // Nothing shows before the first tick (a slow load may already have had it).
    if (sinceOpen.elapsed() < 900) {
        // The three blanks are what a tick puts after the weekday; the text written by the list
        // load has none.
        EXPECT_FALSE(clock->text().contains(QStringLiteral("   ")));
    }
    QElapsedTimer waited;
    waited.start();
    // Events are processed in slices of up to 50 ms until a tick shows. The wait gives up after
    // five seconds, so a clock that never ticks fails the checks below instead of hanging.
    while (!clock->text().contains(QStringLiteral("   ")) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QString ticked = clock->text();
    const QString weekday = launcher::WeekdayText(QDate::currentDate());
    EXPECT_TRUE(ticked.startsWith(weekday + QStringLiteral("   "))) << ticked.toStdString();
    // The 900 ms bound leaves a margin below the 1000 ms interval while still failing if the
    // weekday was written during open() itself.
    EXPECT_GE(sinceOpen.elapsed(), 900); // not before the first second
}

TEST(ClockText, ShortDateAndLongTimeWithoutTimeZone) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // 15 December 2026 is a Tuesday. 15:04:09 shows in 12-hour form in the US locale and in
    // 24-hour form in the German one.
    const QDateTime tuesday(QDate(2026, 12, 15), QTime(15, 4, 9));
    const QString dateTime = launcher::DateTimeText(tuesday, us);
    // The date part follows the locale's short date format, then one blank, then the long time
    // with no time zone.
    EXPECT_EQ(dateTime, us.toString(tuesday.date(), QLocale::ShortFormat) + u' ' +
                            QStringLiteral("3:04:09 PM"));
    // The clock text puts the weekday name and three blanks before the same date-time text.
    EXPECT_EQ(launcher::ClockText(tuesday, tuesday, us), QStringLiteral("Tuesday   ") + dateTime);

    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(launcher::WeekdayText(tuesday.date(), german), QStringLiteral("Dienstag"));
    EXPECT_TRUE(launcher::DateTimeText(tuesday, german).endsWith(QStringLiteral(" 15:04:09")))
        << launcher::DateTimeText(tuesday, german).toStdString();
}

} // namespace
} // namespace launchertest
