// The systems side: assignment by dropping a system of the all-systems list
// onto the user's list, and the trash with its three deletions. Every drop
// is a real drag event delivered to the target after presses on the source.
#include "ConsoleHarness.h"

#include <QLabel>
#include <QPushButton>

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using qmtest::ConsoleHarness;
using qmtest::dropOn;
using qmtest::list;
using qmtest::pressEntry;
using qmtest::selectedText;
using qmtest::texts;

// List entries read "Last,  First ((LOGIN))" with two spaces after the comma.
const QString kSmith = QStringLiteral("Smith,  John ((JSMITH))");
const QString kDoe = QStringLiteral("Doe,  Ann ((ADOE))");
// The prompt texts must match the console's wording exactly, since ScriptedPrompts compares the
// text it expects with the text it is shown.
const QString kDeleteUser = QStringLiteral(
    "You are about to delete the current users. Click OK to continue or CANCEL to abort.");
const QString kDeleteSystem = QStringLiteral("You are about to delete the current system from ALL "
                                             "users. Click OK to continue or CANCEL to abort.");

struct ConsoleSystems : ::testing::Test {
    ConsoleHarness h;
    ConsoleHarness::Seeded ids = h.seed();
    // Seeding runs before the console opens, because members are initialised in declaration order;
    // the console's first load therefore sees the seeded rows.
    std::unique_ptr<admin::frmLists> console = h.openConsole();

    QListWidget* users() { return list(console.get(), "lstUsers"); }
    QListWidget* systems() { return list(console.get(), "lstSystems"); }
    QListWidget* all() { return list(console.get(), "lstSystemsAll"); }
    QWidget* trash() { return qmtest::control<QWidget>(console.get(), "Picture1"); }

    // Drags the selected entry of source onto target.
    bool drag(QListWidget* source, QWidget* target) {
        // The dragged data comes from the source's current selection, so callers press an entry
        // first; the temporary QMimeData lives until `dropOn` returns.
        return dropOn(target, *qmtest::listDragData(source));
    }
    // The assignment rows of a login id, as "systemid|login", in table order.
    QStringList rights(const QString& login) {
        // Ordered by rowid, the rows appear in insertion order, and duplicate assignments show as
        // separate rows.
        return h.rows(QStringLiteral("select fld_systemid, fld_loginid_count from "
                                     "tbl_userrights_qmr where fld_loginid_count=? order by "
                                     "rowid"),
                      {login});
    }
    // With id 3 and "ADOE" this gives "3|ADOE", the format `rights` returns.
    QString right(qint64 id, const char* login) {
        return QString::number(id) + u'|' + QString::fromLatin1(login);
    }
    int count(const QString& sql) { return h.rows(sql).size(); }
};

// The seeded ADOE already has Mail, so the new Wiki row follows it in rowid order.
TEST_F(ConsoleSystems, DroppingASystemOnTheUsersListAssignsIt) {
    pressEntry(users(), kDoe);
    pressEntry(all(), QStringLiteral("Wiki"));
    EXPECT_TRUE(drag(all(), systems()->viewport()));

    EXPECT_EQ(rights(QStringLiteral("ADOE")),
              (QStringList{right(ids.mail, "ADOE"), right(ids.wiki, "ADOE")}));
    EXPECT_EQ(texts(systems()), (QStringList{QStringLiteral("Mail"), QStringLiteral("Wiki")}));
    // The user stays selected, and all systems are still listed.
    EXPECT_EQ(selectedText(users()), kDoe);
    EXPECT_EQ(all()->count(), 3);
    // The launcher's reading of the same user shows it too.
    EXPECT_EQ(h.rows(QStringLiteral("select fld_description from qry_systems_qmr where "
                                    "fld_loginid='ADOE' order by fld_description")),
              (QStringList{QStringLiteral("Mail"), QStringLiteral("Wiki")}));
}

