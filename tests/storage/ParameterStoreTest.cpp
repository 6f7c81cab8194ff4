// Reading the parameter table into the run state, on real installations made
// by the deployment tool.
#include "storage/ParameterStore.h"
#include "storage/Schema.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompts.h"
#include "support/TestInstallation.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using qmtest::ScriptedPrompts;
using qmtest::TestInstallation;
using storage::LoadParameters;

// The members are initialized in declaration order: state is built from install, so install must
// stay declared first.
class ParameterStore : public ::testing::Test {
protected:
    TestInstallation install{QStringLiteral("Secret1")};
    storage::RunState state = install.makeState();
    ScriptedPrompts prompts;
};

TEST_F(ParameterStore, FirstLoadOfANewInstallationSwitchesQuitInTheTableOnly) {
    // COMPANY is set to "NO" so that the load can be shown to change the QUIT row only, not every
    // row that holds "NO".
    install.setParameter(QStringLiteral("COMPANY"), QStringLiteral("NO"));
    LoadParameters(state, prompts);

    EXPECT_EQ(state.AdminPassword, QStringLiteral("Secret1"));
    EXPECT_EQ(state.UserSourceKind, QStringLiteral("ACCESS"));
    EXPECT_EQ(state.SystemsSourceKind, QStringLiteral("ACCESS"));
    EXPECT_EQ(state.UserConnString, QStringLiteral("NA"));
    EXPECT_EQ(state.DataConnString, QStringLiteral("NA"));
    EXPECT_EQ(state.DisplayName, QStringLiteral("NO"));
    // BACK_END is "ACCESS" here, so the active connection is the native one.
    EXPECT_EQ(state.ActiveConnString, state.NativeConnString);
    // In memory QUIT stays "NO" for the first-run sequence; the table says YES.
    EXPECT_EQ(state.QuitFlag, QStringLiteral("NO"));
    EXPECT_EQ(install.parameter(QStringLiteral("QUIT")).trimmed(), QStringLiteral("YES"));
    // Only the QUIT row changed, not another row that also held "NO".
    EXPECT_EQ(install.parameter(QStringLiteral("COMPANY")).trimmed(), QStringLiteral("NO"));
    // The load leaves the shared connection closed.
    EXPECT_FALSE(state.SharedConnection.isOpen());

    // The second load reads the YES written by the first one and shows no prompts.
    LoadParameters(state, prompts);
    EXPECT_EQ(state.QuitFlag, QStringLiteral("YES"));
    EXPECT_TRUE(prompts.calls().empty());
}

TEST_F(ParameterStore, MissingRowLeavesTheValueAsItWas) {
    // Without a PWD row the load does not touch AdminPassword: it stays empty the first time and
    // keeps "kept" the second time.
    install.deleteParameter(QStringLiteral("PWD"));
    LoadParameters(state, prompts);
    EXPECT_EQ(state.AdminPassword, QString());

    state.AdminPassword = QStringLiteral("kept");
    LoadParameters(state, prompts);
    EXPECT_EQ(state.AdminPassword, QStringLiteral("kept"));
}

TEST_F(ParameterStore, NamesMatchExactlyAfterTrimmingAndTheLaterRowWins) {
    // The name and value are padded with blanks; after trimming, the name matches PWD and the
    // value becomes "spaced".
    install.addParameterRow(QStringLiteral("  PWD "), QStringLiteral("  spaced  "));
    install.addParameterRow(QStringLiteral("pwd"), QStringLiteral("lower"));
    // An unknown name is skipped without error.
    install.addParameterRow(QStringLiteral("UNKNOWN"), QStringLiteral("x"));
    LoadParameters(state, prompts);
    // The blank-padded name counts as PWD, comes after the original row and
    // wins; its value is trimmed. The lower-case name is ignored.
    EXPECT_EQ(state.AdminPassword, QStringLiteral("spaced"));
}

