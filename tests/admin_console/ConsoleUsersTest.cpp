// The user side of the console: selecting a user, the refresh, GetUserID,
// Populate_Users, and restoring a selection from code, which counts as a
// click on that list.
#include "ConsoleHarness.h"
#include "FakeProvider.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace {

using qmtest::ConsoleHarness;
using qmtest::list;
using qmtest::pressEntry;
using qmtest::selectedText;
using qmtest::texts;

const QString kSmith = QStringLiteral("Smith,  John ((JSMITH))");
const QString kDoe = QStringLiteral("Doe,  Ann ((ADOE))");

struct ConsoleUsers : ::testing::Test {
    ConsoleHarness h;
    ConsoleHarness::Seeded ids = h.seed();
    std::unique_ptr<admin::frmLists> console = h.openConsole();

    QListWidget* users() { return list(console.get(), "lstUsers"); }
    QListWidget* systems() { return list(console.get(), "lstSystems"); }
    QListWidget* all() { return list(console.get(), "lstSystemsAll"); }
    QString caption() { return qmtest::control<QLabel>(console.get(), "Label1")->text(); }
    // True only when both the add-system and edit-system buttons are enabled.
    bool systemButtonsOn() {
        return qmtest::control<QPushButton>(console.get(), "btn_AddSystem")->isEnabled() &&
               qmtest::control<QPushButton>(console.get(), "btn_EditSystem")->isEnabled();
    }
};

// The assigned list is sorted by description, with personal systems included. Each entry's
// UserRole holds the system id, e.g. item 1 is Payroll.
TEST_F(ConsoleUsers, SelectingAUserShowsHisSystemsAndEveryAdministratorSystem) {
    EXPECT_EQ(texts(users()), (QStringList{kDoe, kSmith}));
    pressEntry(users(), kSmith);

    EXPECT_EQ(caption(), QStringLiteral("Smith,  John  Assigned Systems"));
    EXPECT_EQ(h.state.SelectedLoginId, QStringLiteral("JSMITH"));
    EXPECT_EQ(console->GetUserID(), QStringLiteral("JSMITH"));
    // Administrator and personal systems alike, sorted.
    EXPECT_EQ(texts(systems()),
              (QStringList{QStringLiteral("My Notes"), QStringLiteral("Payroll")}));
    EXPECT_EQ(systems()->item(1)->data(Qt::UserRole).toLongLong(), ids.payroll);
    // Every administrator system, in the statement's order.
    EXPECT_TRUE(all()->isVisible());
    EXPECT_EQ(texts(all()), (QStringList{QStringLiteral("Mail"), QStringLiteral("Payroll"),
                                         QStringLiteral("Wiki")}));
    EXPECT_EQ(all()->item(2)->data(Qt::UserRole).toLongLong(), ids.wiki);
    EXPECT_TRUE(systemButtonsOn());
    EXPECT_EQ(console->activeListName(), QStringLiteral("lstUsers"));

    pressEntry(users(), kDoe);
    EXPECT_EQ(caption(), QStringLiteral("Doe,  Ann  Assigned Systems"));
    EXPECT_EQ(texts(systems()), QStringList{QStringLiteral("Mail")});
}

// Before any selection GetUserID tests false. The empty-area press shows the system side and
// enables its buttons, but the caption keeps "Systems" and lstSystemsAll stays empty.
TEST_F(ConsoleUsers, AClickWithoutAnEntryOpensTheSystemSideButLeavesTheCaption) {
    EXPECT_FALSE(console->GetUserID());
    qmtest::pressEmptyPart(users());
    EXPECT_TRUE(selectedText(users()).isEmpty());
    EXPECT_TRUE(all()->isVisible());
    EXPECT_TRUE(systemButtonsOn());
    EXPECT_EQ(caption(), QStringLiteral("Systems"));
    EXPECT_EQ(all()->count(), 0); // nothing selected: nothing reloaded
    EXPECT_EQ(console->activeListName(), QStringLiteral("lstUsers"));
    EXPECT_TRUE(h.state.SelectedLoginId.isEmpty());
}

// Pressing either system list, or a focus-in on any list, changes only `activeListName`; the
// stored login, the selections and the assigned entries stay.
TEST_F(ConsoleUsers, SelectingTheSystemListsOnlyTellsWhichListWasUsed) {
    pressEntry(users(), kSmith);
    pressEntry(systems(), QStringLiteral("Payroll"));
    EXPECT_EQ(console->activeListName(), QStringLiteral("lstSystems"));
    pressEntry(all(), QStringLiteral("Wiki"));
    EXPECT_EQ(console->activeListName(), QStringLiteral("lstSystemsAll"));
    EXPECT_EQ(h.state.SelectedLoginId, QStringLiteral("JSMITH"));
    EXPECT_EQ(texts(systems()),
              (QStringList{QStringLiteral("My Notes"), QStringLiteral("Payroll")}));

    // The focus arriving at a list says the same, and does nothing else.
    const struct {
        QListWidget* list;
        const char* name;
    } focused[] = {{users(), "lstUsers"}, {systems(), "lstSystems"}, {all(), "lstSystemsAll"}};
    for (const auto& f : focused) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(f.list, &in);
        EXPECT_EQ(console->activeListName(), QString::fromLatin1(f.name));
    }
    EXPECT_EQ(selectedText(users()), kSmith);
    EXPECT_EQ(selectedText(all()), QStringLiteral("Wiki"));
}