// The login "kLee" is expected back in exactly that case, so the console stores the id as the list
// shows it.
TEST_F(ConsoleSystems, TheLoginIdIsStoredAsTheUserSourceListsIt) {
    h.inst.addUser(QStringLiteral("kLee"), QStringLiteral("Lee"), QStringLiteral("Kim"));
    console->Populate_Users();
    pressEntry(users(), QStringLiteral("Lee,  Kim ((kLee))"));
    pressEntry(all(), QStringLiteral("Mail"));
    drag(all(), systems()->viewport());
    EXPECT_EQ(rights(QStringLiteral("kLee")), QStringList{right(ids.mail, "kLee")});
}

// All three drops are accepted, yet ADOE keeps only the seeded Mail row: the drop assigns only
// when lstSystemsAll was the list used last.
TEST_F(ConsoleSystems, ADropOnTheUsersListDoesNothingUnlessTheAllSystemsListWasUsedLast) {
    pressEntry(users(), kDoe);
    pressEntry(all(), QStringLiteral("Wiki"));
    pressEntry(users(), kDoe); // lstUsers used last
    EXPECT_TRUE(drag(users(), systems()->viewport()));
    pressEntry(systems(), QStringLiteral("Mail")); // lstSystems used last
    EXPECT_TRUE(drag(systems(), systems()->viewport()));
    // A file from outside, after the user list was used.
    pressEntry(users(), kDoe);
    EXPECT_TRUE(dropOn(systems()->viewport(), *qmtest::fileDragData()));
    EXPECT_EQ(rights(QStringLiteral("ADOE")), QStringList{right(ids.mail, "ADOE")});
    EXPECT_EQ(texts(systems()), QStringList{QStringLiteral("Mail")});
}

// The user list accepts the drop but neither its entries nor the assignment rows change. The
// all-systems list refuses even a drag enter, so `dropOn` returns false.
TEST_F(ConsoleSystems, DropsOnTheUserListAreTakenAndChangeNothing) {
    pressEntry(users(), kDoe);
    pressEntry(all(), QStringLiteral("Wiki"));
    const QStringList before = texts(users());
    EXPECT_TRUE(drag(all(), users()->viewport()));
    EXPECT_EQ(texts(users()), before);
    EXPECT_EQ(rights(QStringLiteral("ADOE")), QStringList{right(ids.mail, "ADOE")});
    // The all-systems list takes no drops.
    EXPECT_FALSE(dropOn(all()->viewport(), *qmtest::fileDragData()));
    EXPECT_EQ(all()->count(), 3);
}

// Each drop inserts a row, giving ADOE Mail, Wiki, Wiki. A single trash drop of the selected Wiki
// then removes both Wiki rows, without a prompt.
TEST_F(ConsoleSystems, AssigningTwiceShowsTwiceAndOneTrashDropRemovesBoth) {
    pressEntry(users(), kDoe);
    for (int i = 0; i < 2; ++i) {
        pressEntry(all(), QStringLiteral("Wiki"));
        drag(all(), systems()->viewport());
    }
    EXPECT_EQ(
        rights(QStringLiteral("ADOE")),
        (QStringList{right(ids.mail, "ADOE"), right(ids.wiki, "ADOE"), right(ids.wiki, "ADOE")}));
    EXPECT_EQ(texts(systems()), (QStringList{QStringLiteral("Mail"), QStringLiteral("Wiki"),
                                             QStringLiteral("Wiki")}));

    // An assignment goes at once, without a question.
    pressEntry(systems(), QStringLiteral("Wiki"));
    EXPECT_TRUE(drag(systems(), trash()));
    EXPECT_EQ(rights(QStringLiteral("ADOE")), QStringList{right(ids.mail, "ADOE")});
    EXPECT_EQ(texts(systems()), QStringList{QStringLiteral("Mail")});
    // The system itself stays.
    EXPECT_EQ(texts(all()), (QStringList{QStringLiteral("Mail"), QStringLiteral("Payroll"),
                                         QStringLiteral("Wiki")}));
}

