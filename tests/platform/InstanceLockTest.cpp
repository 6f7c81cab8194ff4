// The running-instance check across real processes: this test program runs
// itself as the other instance (the disabled test below, run on request).
#include "platform/InstanceLock.h"

#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using platform::InstanceLock;

const char* const kFolderVar = "QM_LOCK_CHILD_FOLDER";
const char* const kUserVar = "QM_LOCK_CHILD_USER";
const char* const kHoldVar = "QM_LOCK_CHILD_HOLD";

// The other instance: takes the lock, says whether it got it, and with
// QM_LOCK_CHILD_HOLD keeps it until its standard input closes.
TEST(InstanceLockChild, DISABLED_TakeLock) {
    if (qEnvironmentVariableIsEmpty(kFolderVar))
        GTEST_SKIP() << "run only as the other instance of the instance-lock tests";
    InstanceLock lock(qEnvironmentVariable(kUserVar), qEnvironmentVariable(kFolderVar));
    const bool held = lock.tryLock();
    std::printf("\nQM-LOCK:%s\n", held ? "held" : "refused");
    std::fflush(stdout);
    if (held && !qEnvironmentVariableIsEmpty(kHoldVar)) {
        while (std::getchar() != EOF) {
        }
    }
}

// Another instance of this program, as a process.
class OtherInstance {
public:
    // Starts it and waits for its answer: "held" or "refused".
    QString start(const QString& folder, const QString& user, bool hold) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFolderVar), folder);
        env.insert(QString::fromLatin1(kUserVar), user);
        if (hold)
            env.insert(QString::fromLatin1(kHoldVar), QStringLiteral("1"));
        process_.setProcessEnvironment(env);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=InstanceLockChild.DISABLED_TakeLock"),
                        QStringLiteral("--gtest_also_run_disabled_tests")});
        if (!process_.waitForStarted(10000))
            return QStringLiteral("did not start");
        const QDeadlineTimer deadline(20000);
        QByteArray out;
        while (!deadline.hasExpired()) {
            process_.waitForReadyRead(100);
            out += process_.readAllStandardOutput();
            const int at = out.indexOf("QM-LOCK:");
            if (at >= 0 && out.indexOf('\n', at) > at)
                return QString::fromLatin1(out.mid(at + 8, out.indexOf('\n', at) - at - 8));
            if (process_.state() == QProcess::NotRunning && !process_.bytesAvailable())
                break;
        }
        return QStringLiteral("no answer: ") + QString::fromLocal8Bit(out);
    }

    // Lets a holding instance end normally.
    bool finish() {
        process_.closeWriteChannel();
        return process_.waitForFinished(10000) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }

    // Ends it the hard way: no clean-up runs.
    void kill() {
        process_.kill();
        process_.waitForFinished(10000);
    }

    ~OtherInstance() {
        if (process_.state() != QProcess::NotRunning)
            kill();
    }

private:
    QProcess process_;
};

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

TEST_F(InstanceLockTest, RunningInstanceRefusesTheSameUserOnly) {
    OtherInstance other;
    ASSERT_EQ(other.start(dir.path(), QStringLiteral("alice"), true), QStringLiteral("held"));

    InstanceLock second(QStringLiteral("alice"), dir.path());
    EXPECT_FALSE(second.tryLock());
    EXPECT_FALSE(second.isLocked());

    InstanceLock otherUser(QStringLiteral("bob"), dir.path());
    EXPECT_TRUE(otherUser.tryLock());

    // Once the first instance has ended, the next start runs.
    ASSERT_TRUE(other.finish());
    EXPECT_FALSE(QFileInfo::exists(second.filePath())) << "the lock was left behind";
    EXPECT_TRUE(second.tryLock());
    EXPECT_TRUE(second.isLocked());
}

TEST_F(InstanceLockTest, ThisInstanceRefusesAnother) {
    auto first = std::make_unique<InstanceLock>(QStringLiteral("alice"), dir.path());
    ASSERT_TRUE(first->tryLock());
    {
        OtherInstance other;
        EXPECT_EQ(other.start(dir.path(), QStringLiteral("alice"), false),
                  QStringLiteral("refused"));
    }
    EXPECT_TRUE(first->isLocked()) << "the running instance must stay untouched";
    first.reset();
    OtherInstance later;
    EXPECT_EQ(later.start(dir.path(), QStringLiteral("alice"), false), QStringLiteral("held"));
}

TEST_F(InstanceLockTest, LockOfADeadInstanceIsTakenOver) {
    InstanceLock lock(QStringLiteral("alice"), dir.path());
    {
        OtherInstance crashed;
        ASSERT_EQ(crashed.start(dir.path(), QStringLiteral("alice"), true), QStringLiteral("held"));
        crashed.kill();
    }
    ASSERT_TRUE(QFileInfo::exists(lock.filePath())) << "a killed instance leaves its lock file";
    EXPECT_TRUE(lock.tryLock());
    EXPECT_TRUE(lock.isLocked());
}

TEST_F(InstanceLockTest, LongRunningInstanceNeverGoesStale) {
    OtherInstance other;
    ASSERT_EQ(other.start(dir.path(), QStringLiteral("alice"), true), QStringLiteral("held"));
    InstanceLock second(QStringLiteral("alice"), dir.path());
    // The running instance took its lock a day ago.
    QFile file(second.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                 QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(second.tryLock());
    EXPECT_TRUE(other.finish());
}

TEST_F(InstanceLockTest, SecondCallOfTheHolderStaysTrue) {
    InstanceLock lock(QStringLiteral("alice"), dir.path());
    EXPECT_TRUE(lock.tryLock());
    EXPECT_TRUE(lock.tryLock());
}

TEST_F(InstanceLockTest, LockFileIsPerUserInsideTheFolder) {
    const InstanceLock alice(QStringLiteral("alice"), dir.path());
    const InstanceLock slash(QStringLiteral("dom/ain\\bob"), dir.path());
    EXPECT_EQ(QFileInfo(alice.filePath()).absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_TRUE(QFileInfo(alice.filePath()).fileName().contains(QStringLiteral("alice")));
    // A separator in the name must not lead out of the folder.
    EXPECT_EQ(QFileInfo(slash.filePath()).absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_NE(alice.filePath(), slash.filePath());
}

TEST_F(InstanceLockTest, MissingFolderIsCreated) {
    const QString folder = dir.filePath(QStringLiteral("run/quillmere"));
    InstanceLock lock(QStringLiteral("alice"), folder);
    EXPECT_TRUE(lock.tryLock());
    EXPECT_TRUE(QFileInfo::exists(lock.filePath()));
}

TEST_F(InstanceLockTest, UnusableFolderDoesNotBlockTheStart) {
    // A folder below a plain file can never be made, whoever runs the test.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    InstanceLock lock(QStringLiteral("alice"), plain.fileName() + QStringLiteral("/sub"));
    EXPECT_TRUE(lock.tryLock());
    EXPECT_FALSE(lock.isLocked());
}

TEST(InstanceLockDefault, FolderIsUsable) {
    const QString folder = InstanceLock::defaultFolder();
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isAbsolute());
    // A lock really takes hold there, and a second one for the same user is refused.
    const QString user = QStringLiteral("qm-test-%1").arg(QCoreApplication::applicationPid());
    InstanceLock first(user);
    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.isLocked());
    InstanceLock second(user);
    EXPECT_FALSE(second.tryLock());
}

} // namespace
