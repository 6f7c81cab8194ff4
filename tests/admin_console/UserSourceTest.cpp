// The user directory without widgets: the source of each kind, the entry
// text and the login id taken back out of it, the source captions.
#include "admin/UserSource.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using admin::LoginIdFromEntry;
using admin::UserEntryText;

// Two blanks follow the comma, and the login id sits inside "((" and "))".
TEST(UserEntry, IsSurnameCommaTwoBlanksGivenNameAndLoginInDoubleParentheses) {
    EXPECT_EQ(
        UserEntryText(QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("JSMITH")),
        QStringLiteral("Smith,  John ((JSMITH))"));
    EXPECT_EQ(LoginIdFromEntry(QStringLiteral("Smith,  John ((JSMITH))")),
              QStringLiteral("JSMITH"));
}

// The login id is the text after the first "((" up to the first "))" after it. With no "))" there
// is no login id at all.
TEST(UserEntry, LoginIdIsTakenFromTheFirstOpeningToTheNextClosing) {
    struct Case {
        const char* entry;
        std::optional<QString> login;
    };
    const Case cases[] = {
        {"Smith,  John ((JSMITH))", QStringLiteral("JSMITH")},
        // A login id holding "))": only the part before the first one.
        {"Smith,  John ((J))SMITH))", QStringLiteral("J")},
        // A surname holding "((": the text after the first one counts.
        {"O((Hare,  Kim ((KOH))", QStringLiteral("Hare,  Kim ((KOH")},
        {"Doe,  Jane (())", QString()},
        {"O'Brien,  Sean ((o'brien))", QStringLiteral("o'brien")},
        // Nothing selected: no "))" to find, so no login id.
        {"", std::nullopt},
        {"Smith,  John ((JSMITH", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginIdFromEntry(QString::fromUtf8(c.entry)), c.login) << c.entry;
}

// ACCESS reads the active connection, NETWORKACCESS the native one and OTHER the user connection.
// All three use one statement whose aliases match the directory's attribute names, so the rows can
// be read the same way as directory rows.
TEST(UserSource, EachKindReadsItsOwnStoreWithItsOwnStatement) {
    storage::RunState state;
    state.NativeConnString = QStringLiteral("native");
    state.ActiveConnString = QStringLiteral("active");
    state.UserConnString = QStringLiteral("users");
    struct Case {
        const char* kind;
        const char* connection;
        bool native;
    };
    const Case cases[] = {
        {"ACCESS", "active", true},
        {"NETWORKACCESS", "native", true},
        {"OTHER", "users", true},
    };
    for (const Case& c : cases) {
        state.UserSourceKind = QString::fromLatin1(c.kind);
        const auto source = admin::UserSourceFor(state);
        ASSERT_TRUE(source) << c.kind;
        EXPECT_EQ(source->connectionString, QString::fromLatin1(c.connection)) << c.kind;
        EXPECT_EQ(source->statement,
                  QStringLiteral("SELECT fld_loginid as samaccountname, fld_lastname as sn, "
                                 "fld_firstname as givenname from tbl_users_qmr order by "
                                 "fld_lastname, fld_firstname"))
            << c.kind;
    }

    // For AD, the user connection string is taken as the directory host and placed inside the LDAP
    // path. The connection itself is always the fixed directory provider string.
    state.UserSourceKind = QStringLiteral("AD");
    state.UserConnString = QStringLiteral("dc1.example.org");
    const auto directory = admin::UserSourceFor(state);
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->connectionString, QStringLiteral("Provider=ADSDSOObject;"));
    EXPECT_EQ(directory->statement,
              QStringLiteral("SELECT samaccountname, givenname, sn FROM 'LDAP://dc1.example.org' "
                             "where objectClass='user' order by sn"));

    // Kinds match exactly and in upper case only. An empty, lower-case or unknown kind gives no
    // source.
    for (const char* kind : {"", "access", "LDAP", "ORACLE"}) {
        state.UserSourceKind = QString::fromLatin1(kind);
        EXPECT_FALSE(admin::UserSourceFor(state)) << kind;
    }
}

// AD is captioned Active Directory only for users; for systems it falls to "Other Database", as do
// unknown and lower-case kinds.
TEST(UserSource, CaptionsNameTheKinds) {
    struct Case {
        const char* kind;
        const char* users;
        const char* systems;
    };
    const Case cases[] = {
        {"ACCESS", "Local Database", "Local Database"},
        {"NETWORKACCESS", "Network Database", "Network Database"},
        {"AD", "Active Directory", "Other Database"},
        {"OTHER", "Other Database", "Other Database"},
        {"", "Other Database", "Other Database"},
        {"access", "Other Database", "Other Database"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(admin::UserSourceCaption(QString::fromLatin1(c.kind)),
                  QString::fromLatin1(c.users))
            << c.kind;
        EXPECT_EQ(admin::SystemsSourceCaption(QString::fromLatin1(c.kind)),
                  QString::fromLatin1(c.systems))
            << c.kind;
    }
}

} // namespace
