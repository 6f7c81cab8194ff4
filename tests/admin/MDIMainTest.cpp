// The administration window: its menus, the web pages, the child windows
// and the window list, the way it closes, and the display-name change on a
// real installation.
#include "AdminHarness.h"
#include "MadeChildren.h"
#include "admin/frmMDIMain.h"
#include "storage/ParameterStore.h"
#include "storage/Version.h"
#include "support/QtPrinters.h"
#include "support/TestInstallation.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

using platform::Buttons;
using platform::Icon;

namespace {

// window is declared last because its initialiser takes h.ctx and made.factories(). made's
// counters and its last pointer let tests check how often a child was built and which widget it
// was.
class MDIMain : public ::testing::Test {
protected:
    // Reports a missing action as a failed expectation naming it and returns nullptr. trigger
    // skips a null, so one missing entry does not crash the rest of the test.
    QAction* entry(const QString& name) {
        auto* action = window.findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name.toStdString();
        return action;
    }
    void trigger(const QString& name) {
        if (QAction* action = entry(name))
            action->trigger();
    }
    // Uses creation order rather than stacking order, so the list stays stable when activation
    // changes. A frame whose widget is gone shows as <empty>, which exposes a leftover frame.
    QStringList childNames() {
        QStringList names;
        for (QMdiSubWindow* sub : window.mdiArea()->subWindowList(QMdiArea::CreationOrder))
            names.append(sub->widget() ? sub->widget()->objectName() : QStringLiteral("<empty>"));
        return names;
    }
    // The entries of the Edit menu after it has been opened.
    QStringList editMenuTexts() {
        // Emitting aboutToShow runs whatever the window has connected to it, including the window
        // list, without opening a real popup.
        auto* menu = window.findChild<QMenu*>(QStringLiteral("mAdmin"));
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* action : menu->actions())
            texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }

    qmtest::AdminHarness h;
    qmtest::MadeChildren made;
    admin::frmMDIMain window{h.ctx, made.factories()};
};

// Not shown yet but already set to maximise, with no title. The MDI area is the central widget and
// starts with no children.
TEST_F(MDIMain, DefaultState) {
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.windowTitle(), QString());
    EXPECT_EQ(window.centralWidget(), window.mdiArea());
    EXPECT_TRUE(window.mdiArea()->subWindowList().isEmpty());

    QStringList top;
    for (QAction* action : window.menuBar()->actions())
        top.append(action->menu()->objectName() + u'=' + action->text());
    EXPECT_EQ(top, QStringList({QStringLiteral("mAdmin=&Edit"), QStringLiteral("mSystems=&Systems"),
                                QStringLiteral("mHelp=&Help")}));

    // Every entry by its name, in menu order, with its caption.
    struct Expected {
        const char* menu;
        QStringList entries;
    };
    // Separators appear as '-' under their own object names. mConnections is both an entry of
    // mAdmin and a menu of its own, found by name like the top menus.
    const Expected menus[] = {
        {"mAdmin",
         {QStringLiteral("mAdminPassword=&Change Admin Password"),
          QStringLiteral("mChangeName=&Change Display Name"), QStringLiteral("mspace1=-"),
          QStringLiteral("mConnections=&Connections"), QStringLiteral("meUsers=&Users and Systems"),
          QStringLiteral("mspace2=-")}},
        {"mConnections",
         {QStringLiteral("mUserDataSource=&User Data Source"),
          QStringLiteral("mSystemDataSource=&Systems Data Source")}},
        {"mSystems", {QStringLiteral("mUserview=&UserView")}},
        {"mHelp",
         {QStringLiteral("mHelpContents=&Help Contents"),
          QStringLiteral("mUpdates=&Check for Updates"), QStringLiteral("mComments=&Comments"),
          QStringLiteral("mAbout=&About Quillmere")}},
    };
    for (const Expected& expected : menus) {
        auto* menu = window.findChild<QMenu*>(QString::fromLatin1(expected.menu));
        ASSERT_NE(menu, nullptr) << expected.menu;
        QStringList entries;
        for (QAction* action : menu->actions())
            entries.append(action->objectName() + u'=' +
                           (action->isSeparator() ? QStringLiteral("-") : action->text()));
        EXPECT_EQ(entries, expected.entries) << expected.menu;
    }
}

