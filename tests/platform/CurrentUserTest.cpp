// CurrentUserName: asked of the system once, then served from the run state.
#include "platform/CurrentUser.h"

#include "storage/RunState.h"
#include "support/QtPrinters.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <pwd.h>

namespace {

using platform::CurrentUserName;

// A stand-in for the system that counts how often it is asked.
struct CountingSystem {
    QString name;
    int asked = 0;
    // The returned function captures this, so the CountingSystem must outlive it; every call
    // counts once and answers the current name.
    std::function<QString()> query() {
        return [this] {
            ++asked;
            return name;
        };
    }
};

// The first call asks the system and stores the answer in state.CurrentUser. Changing the name
// afterwards shows that later calls answer from that cache, and the count stays at one.
TEST(CurrentUserName, AsksTheSystemOnceAndCaches) {
    storage::RunState state;
    CountingSystem system{QStringLiteral("JDoe")};
    const auto query = system.query();

    EXPECT_EQ(CurrentUserName(state, query), QStringLiteral("JDoe"));
    EXPECT_EQ(state.CurrentUser, QStringLiteral("JDoe"));

    system.name = QStringLiteral("someone.else"); // the system would now answer differently
    EXPECT_EQ(CurrentUserName(state, query), QStringLiteral("JDoe"));
    EXPECT_EQ(CurrentUserName(state, query), QStringLiteral("JDoe"));
    EXPECT_EQ(system.asked, 1);
}

// A name already held in the run state is returned as it is, and the query is never called.
TEST(CurrentUserName, CachedNameIsReturnedWithoutAsking) {
    storage::RunState state;
    state.CurrentUser = QStringLiteral("already.known");
    CountingSystem system{QStringLiteral("other")};
    EXPECT_EQ(CurrentUserName(state, system.query()), QStringLiteral("already.known"));
    EXPECT_EQ(system.asked, 0);
}

// The cache lives in each RunState, not across them, so two fresh states ask twice.
TEST(CurrentUserName, EachRunStateAsksForItself) {
    storage::RunState first;
    storage::RunState second;
    CountingSystem system{QStringLiteral("jdoe")};
    CurrentUserName(first, system.query());
    CurrentUserName(second, system.query());
    EXPECT_EQ(system.asked, 2);
}

// Compares the result with the output of id -un, trimmed of its newline. The test stops if id does
// not finish within ten seconds or prints nothing. SystemUserName must agree as well.
TEST(CurrentUserName, RealSystemNameMatchesIdAndIsCached) {
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    ASSERT_TRUE(id.waitForFinished(10000));
    const QString expected = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    ASSERT_FALSE(expected.isEmpty());

    storage::RunState state;
    EXPECT_EQ(CurrentUserName(state), expected);
    EXPECT_EQ(state.CurrentUser, expected);
    EXPECT_EQ(platform::SystemUserName(), expected);
}

TEST(UserNameOfUid, KnownAccountByName) {
    // uid 0 is root on every system these tests run on.
    EXPECT_EQ(platform::UserNameOfUid(0), QStringLiteral("root"));
}

// The assertion stops the test if this uid has an account here. Otherwise the name falls back to
// the uid written in decimal.
TEST(UserNameOfUid, AccountWithoutNameFallsBackToTheNumber) {
    const uid_t unknown = 3999999999U;
    ASSERT_EQ(getpwuid(unknown), nullptr) << "uid " << unknown << " exists here";
    EXPECT_EQ(platform::UserNameOfUid(unknown), QStringLiteral("3999999999"));
}

} // namespace