// The refresh re-reads the users, which picks up NEW, and clears the user selection and both
// system lists. It hides lstSystemsAll, shows Label4 and disables the system buttons, yet the
// caption and the stored login stay.
TEST_F(ConsoleUsers, RefreshEmptiesTheSystemSideButKeepsTheCaptionAndTheSelectedLogin) {
    pressEntry(users(), kSmith);
    h.inst.addUser(QStringLiteral("NEW"), QStringLiteral("Newman"), QStringLiteral("Nora"));
    qmtest::control<QPushButton>(console.get(), "btn_Refresh_Users")->click();

    EXPECT_EQ(texts(users()), (QStringList{kDoe, QStringLiteral("Newman,  Nora ((NEW))"), kSmith}));
    EXPECT_TRUE(selectedText(users()).isEmpty());
    EXPECT_EQ(systems()->count(), 0);
    EXPECT_FALSE(all()->isVisible());
    EXPECT_EQ(all()->count(), 0);
    EXPECT_TRUE(qmtest::control<QLabel>(console.get(), "Label4")->isVisible());
    EXPECT_FALSE(qmtest::control<QPushButton>(console.get(), "btn_AddSystem")->isEnabled());
    EXPECT_FALSE(qmtest::control<QPushButton>(console.get(), "btn_EditSystem")->isEnabled());
    EXPECT_EQ(caption(), QStringLiteral("Smith,  John  Assigned Systems"));
    EXPECT_EQ(h.state.SelectedLoginId, QStringLiteral("JSMITH"));
}

// Populate_Users selects the stored user again after reloading. Once his row is gone, no entry is
// selected and GetUserID tests false.
TEST_F(ConsoleUsers, PopulateUsersSelectsTheSameUserAgainOrNobodyWhenHeIsGone) {
    pressEntry(users(), kSmith);
    console->Populate_Users();
    EXPECT_EQ(selectedText(users()), kSmith);

    h.inst.exec(QStringLiteral("delete from tbl_users_qmr where fld_loginid='JSMITH'"));
    console->Populate_Users();
    EXPECT_EQ(texts(users()), QStringList{kDoe});
    EXPECT_TRUE(selectedText(users()).isEmpty());
    EXPECT_FALSE(console->GetUserID());
}

// Restoring the user selection from code runs the selection of that user in
// full: an administrator sees what another workstation (or an editor) just
// stored without clicking the user again.
TEST_F(ConsoleUsers, RestoringTheUserSelectionCountsAsAClick) {
    pressEntry(users(), kSmith);
    pressEntry(all(), QStringLiteral("Wiki"));
    ASSERT_EQ(console->activeListName(), QStringLiteral("lstSystemsAll"));
    const qint64 backup = h.inst.addSystem(QStringLiteral("Backup"), QStringLiteral("/srv/backup"));
    h.inst.assign(backup, QStringLiteral("JSMITH"));
    // The stored login is overwritten so that the check below shows the restore wrote it back from
    // the reselected entry.
    h.state.SelectedLoginId = QStringLiteral("somebody else");

    console->Populate_Users();

    // The restore re-ran the full selection: the login is written again, both system lists are
    // re-read with Backup, and lstUsers counts as used.
    EXPECT_EQ(h.state.SelectedLoginId, QStringLiteral("JSMITH"));
    EXPECT_EQ(texts(systems()), (QStringList{QStringLiteral("Backup"), QStringLiteral("My Notes"),
                                             QStringLiteral("Payroll")}));
    EXPECT_EQ(texts(all()), (QStringList{QStringLiteral("Backup"), QStringLiteral("Mail"),
                                         QStringLiteral("Payroll"), QStringLiteral("Wiki")}));
    EXPECT_EQ(console->activeListName(), QStringLiteral("lstUsers"));
}

TEST_F(ConsoleUsers, RestoringASystemSelectionCountsAsAClickOnItsList) {
    pressEntry(users(), kSmith);
    pressEntry(systems(), QStringLiteral("Payroll"));
    pressEntry(all(), QStringLiteral("Wiki"));
    ASSERT_EQ(console->activeListName(), QStringLiteral("lstSystemsAll"));

    // Restoring the Payroll selection in lstSystems counts as a click there, and lastSelection
    // takes its text.
    console->Populate_Systems();
    EXPECT_EQ(selectedText(systems()), QStringLiteral("Payroll"));
    EXPECT_EQ(console->lastSelection(), QStringLiteral("Payroll"));
    EXPECT_EQ(console->activeListName(), QStringLiteral("lstSystems"));

    // The all-systems list selects what the last reload remembered.
    console->All_Systems_list();
    EXPECT_EQ(selectedText(all()), QStringLiteral("Payroll"));
    EXPECT_EQ(console->activeListName(), QStringLiteral("lstSystemsAll"));

    // Nothing to restore: nothing selected, and nothing counts as a click.
    systems()->clearSelection();
    console->Populate_Systems();
    EXPECT_TRUE(selectedText(systems()).isEmpty());
    EXPECT_EQ(console->activeListName(), QStringLiteral("lstSystemsAll"));
}

