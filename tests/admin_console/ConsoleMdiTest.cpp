// The console as a child window of an MDI area, as the administration
// window shows it: its frame, EXIT, and the Load steps running again when
// it is activated coming from another child window.
#include "ConsoleHarness.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace {

using qmtest::ConsoleHarness;
using qmtest::list;
using qmtest::pressEntry;
using qmtest::texts;

struct ConsoleInMdi : ::testing::Test {
    ConsoleHarness h;
    ConsoleHarness::Seeded ids = h.seed();
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    QPointer<admin::frmLists> console = new admin::frmLists(h.ctx);
    QMdiSubWindow* sub = nullptr;
    QMdiSubWindow* other = nullptr;

    void SetUp() override {
        main.setCentralWidget(area);
        main.resize(1200, 800);
        main.show();
        sub = area->addSubWindow(console);
        sub->show();
        auto* note = new QLabel(QStringLiteral("another child"));
        other = area->addSubWindow(note);
        other->show();
        area->setActiveSubWindow(sub);
        QApplication::processEvents();
    }
    QListWidget* users() { return list(console, "lstUsers"); }
    QListWidget* systems() { return list(console, "lstSystems"); }
};

TEST_F(ConsoleInMdi, HasAFixedFrameWithoutMinimiseOrMaximiseAndItsTitle) {
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("Users and Systems"));
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(console->size(), QSize(892, 381));
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    EXPECT_EQ(texts(users()).size(), 2);
    // Opening and activating it counts as no use of a list.
    EXPECT_TRUE(console->activeListName().isEmpty());
}

TEST_F(ConsoleInMdi, ExitClosesTheChildWindow) {
    qmtest::control<QPushButton>(console, "Command1")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(console.isNull());
    EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(ConsoleInMdi, ComingBackFromAnotherChildWindowRunsTheLoadStepsAgain) {
    pressEntry(users(), QStringLiteral("Smith,  John ((JSMITH))"));
    ASSERT_EQ(systems()->count(), 2);
    h.inst.addUser(QStringLiteral("NEW"), QStringLiteral("Newman"), QStringLiteral("Nora"));

    // Deactivated and activated again without another child in between (a
    // modal dialog of its own, say): nothing reloads.
    area->setActiveSubWindow(nullptr);
    area->setActiveSubWindow(sub);
    EXPECT_EQ(texts(users()).size(), 2);
    EXPECT_EQ(systems()->count(), 2);

    area->setActiveSubWindow(other);
    area->setActiveSubWindow(sub);
    EXPECT_EQ(texts(users()), (QStringList{QStringLiteral("Doe,  Ann ((ADOE))"),
                                           QStringLiteral("Newman,  Nora ((NEW))"),
                                           QStringLiteral("Smith,  John ((JSMITH))")}));
    EXPECT_EQ(systems()->count(), 0);
    // The system side keeps its state.
    EXPECT_TRUE(list(console, "lstSystemsAll")->isVisible());
    EXPECT_EQ(qmtest::control<QLabel>(console, "Label1")->text(),
              QStringLiteral("Smith,  John  Assigned Systems"));
}

} // namespace