// Only the exact upper-case "OTHER" switches to CON_STRING_DATA; "other", the other values and a
// missing row all keep the native connection string.
TEST_F(ParameterStore, ChoosesTheSystemsDatabaseByBackEnd) {
    const QString other = QStringLiteral("DSN=Systems;UID=qm");
    const struct {
        const char* backEnd; // nullptr: the row is missing
        bool usesOther;
    } cases[] = {
        {"OTHER", true},  {"NETWORKACCESS", false}, {"ACCESS", false},
        {"other", false}, {nullptr, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own installation, so a BACK_END change made by one case does not
        // carry into the next.
        TestInstallation fresh;
        storage::RunState s = fresh.makeState();
        fresh.setParameter(QStringLiteral("CON_STRING_DATA"), other);
        if (c.backEnd)
            fresh.setParameter(QStringLiteral("BACK_END"), QString::fromLatin1(c.backEnd));
        else
            fresh.deleteParameter(QStringLiteral("BACK_END"));
        LoadParameters(s, prompts);
        EXPECT_EQ(s.ActiveConnString, c.usesOther ? other : s.NativeConnString)
            << (c.backEnd ? c.backEnd : "(missing)");
    }
}

TEST_F(ParameterStore, AFailedOpenShowsOneMessageAndKeepsTheNativeConnection) {
    // With the file gone, the open fails, and this message is the only prompt the load may show.
    QFile::remove(install.databasePath());
    state.AdminPassword = QStringLiteral("before");
    // ActiveConnString is set to a foreign value beforehand to show that a failed load resets it
    // to the native string.
    state.ActiveConnString = QStringLiteral("DSN=elsewhere");
    prompts.expectMessage(QStringLiteral("Could not find file '%1'.").arg(install.databasePath()),
                          Buttons::Ok, Icon::None);
    LoadParameters(state, prompts);

    ASSERT_EQ(prompts.calls().size(), 1u);
    EXPECT_TRUE(prompts.calls()[0].text.contains(install.databasePath()))
        << prompts.calls()[0].text.toStdString();
    EXPECT_EQ(state.ActiveConnString, state.NativeConnString);
    // AdminPassword keeps the value it had before, because no rows were read.
    EXPECT_EQ(state.AdminPassword, QStringLiteral("before"));
    EXPECT_FALSE(QFile::exists(install.databasePath())); // never created by opening
}

TEST_F(ParameterStore, AWrongSecretIsReportedOnce) {
    // The state and its connection string use a wrong secret for the real file, so the open fails
    // on the key rather than on a missing file.
    storage::Settings settings;
    settings.SharedSecret = QStringLiteral("not-the-secret");
    storage::RunState wrong(settings);
    wrong.NativeConnString =
        storage::BuildNativeConnString(install.folder(), settings.SharedSecret);
    prompts.expectMessage(QStringLiteral("Cannot open the database '%1': the file is not a "
                                         "database, or the database password (the SharedSecret "
                                         "setting) is wrong.")
                              .arg(install.databasePath()),
                          Buttons::Ok, Icon::None);
    LoadParameters(wrong, prompts);
    EXPECT_EQ(prompts.calls().size(), 1u);
    EXPECT_EQ(wrong.AdminPassword, QString());
}

TEST_F(ParameterStore, WritesUpdateOneRowByItsEncipheredName) {
    // The value is enciphered before it is placed between quotes, so the apostrophe in "it's new"
    // never reaches the SQL text as a quote.
    const QString sql =
        storage::ParameterUpdateStatement(state, QStringLiteral("PWD"), QStringLiteral("it's new"));
    EXPECT_EQ(sql, QStringLiteral("update tbl_params_qmr set fldValue='") +
                       state.encipher(QStringLiteral("it's new")) +
                       QStringLiteral("' where fldParamName='51A515405AA08D79'"));

    db::Connection connection;
    connection.open(state.NativeConnString);
    // The value is written with blanks around it; the reload trims them, so it reads back as "it's
    // new".
    storage::WriteParameter(state, connection, QStringLiteral("PWD"), QStringLiteral(" it's new "));
    connection.close();
    LoadParameters(state, prompts);
    EXPECT_EQ(state.AdminPassword, QStringLiteral("it's new"));
    // USER_SOURCE is unchanged, so the update's where clause matched only the PWD row.
    EXPECT_EQ(install.parameter(QStringLiteral("USER_SOURCE")).trimmed(), QStringLiteral("ACCESS"));

    // A parameter whose row is missing: the write changes nothing and is no failure.
    install.deleteParameter(QStringLiteral("COMPANY"));
    // With the COMPANY row deleted, the update matches no row; that is no error and no row is
    // added, so parameter() returns a null string.
    connection.open(state.NativeConnString);
    EXPECT_NO_THROW(
        storage::WriteParameter(state, connection, QStringLiteral("COMPANY"), QStringLiteral("X")));
    connection.close();
    EXPECT_TRUE(install.parameter(QStringLiteral("COMPANY")).isNull());
}
