// The generic save: which controls are fields, the statement built from the
// window's tag and field names, values bound as text, the row the tag
// chooses, and the connection's life around it.
#include "admin/SaveFormRecord.h"

#include "ConsoleHarness.h"
#include "FakeProvider.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

using qmtest::FakeCall;

// A window with the design given by the test: a tag and child controls.
struct Design {
    QWidget window;
    // The save reads the table name from this dynamic "tag" property.
    explicit Design(const QString& tag) { window.setProperty("tag", tag); }
    QLineEdit* text(const char* name, const QString& value, QWidget* parent = nullptr) {
        // Each control is parented to the window (or to the given frame), so it is destroyed with
        // the Design.
        auto* box = new QLineEdit(value, parent ? parent : &window);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    }
    QCheckBox* check(const char* name, Qt::CheckState state) {
        auto* box = new QCheckBox(&window);
        box->setObjectName(QString::fromLatin1(name));
        // Tri-state, so PartiallyChecked can be set as well as Checked and Unchecked.
        box->setTristate(true);
        box->setCheckState(state);
        return box;
    }
};

struct SaveTest : ::testing::Test {
    qmtest::ConsoleHarness h;
    qmtest::FakeProvider fake;
    // Points the active connection at the fake before each test, so the save opens its session
    // through the fake provider and every call is recorded.
    void SetUp() override { h.state.ActiveConnString = fake.connString(); }
    // Keeps only Execute calls and drops Open, Query and Close, so a test can count the statements
    // run.
    std::vector<FakeCall> executed() const {
        std::vector<FakeCall> list;
        for (const FakeCall& call : fake.calls())
            if (call.kind == FakeCall::Kind::Execute)
                list.push_back(call);
        return list;
    }
};

// Builds expected parameters as text values. An expectation built this way fails if the save binds
// a number where text is expected.
db::Params texts(std::initializer_list<const char*> values) {
    db::Params params;
    for (const char* v : values)
        params.emplace_back(QString::fromUtf8(v));
    return params;
}

// Fields are line edits and check boxes whose name starts with "fld_" in any letter case, at any
// depth, listed in creation order. A label named fld_label and txtOther are not fields. Values
// keep their blanks and quotes because they go as parameters, never into the statement text.
TEST_F(SaveTest, InsertNamesEachFieldInCreationOrderAndBindsEveryValueAsText) {
    Design d(QStringLiteral("tbl_users_qmr"));
    d.text("fld_firstname", QStringLiteral(" O'Neil "));
    new QLabel(QStringLiteral("not a field"), &d.window);
    auto* group = new QGroupBox(&d.window); // a field inside a frame counts too
    d.text("FLD_lastname", QStringLiteral("x'); drop table tbl_users_qmr; --"), group);
    d.text("Fld_loginid", QStringLiteral("KON"));
    // A checked box gives "1".
    d.check("fld_active", Qt::Checked);
    d.text("txtOther", QStringLiteral("ignored"));
    auto* label = new QLabel(QStringLiteral("a label is no field"), &d.window);
    label->setObjectName(QStringLiteral("fld_label"));

    admin::SaveFormRecord(h.ctx, d.window, QStringLiteral("I"), std::nullopt);

    const auto statements = executed();
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0].sql,
              QStringLiteral("insert into tbl_users_qmr (fld_firstname, FLD_lastname, "
                             "Fld_loginid, fld_active) values (?, ?, ?, ?)"));
    EXPECT_EQ(statements[0].params,
              texts({" O'Neil ", "x'); drop table tbl_users_qmr; --", "KON", "1"}));
}

// Expected text per state: Unchecked "0", Checked "1", PartiallyChecked "2".
TEST_F(SaveTest, CheckBoxesGiveTheirStateAsText) {
    for (const auto& [state, text] :
         {std::pair{Qt::Unchecked, "0"}, {Qt::Checked, "1"}, {Qt::PartiallyChecked, "2"}}) {
        Design d(QStringLiteral("tbl_users_qmr"));
        d.check("fld_active", state);
        // Lists the fields without saving. A fresh window per state keeps exactly one field in
        // each.
        const auto fields = admin::FieldValues(h.ctx, d.window);
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].value, QString::fromLatin1(text));
    }
}

// The row is chosen by the login id selected in the state, not by the edited field, so a login can
// be renamed. Here "NEWID" is set where "old'id" was, with the quote bound intact. The system id
// 42 plays no part for the users table.
TEST_F(SaveTest, UpdateOfUsersChoosesTheRowBySelectedLoginId) {
    h.state.SelectedLoginId = QStringLiteral("old'id");
    Design d(QStringLiteral("tbl_users_qmr"));
    d.text("fld_firstname", QStringLiteral("Ann"));
    d.text("fld_loginid", QStringLiteral("NEWID"));

    admin::SaveFormRecord(h.ctx, d.window, QStringLiteral("U"), 42);

    const auto statements = executed();
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0].sql, QStringLiteral("update tbl_users_qmr set fld_firstname=?, "
                                                "fld_loginid=? where fld_loginid=?"));
    EXPECT_EQ(statements[0].params, texts({"Ann", "NEWID", "old'id"}));
}