// Each address is the maker site plus a fixed path. The updates and comments pages also append the
// version text, which must start with "Version ".
TEST_F(MDIMain, HelpEntriesOpenTheMakersPages) {
    h.state.Config.MakerWebSite = QStringLiteral("https://maker.test");
    const QString version = storage::ProgramVersionText();
    ASSERT_TRUE(version.startsWith(QStringLiteral("Version ")));
    const struct {
        QString entry;
        QString address;
    } cases[] = {
        {QStringLiteral("mHelpContents"),
         QStringLiteral("https://maker.test/quillmere/quillmere.pdf")},
        {QStringLiteral("mUpdates"),
         QStringLiteral("https://maker.test/quillmere/qmr_updates.asp?ver=") + version},
        {QStringLiteral("mComments"),
         QStringLiteral("https://maker.test/quillmere/qmr_Comments.asp?ver=") + version},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so each entry must open exactly one address.
        h.shell.opened.clear();
        trigger(c.entry);
        EXPECT_EQ(h.shell.opened, QStringList(c.address)) << c.entry.toStdString();
    }
    // None of the help entries goes through the window manager.
    EXPECT_TRUE(h.windows.calls.isEmpty());
}

// Change password and About are handed to the window manager; UserView hides administration and
// then shows the launcher, in that order. None of these opens a web page.
TEST_F(MDIMain, EntriesThatLeadToOtherWindowsGoThroughTheWindowManager) {
    const struct {
        QString entry;
        QStringList calls;
    } cases[] = {
        {QStringLiteral("mAdminPassword"), {QStringLiteral("runChangePassword")}},
        {QStringLiteral("mAbout"), {QStringLiteral("runAbout")}},
        {QStringLiteral("mUserview"),
         {QStringLiteral("hideAdministration"), QStringLiteral("showLauncher")}},
    };
    for (const auto& c : cases) {
        h.windows.calls.clear();
        trigger(c.entry);
        EXPECT_EQ(h.windows.calls, c.calls) << c.entry.toStdString();
    }
    EXPECT_TRUE(h.shell.opened.isEmpty());
}

// The console is built once. Showing it again activates the existing frame even after another
// child has come to the front; only after closeConsole and deferred deletion does the next show
// build a second one.
TEST_F(MDIMain, ConsoleIsMadeOnceAndBroughtToTheFront) {
    trigger(QStringLiteral("meUsers"));
    ASSERT_EQ(made.console, 1);
    QPointer<QWidget> console = made.last;
    trigger(QStringLiteral("mSystemDataSource"));
    EXPECT_EQ(window.mdiArea()->activeSubWindow()->widget()->objectName(),
              QStringLiteral("frmSystemsConnection"));

    window.showConsole();
    EXPECT_EQ(made.console, 1);
    EXPECT_EQ(window.mdiArea()->activeSubWindow()->widget(), console.data());
    EXPECT_EQ(childNames(),
              QStringList({QStringLiteral("frmLists"), QStringLiteral("frmSystemsConnection")}));

    window.closeConsole();
    // The console is deleted later, not at once. Flushing DeferredDelete is what lets the QPointer
    // go null and the frame leave the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(console.isNull());
    EXPECT_EQ(childNames(), QStringList(QStringLiteral("frmSystemsConnection")));
    window.showConsole();
    EXPECT_EQ(made.console, 2);
}