// Only the assignment row goes; the personal system's row in tbl_systems_qmr stays, so exactly one
// 'P' row remains.
TEST_F(ConsoleSystems, RemovingAPersonalSystemsAssignmentKeepsItsRow) {
    pressEntry(users(), kSmith);
    pressEntry(systems(), QStringLiteral("My Notes"));
    drag(systems(), trash());
    EXPECT_EQ(rights(QStringLiteral("JSMITH")), QStringList{right(ids.payroll, "JSMITH")});
    EXPECT_EQ(count(QStringLiteral("select * from tbl_systems_qmr where fld_type='P'")), 1);
}

// The seeded Wiki is removed and a personal Wiki is added before an administrator's Wiki, so the
// personal row comes first.
TEST_F(ConsoleSystems, TheLookupByDescriptionTakesTheFirstRowPersonalOrNot) {
    // A personal system named like the administrator's Wiki, stored first.
    h.inst.exec(QStringLiteral("delete from tbl_systems_qmr where fld_system_id=?"), {ids.wiki});
    const qint64 personal = h.inst.addSystem(QStringLiteral("Wiki"), QStringLiteral("/home/wiki"),
                                             QStringLiteral("P"), QStringLiteral("ADOE"));
    const qint64 admins = h.inst.addSystem(QStringLiteral("Wiki"), QStringLiteral("https://wiki"));
    // The ids must rise in insertion order, or the test would not tell the two Wiki rows apart.
    ASSERT_LT(personal, admins);
    console->All_Systems_list();
    pressEntry(users(), kSmith);
    pressEntry(all(), QStringLiteral("Wiki"));
    // The all-systems entry carries the administrator's id, yet the stored assignment below
    // carries the personal id. The drop looks the system up by description and takes the first
    // row.
    ASSERT_EQ(all()->selectedItems().first()->data(Qt::UserRole).toLongLong(), admins);
    drag(all(), systems()->viewport());
    EXPECT_EQ(rights(QStringLiteral("JSMITH")),
              (QStringList{right(ids.payroll, "JSMITH"), right(ids.notes, "JSMITH"),
                           right(personal, "JSMITH")}));
    EXPECT_EQ(texts(systems()), (QStringList{QStringLiteral("My Notes"), QStringLiteral("Payroll"),
                                             QStringLiteral("Wiki")}));
}

// A description with an apostrophe must be found and assigned like any other.
TEST_F(ConsoleSystems, ADescriptionWithAnApostropheIsFoundLikeAnyOther) {
    const qint64 id = h.inst.addSystem(QStringLiteral("Bob's Tools"), QStringLiteral("/opt/bob"));
    pressEntry(users(), kDoe);
    pressEntry(all(), QStringLiteral("Bob's Tools"));
    drag(all(), systems()->viewport());
    EXPECT_EQ(rights(QStringLiteral("ADOE")),
              (QStringList{right(ids.mail, "ADOE"), right(id, "ADOE")}));
}

// No list has been used yet. Even with a login left in the run state, a trash drop and a list drop
// are both accepted but delete nothing and raise no prompt.
TEST_F(ConsoleSystems, ATrashDropBeforeAnyListWasUsedDoesNothing) {
    EXPECT_TRUE(console->activeListName().isEmpty());
    h.state.SelectedLoginId = QStringLiteral("JSMITH"); // left by an earlier console
    EXPECT_TRUE(dropOn(trash(), *qmtest::fileDragData()));
    EXPECT_TRUE(dropOn(systems()->viewport(), *qmtest::fileDragData()));
    EXPECT_EQ(count(QStringLiteral("select * from tbl_users_qmr")), 2);
    EXPECT_EQ(count(QStringLiteral("select * from tbl_userrights_qmr")), 3);
    EXPECT_TRUE(h.prompts.calls().empty());
}