// Pressing the user again reloads both lists, and each selects the system chosen before, Payroll,
// while lstUsers becomes the used list.
TEST_F(ConsoleUsers, SelectingTheUserAgainHighlightsTheSystemSelectedInHisListBefore) {
    pressEntry(users(), kSmith);
    pressEntry(systems(), QStringLiteral("Payroll"));
    pressEntry(users(), kSmith);
    EXPECT_EQ(selectedText(systems()), QStringLiteral("Payroll"));
    EXPECT_EQ(selectedText(all()), QStringLiteral("Payroll"));
    EXPECT_EQ(console->activeListName(), QStringLiteral("lstUsers"));
}

// An unknown provider makes both reads fail, each with one message. The assigned list is cleared,
// the all-systems list keeps its earlier rows, and the wait cursor is gone afterwards.
TEST_F(ConsoleUsers, AnAssignedListThatCannotBeOpenedShowsTheErrorAndNoOtherUsersSystems) {
    pressEntry(users(), kSmith);
    h.state.ActiveConnString = QStringLiteral("Provider=NoSuchProvider;");
    // One message for each list the selection reads: the assigned, then all.
    for (int list = 0; list < 2; ++list)
        h.prompts.expectMessage(QStringLiteral("There has been an error: Provider cannot be "
                                               "found. It may not be properly installed."),
                                platform::Buttons::Ok, platform::Icon::None);
    pressEntry(users(), kDoe);
    EXPECT_EQ(caption(), QStringLiteral("Doe,  Ann  Assigned Systems"));
    // Smith's systems must not stay listed under Doe's caption.
    EXPECT_EQ(systems()->count(), 0);
    // The administrator systems are the same for everyone: they stay.
    EXPECT_EQ(texts(all()), (QStringList{QStringLiteral("Mail"), QStringLiteral("Payroll"),
                                         QStringLiteral("Wiki")}));
    h.prompts.expectDone();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A read that fails part-way shows the error once and keeps the rows read
// before it, in either system list.
TEST_F(ConsoleUsers, ASystemsReadThatFailsPartWayKeepsTheRowsReadBefore) {
    // Each case gets a fresh fake provider that serves three rows and fails at index 2, so rows 0
    // and 1 (Alpha, Beta) load, Gamma never does, and one error message appears.
    pressEntry(users(), kSmith);
    struct Case {
        const char* list;
        std::function<void(admin::frmLists&)> reload;
    };
    const Case cases[] = {
        {"lstSystems", [](admin::frmLists& c) { c.Populate_Systems(); }},
        {"lstSystemsAll", [](admin::frmLists& c) { c.All_Systems_list(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        qmtest::FakeProvider fake;
        fake.script().columns = {QStringLiteral("fld_system_id"),
                                 QStringLiteral("fld_description")};
        fake.script().rows = {{qint64(7), QStringLiteral("Alpha")},
                              {qint64(8), QStringLiteral("Beta")},
                              {qint64(9), QStringLiteral("Gamma")}};
        fake.script().failAtRow = 2;
        h.state.ActiveConnString = fake.connString();
        h.prompts.expectMessage(QStringLiteral("There has been an error: The directory server "
                                               "went away."),
                                platform::Buttons::Ok, platform::Icon::None);
        c.reload(*console);
        QListWidget* target = list(console.get(), c.list);
        EXPECT_EQ(texts(target), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
        // The second kept entry carries id 8, so the ids stay paired with their descriptions.
        EXPECT_EQ(target->item(1)->data(Qt::UserRole).toLongLong(), 8);
        h.prompts.expectDone();
    }
}

// The rights rows use "MIXEDCASE" and "mixedcase" while the user is "mixedCase", and both systems
// still show, so login ids match regardless of case.
TEST_F(ConsoleUsers, LoginIdsListedInAnotherCaseStillFindTheirSystems) {
    h.inst.addUser(QStringLiteral("mixedCase"), QStringLiteral("Mix"), QStringLiteral("Max"));
    h.inst.assign(ids.wiki, QStringLiteral("MIXEDCASE"));
    h.inst.assign(ids.mail, QStringLiteral("mixedcase"));
    console->Populate_Users();
    pressEntry(users(), QStringLiteral("Mix,  Max ((mixedCase))"));
    EXPECT_EQ(texts(systems()), (QStringList{QStringLiteral("Mail"), QStringLiteral("Wiki")}));
}

} // namespace