// The user data source entry closes the console before adding its own window; the systems entry
// leaves the console open. Triggering the systems entry again reuses its frame, so its counter
// stays at 1.
TEST_F(MDIMain, UserDataSourceClosesTheConsoleFirstTheSystemsOneDoesNot) {
    window.showConsole();
    trigger(QStringLiteral("mSystemDataSource"));
    EXPECT_EQ(childNames(),
              QStringList({QStringLiteral("frmLists"), QStringLiteral("frmSystemsConnection")}));

    trigger(QStringLiteral("mUserDataSource"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(childNames(), QStringList({QStringLiteral("frmSystemsConnection"),
                                         QStringLiteral("frmUserConnection")}));
    // Shown again: the open one comes to the front, no second one is made.
    trigger(QStringLiteral("mSystemDataSource"));
    EXPECT_EQ(made.systemsDataSource, 1);
    EXPECT_EQ(window.mdiArea()->activeSubWindow()->widget()->objectName(),
              QStringLiteral("frmSystemsConnection"));
}

// With empty ChildFactories, each entry that would build a child leaves the area empty, and
// showConsole and closeConsole add nothing either.
TEST_F(MDIMain, MissingWindowsLeaveTheirEntriesDoingNothing) {
    qmtest::AdminHarness bare;
    admin::frmMDIMain empty(bare.ctx, admin::ChildFactories{});
    for (const char* name : {"meUsers", "mUserDataSource", "mSystemDataSource"}) {
        empty.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        EXPECT_TRUE(empty.mdiArea()->subWindowList().isEmpty()) << name;
    }
    empty.showConsole();
    empty.closeConsole();
    EXPECT_TRUE(empty.mdiArea()->subWindowList().isEmpty());
}

// A child that closes itself must take its MDI frame with it. The first flush delivers the close
// handling and the second removes the frame; the next showConsole then builds a new console
// instead of bringing back the frame.
TEST_F(MDIMain, ChildThatClosesItselfTakesItsFrameWith) {
    window.showConsole();
    QPointer<QWidget> console = made.last;
    QPointer<QMdiSubWindow> frame = window.mdiArea()->subWindowList().value(0);
    ASSERT_FALSE(frame.isNull());
    console->close();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(childNames().isEmpty());
    window.showConsole(); // made anew, not the empty frame brought back
    EXPECT_EQ(made.console, 2);
    EXPECT_EQ(childNames(), QStringList(QStringLiteral("frmLists")));
}

// Six fixed entries. With two children open, "&n name window" entries numbered from 1 in creation
// order follow them; reopening the menu does not repeat them, and the list renumbers when a child
// closes.
TEST_F(MDIMain, EditMenuListsTheOpenChildWindows) {
    const QStringList fixed = editMenuTexts();
    EXPECT_EQ(fixed.size(), 6); // no child yet, no list

    window.showConsole();
    trigger(QStringLiteral("mSystemDataSource"));
    const QStringList listed = editMenuTexts();
    EXPECT_EQ(listed.mid(0, 6), fixed);
    EXPECT_EQ(listed.mid(6), QStringList({QStringLiteral("&1 frmLists window"),
                                          QStringLiteral("&2 frmSystemsConnection window")}));
    // Opening the menu again does not repeat the list.
    EXPECT_EQ(editMenuTexts(), listed);

    // The active child is checked; an entry activates its window.
    auto* menu = window.findChild<QMenu*>(QStringLiteral("mAdmin"));
    // Indexes 6 and 7 are the first two window entries, right after the six fixed ones.
    QAction* first = menu->actions().at(6);
    QAction* second = menu->actions().at(7);
    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(second->isChecked());
    first->trigger();
    EXPECT_EQ(window.mdiArea()->activeSubWindow()->widget()->objectName(),
              QStringLiteral("frmLists"));

    window.closeConsole();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editMenuTexts().mid(6),
              QStringList(QStringLiteral("&1 frmSystemsConnection window")));
}

// Closing must close the children before anything is unloaded. The unloadLauncher hook checks that
// the area is empty or the console hidden; then the window manager sees unloadLauncher followed by
// unloadAdministration.
TEST_F(MDIMain, ClosingClosesTheChildrenThenUnloadsEverything) {
    window.showConsole();
    QPointer<QWidget> console = made.last;
    bool childrenGoneFirst = false;
    h.windows.hooks.unloadLauncher = [&] {
        childrenGoneFirst = window.mdiArea()->subWindowList().isEmpty() || !console->isVisible();
    };
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(childrenGoneFirst);
    EXPECT_EQ(h.windows.calls, QStringList({QStringLiteral("unloadLauncher"),
                                            QStringLiteral("unloadAdministration")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(console.isNull());
}

// Hiding is not closing: children survive hide and show. The user data source entry has already
// closed the console, so only frmUserConnection remains.
TEST_F(MDIMain, HidingKeepsTheChildWindows) {
    window.show();
    window.showConsole();
    trigger(QStringLiteral("mUserDataSource"));
    window.hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(childNames(), QStringList(QStringLiteral("frmUserConnection")));
    window.show();
    EXPECT_EQ(childNames(), QStringList(QStringLiteral("frmUserConnection")));
    EXPECT_TRUE(window.mdiArea()->subWindowList().first()->isVisible());
}

// The display-name change, on a real installation.
class DisplayName : public ::testing::Test {
protected:
    // Loading the parameters makes Acme the held display name. The title is set so tests can see
    // the part before "  - Systems" replaced while the suffix is kept.
    DisplayName() {
        storage::LoadParameters(h.state, h.prompts);
        window.setWindowTitle(QStringLiteral("Before  - Systems"));
    }
    void change() { window.findChild<QAction*>(QStringLiteral("mChangeName"))->trigger(); }

    const QString kAsk = QStringLiteral("Enter the New Name to Display in the Window Header.");
    // install comes before h because h is built from install.makeState().
    qmtest::TestInstallation install;
    qmtest::AdminHarness h{install.makeState()};
    // No child factories; these tests use only the name entry of the Edit menu.
    admin::frmMDIMain window{h.ctx, admin::ChildFactories{}};
};

// The row stores the cipher of the typed text, blanks included. DisplayName after the reload is
// trimmed, and the title's leading part becomes the trimmed name with the suffix kept.
TEST_F(DisplayName, NameIsStoredAsTypedAndTheCaptionLosesTheBlanks) {
    h.prompts.expectInput(kAsk).withDefault(QString()).answer(QStringLiteral("  Velnor Office "));
    change();
    h.prompts.expectDone();
    EXPECT_EQ(qmtest::storedCipher(install, h.state, storage::param::COMPANY),
              h.state.encipher(QStringLiteral("  Velnor Office ")));
    EXPECT_EQ(h.state.DisplayName, QStringLiteral("Velnor Office"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Velnor Office  - Systems"));
}

// Cancel and an empty answer are both taken as no change: nothing is stored and the title is
// untouched.
TEST_F(DisplayName, CancelOrEmptyChangesNothing) {
    h.prompts.expectInput(kAsk).cancel();
    change();
    h.prompts.expectInput(kAsk).answer(QString());
    change();
    h.prompts.expectDone();
    EXPECT_EQ(qmtest::storedCipher(install, h.state, storage::param::COMPANY),
              h.state.encipher(QStringLiteral("Acme")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Before  - Systems"));
}

// With the COMPANY row deleted, the update adds no row and the held name stays Acme. The title is
// still rebuilt, from that held name, replacing Before.
TEST_F(DisplayName, MissingRowAddsNothingAndTheCaptionTakesTheNameHeld) {
    install.deleteParameter(storage::param::COMPANY);
    h.prompts.expectInput(kAsk).answer(QStringLiteral("Other"));
    change();
    h.prompts.expectDone();
    EXPECT_TRUE(qmtest::storedCipher(install, h.state, storage::param::COMPANY).isNull());
    EXPECT_EQ(h.state.DisplayName, QStringLiteral("Acme"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Acme  - Systems"));
}

// The failed update raises no message of its own; only the reload reports the failed open. Name,
// title and stored row all stay as they were.
TEST_F(DisplayName, UnopenableDatabaseIsNotReportedByTheChangeItself) {
    h.state.NativeConnString = install.connString().replace(QStringLiteral("data_qmr.vnr"),
                                                            QStringLiteral("missing/none.vnr"));
    db::Connection probe;
    const QString openFailure =
        qmtest::errorOf([&] { probe.open(h.state.NativeConnString); }).description;
    h.prompts.expectInput(kAsk).answer(QStringLiteral("Other"));
    // One message only: the reload's own report of the failed open.
    h.prompts.expectMessage(openFailure, Buttons::Ok, Icon::None);
    change();
    h.prompts.expectDone();
    EXPECT_EQ(h.state.DisplayName, QStringLiteral("Acme"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Acme  - Systems"));
    EXPECT_EQ(qmtest::storedCipher(install, h.state, storage::param::COMPANY),
              h.state.encipher(QStringLiteral("Acme")));
}

} // namespace