// Cancel leaves both users in place. After that, OK on a file drop deletes JSMITH, because
// lstUsers is still the list used last.
TEST_F(ConsoleSystems, DeletingAUserAsksThenRemovesHimAndHisAssignments) {
    pressEntry(users(), kSmith);
    h.prompts.expectMessage(kDeleteUser, Buttons::OkCancel, Icon::None).answer(Answer::Cancel);
    EXPECT_TRUE(drag(users(), trash()));
    EXPECT_EQ(count(QStringLiteral("select * from tbl_users_qmr")), 2);
    EXPECT_EQ(texts(users()), (QStringList{kDoe, kSmith}));

    h.prompts.expectMessage(kDeleteUser, Buttons::OkCancel, Icon::None).answer(Answer::Ok);
    // A file dragged in from outside does the same as the user's own entry.
    EXPECT_TRUE(dropOn(trash(), *qmtest::fileDragData()));
    EXPECT_EQ(h.rows(QStringLiteral("select fld_loginid from tbl_users_qmr")),
              QStringList{QStringLiteral("ADOE")});
    EXPECT_TRUE(rights(QStringLiteral("JSMITH")).isEmpty());
    EXPECT_EQ(rights(QStringLiteral("ADOE")).size(), 1);
    // The personal system's row stays.
    EXPECT_EQ(count(QStringLiteral("select * from tbl_systems_qmr")), 4);
    // The Load steps ran: both lists cleared, the users read again.
    EXPECT_EQ(texts(users()), QStringList{kDoe});
    EXPECT_EQ(systems()->count(), 0);
    // They keep the system side as it was.
    EXPECT_TRUE(all()->isVisible());
    EXPECT_EQ(qmtest::control<QLabel>(console.get(), "Label1")->text(),
              QStringLiteral("Smith,  John  Assigned Systems"));
}

// After the refresh, the used list and the stored login still point at JSMITH, but the list has no
// selection, and a trash drop must then delete nothing and ask nothing.
TEST_F(ConsoleSystems, AfterARefreshAStrayTrashDropDeletesNobody) {
    pressEntry(users(), kSmith);
    qmtest::control<QPushButton>(console.get(), "btn_Refresh_Users")->click();
    ASSERT_EQ(console->activeListName(), QStringLiteral("lstUsers"));
    ASSERT_EQ(h.state.SelectedLoginId, QStringLiteral("JSMITH"));
    // The list shows no selection now: a file dropped on the trash must not
    // take the user clicked before the refresh with it.
    EXPECT_TRUE(dropOn(trash(), *qmtest::fileDragData()));
    EXPECT_EQ(count(QStringLiteral("select * from tbl_users_qmr")), 2);
    EXPECT_EQ(rights(QStringLiteral("JSMITH")).size(), 2);
    EXPECT_TRUE(h.prompts.calls().empty());
}

// Cancel keeps all four system rows, and `expectDone` checks that the prompt was shown. OK then
// deletes only the system's row.
TEST_F(ConsoleSystems, DeletingASystemAsksThenRemovesItsRowButKeepsItsAssignments) {
    pressEntry(users(), kSmith);
    pressEntry(all(), QStringLiteral("Payroll"));
    h.prompts.expectMessage(kDeleteSystem, Buttons::OkCancel, Icon::None).answer(Answer::Cancel);
    EXPECT_TRUE(drag(all(), trash()));
    EXPECT_EQ(count(QStringLiteral("select * from tbl_systems_qmr")), 4);
    EXPECT_EQ(all()->count(), 3);
    h.prompts.expectDone();

    pressEntry(all(), QStringLiteral("Payroll"));
    h.prompts.expectMessage(kDeleteSystem, Buttons::OkCancel, Icon::None).answer(Answer::Ok);
    EXPECT_TRUE(drag(all(), trash()));
    EXPECT_TRUE(
        h.rows(QStringLiteral("select * from tbl_systems_qmr where fld_system_id=?"), {ids.payroll})
            .isEmpty());
    // The assignment row stays and no longer shows anywhere.
    EXPECT_EQ(rights(QStringLiteral("JSMITH")),
              (QStringList{right(ids.payroll, "JSMITH"), right(ids.notes, "JSMITH")}));
    // The assignment row survives, yet Payroll shows in neither list, so both lists read systems
    // joined to existing rows.
    EXPECT_EQ(texts(systems()), QStringList{QStringLiteral("My Notes")});
    EXPECT_EQ(texts(all()), (QStringList{QStringLiteral("Mail"), QStringLiteral("Wiki")}));
    EXPECT_TRUE(
        h.rows(QStringLiteral("select * from qry_systems_qmr where fld_system_id=?"), {ids.payroll})
            .isEmpty());
}