// For systems the key is the system id, bound as the number 7, not as text.
TEST_F(SaveTest, UpdateOfSystemsChoosesTheRowByTheSystemIdAsANumber) {
    Design d(QStringLiteral("tbl_systems_qmr"));
    d.text("fld_description", QStringLiteral("Payroll"));
    d.text("fld_location", QStringLiteral("C:\\Pay\\pay.exe"));

    admin::SaveFormRecord(h.ctx, d.window, QStringLiteral("U"), 7);

    const auto statements = executed();
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0].sql, QStringLiteral("update tbl_systems_qmr set fld_description=?, "
                                                "fld_location=? where fld_system_id=?"));
    // The location goes enciphered; the id is bound as a number.
    const db::Params expected{QStringLiteral("Payroll"),
                              h.state.encipher(QStringLiteral("C:\\Pay\\pay.exe")), qint64(7)};
    EXPECT_EQ(statements[0].params, expected);
    // Checks that enciphering really changes the path, so the expected parameter above cannot pass
    // by matching the plain text.
    EXPECT_NE(h.state.encipher(QStringLiteral("C:\\Pay\\pay.exe")),
              QStringLiteral("C:\\Pay\\pay.exe"));
}

// Each case runs no statement but still opens and closes exactly one session. The cases are a mode
// other than exactly "I" or "U" (so "u" counts), an unknown tag, systems with no id, and names
// holding a blank or a semicolon, or an empty tag.
TEST_F(SaveTest, NoStatementRunsForOtherModesTagsOrNamesButTheConnectionStillOpensAndCloses) {
    struct Case {
        const char* tag;
        const char* mode;
        const char* field;
        std::optional<qint64> systemId;
    };
    const Case cases[] = {
        {"tbl_users_qmr", "", "fld_firstname", std::nullopt},
        {"tbl_users_qmr", "u", "fld_firstname", std::nullopt},
        {"tbl_users_qmr", "X", "fld_firstname", std::nullopt},
        {"tbl_other_qmr", "U", "fld_firstname", 3},
        // No system selected: no row to choose.
        {"tbl_systems_qmr", "U", "fld_description", std::nullopt},
        // Names that could not stand in a statement.
        {"tbl users", "I", "fld_firstname", std::nullopt},
        {"", "I", "fld_firstname", std::nullopt},
        {"tbl_users_qmr", "I", "fld_first name", std::nullopt},
        {"tbl_users_qmr", "I", "fld_x;drop", std::nullopt},
    };
    for (const Case& c : cases) {
        // The fake keeps counting across iterations, so each case compares against counts taken
        // just before it.
        const int opensBefore = fake.count(FakeCall::Kind::Open);
        const int closesBefore = fake.count(FakeCall::Kind::Close);
        const std::size_t executedBefore = executed().size();
        Design d(QString::fromLatin1(c.tag));
        d.text(c.field, QStringLiteral("value"));
        admin::SaveFormRecord(h.ctx, d.window, QString::fromLatin1(c.mode), c.systemId);
        EXPECT_EQ(executed().size(), executedBefore) << c.tag << " " << c.mode << " " << c.field;
        EXPECT_EQ(fake.count(FakeCall::Kind::Open), opensBefore + 1) << c.tag << " " << c.mode;
        EXPECT_EQ(fake.count(FakeCall::Kind::Close), closesBefore + 1) << c.tag << " " << c.mode;
        // The shared connection is left closed after every case.
        EXPECT_FALSE(h.state.SharedConnection.isOpen());
    }
}

// The open throws inside the save; the test expects no statement, a closed connection and no
// prompt shown to the user.
TEST_F(SaveTest, AFailingConnectionIsNotReported) {
    fake.script().failOpen = QStringLiteral("no server");
    Design d(QStringLiteral("tbl_users_qmr"));
    d.text("fld_firstname", QStringLiteral("Ann"));
    admin::SaveFormRecord(h.ctx, d.window, QStringLiteral("I"), std::nullopt);
    EXPECT_TRUE(executed().empty());
    EXPECT_FALSE(h.state.SharedConnection.isOpen());
    EXPECT_TRUE(h.prompts.calls().empty());
}

// Runs against the harness's own database, with no fake, so the stored values are read back for
// real.
TEST(SaveFormRecordOnADatabase, StoresTextExactlyAndARefusedRowLeavesTheTableAsItWas) {
    qmtest::ConsoleHarness h;
    h.inst.addUser(QStringLiteral("TAKEN"), QStringLiteral("Old"), QStringLiteral("Row"));
    Design d(QStringLiteral("tbl_users_qmr"));
    auto* first = d.text("fld_firstname", QStringLiteral("  D'Arcy  "));
    d.text("fld_lastname", QStringLiteral("O'Neil"));
    auto* login = d.text("fld_loginid", QStringLiteral("DONEIL"));
    d.check("fld_active", Qt::Unchecked);

    admin::SaveFormRecord(h.ctx, d.window, QStringLiteral("I"), std::nullopt);
    // Leading and trailing blanks and apostrophes are stored unchanged, and the unchecked box
    // stores "0".
    EXPECT_EQ(h.rows(QStringLiteral("select fld_firstname, fld_lastname, fld_active from "
                                    "tbl_users_qmr where fld_loginid='DONEIL'")),
              QStringList{QStringLiteral("  D'Arcy  |O'Neil|0")});

    // A second row with a login id that is taken (letter case aside).
    first->setText(QStringLiteral("Other"));
    // The same window is reused, so the last name "O'Neil" and the unchecked box go again. Only
    // the first name and the login change.
    login->setText(QStringLiteral("taken"));
    admin::SaveFormRecord(h.ctx, d.window, QStringLiteral("I"), std::nullopt);
    // Only the first insert and the existing TAKEN row remain. The test also expects no exception
    // to escape the refused save.
    EXPECT_EQ(h.rows(QStringLiteral("select fld_loginid, fld_firstname from tbl_users_qmr order "
                                    "by fld_loginid")),
              (QStringList{QStringLiteral("DONEIL|  D'Arcy  "), QStringLiteral("TAKEN|Row")}));
    EXPECT_FALSE(h.state.SharedConnection.isOpen());
}

} // namespace
