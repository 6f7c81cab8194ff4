// Selecting an entry, by mouse or keyboard: Remove System shown for personal
// entries, every row with the entry's text opened, trimmed.
#include "LauncherHarness.h"

namespace launchertest {
namespace {

// Fixture with three entries for jdoe: Archive is assigned and has blanks around its location,
// Notes is personal and Payroll is assigned.
class LaunchingTest : public LauncherTest {
protected:
    void SetUp() override {
        addAssigned(QStringLiteral("Archive"), QStringLiteral("  /srv/archive  "));
        addPersonal(QStringLiteral("Notes"), QStringLiteral("/home/jdoe/notes.txt"));
        addAssigned(QStringLiteral("Payroll"), QStringLiteral("https://payroll.example/"));
        open();
        // Each entry's text is the type letter, " -" and the description.
        ASSERT_EQ(entries(), QStringList({QStringLiteral("A -Archive"), QStringLiteral("P -Notes"),
                                          QStringLiteral("A -Payroll")}));
    }
};

TEST_F(LaunchingTest, AClickOpensTheEntryTrimmedAndSetsRemoveSystemByItsPrefix) {
    const struct {
        int row;
        QString opened;
        bool removeShown;
    } cases[] = {
        {1, QStringLiteral("/home/jdoe/notes.txt"), true},
        {0, QStringLiteral("/srv/archive"), false}, // surrounding blanks trimmed
        {1, QStringLiteral("/home/jdoe/notes.txt"), true},
        {2, QStringLiteral("https://payroll.example/"), false},
    };
    // Row 1 is visited twice, once before and once after row 0. Remove System must therefore be
    // shown, hidden and shown again according to the prefix of the entry clicked.
    for (const auto& c : cases) {
        shell.opened.clear();
        click(c.row);
        EXPECT_EQ(shell.opened, QStringList{c.opened}) << "row " << c.row;
        EXPECT_EQ(removeButton()->isVisible(), c.removeShown) << "row " << c.row;
        EXPECT_EQ(list()->currentRow(), c.row);
    }
}

TEST_F(LaunchingTest, ClickingTheSelectedEntryAgainOpensItAgainButADoubleClickOpensOnce) {
    click(2);
    // A second click on the entry that is already selected opens it once more.
    click(2);
    EXPECT_EQ(shell.opened, QStringList({QStringLiteral("https://payroll.example/"),
                                         QStringLiteral("https://payroll.example/")}));
    shell.opened.clear();
    // The press, release, double-click and release sequence opens the entry once, not once per
    // click.
    doubleClick(0);
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("/srv/archive")});
}

TEST_F(LaunchingTest, KeyboardMovesOpenEachEntryTheyReach) {
    // The list needs focus for the key events sent to it to move the current row.
    list()->setFocus();
    QCoreApplication::processEvents();
    key(Qt::Key_Down); // the first entry, not the second
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down); // already at the end: nothing moves, nothing opens
    EXPECT_EQ(shell.opened,
              QStringList({QStringLiteral("/srv/archive"), QStringLiteral("/home/jdoe/notes.txt"),
                           QStringLiteral("https://payroll.example/")}));
    EXPECT_FALSE(removeButton()->isVisible());
    // Up from the last row reaches the personal Notes entry: Remove System is shown and a fourth
    // location is opened.
    key(Qt::Key_Up);
    EXPECT_TRUE(removeButton()->isVisible());
    EXPECT_EQ(shell.opened.size(), 4);
    key(Qt::Key_Home);
    EXPECT_EQ(shell.opened.last(), QStringLiteral("/srv/archive"));
}

TEST_F(LaunchingTest, LoadingTheListOpensNothingAndLeavesRemoveSystemAsItWas) {
    click(1);
    ASSERT_TRUE(removeButton()->isVisible());
    shell.opened.clear();
    // Refresh reloads the list. Afterwards no entry is selected, and nothing is opened even once
    // focus is back on the list.
    window->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    list()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_TRUE(removeButton()->isVisible()); // a load does not touch it
}

TEST_F(LauncherTest, TwoEntriesWithTheSameTextBothOpenInRowOrder) {
    addAssigned(QStringLiteral("Tools"), QStringLiteral("/opt/first"));
    addAssigned(QStringLiteral("Tools"), QStringLiteral("/opt/second"));
    addPersonal(QStringLiteral("Tools"), QStringLiteral("/home/jdoe/own"));
    open();
    ASSERT_EQ(list()->count(), 3);
    const int assigned = entries().indexOf(QStringLiteral("A -Tools"));
    const int last = entries().lastIndexOf(QStringLiteral("A -Tools"));
    ASSERT_NE(assigned, last);
    // Clicking the later A -Tools row opens every row with that same text, the earlier one first.
    // P -Tools differs in its prefix and is not opened.
    click(last);
    EXPECT_EQ(shell.opened, QStringList({window->entryTable()[assigned].location.trimmed(),
                                         window->entryTable()[last].location.trimmed()}));
    QStringList both = shell.opened;
    // Sorting checks that the two opened locations are the two assigned ones, whichever order rows
    // with equal descriptions come back in.
    both.sort();
    EXPECT_EQ(both, QStringList({QStringLiteral("/opt/first"), QStringLiteral("/opt/second")}));
}

} // namespace
} // namespace launchertest