// Switching the kind to AD after the selection turns the deletion into an Ok-only notice; no rows
// or entries change.
TEST_F(ConsoleSystems, DeletingUsersIsRefusedWhileTheUsersComeFromTheDirectory) {
    pressEntry(users(), kSmith);
    h.state.UserSourceKind = QStringLiteral("AD");
    h.prompts.expectMessage(QStringLiteral("This program is useing Active Directory.  Users "
                                           "cannot be Added, Edited or Deleted from here."),
                            Buttons::Ok, Icon::None);
    EXPECT_TRUE(drag(users(), trash()));
    EXPECT_EQ(count(QStringLiteral("select * from tbl_users_qmr")), 2);
    EXPECT_EQ(count(QStringLiteral("select * from tbl_userrights_qmr")), 3);
    EXPECT_EQ(texts(users()), (QStringList{kDoe, kSmith}));
}

// The user source kind is OTHER, and UserConnString points at a second installation that holds
// only JSMITH, so he is the only user listed.
TEST(ConsoleTrash, DeletingAUserOfAnotherDatabaseRemovesHisAssignmentsButListsHimAgain) {
    qmtest::TestInstallation directory;
    directory.addUser(QStringLiteral("JSMITH"), QStringLiteral("Smith"), QStringLiteral("John"));
    ConsoleHarness h(QStringLiteral("OTHER"));
    h.seed();
    h.state.UserConnString = directory.connString();
    auto console = h.openConsole();
    auto* users = list(console.get(), "lstUsers");
    EXPECT_EQ(texts(users), QStringList{kSmith});
    pressEntry(users, kSmith);
    h.prompts.expectMessage(kDeleteUser, Buttons::OkCancel, Icon::None).answer(Answer::Ok);
    // The delete removes JSMITH's rights and user row from the main installation only. The
    // directory keeps him, so the re-read list shows him again.
    EXPECT_TRUE(
        dropOn(qmtest::control<QWidget>(console.get(), "Picture1"), *qmtest::listDragData(users)));
    EXPECT_TRUE(h.rows(QStringLiteral("select * from tbl_userrights_qmr where "
                                      "fld_loginid_count='JSMITH'"))
                    .isEmpty());
    EXPECT_TRUE(
        h.rows(QStringLiteral("select * from tbl_users_qmr where fld_loginid='JSMITH'")).isEmpty());
    EXPECT_EQ(directory.column(QStringLiteral("select fld_loginid from tbl_users_qmr")),
              QStringList{QStringLiteral("JSMITH")});
    EXPECT_EQ(texts(users), QStringList{kSmith});
}

// Each editor button prompts when nothing is chosen. A press on the empty part opens the system
// side with no user, and EditMode stays empty.
TEST_F(ConsoleSystems, TheEditorButtonsAskForASelectionFirst) {
    h.prompts.expectMessage(QStringLiteral("Please Choose a User."), Buttons::Ok, Icon::None);
    qmtest::control<QPushButton>(console.get(), "btnEditUser")->click();
    qmtest::pressEmptyPart(users()); // opens the system side without a user
    h.prompts.expectMessage(QStringLiteral("Please Choose a System."), Buttons::Ok, Icon::None);
    qmtest::control<QPushButton>(console.get(), "btn_EditSystem")->click();
    h.prompts.expectDone();
    EXPECT_TRUE(h.state.EditMode.isEmpty());
}

} // namespace
