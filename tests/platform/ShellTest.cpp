// DesktopShell: what opening a target starts, the code-page conversion on the
// way, and the real launch mechanisms (a program started, a failure silent).
#include "platform/Shell.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using platform::DesktopShell;
using platform::ShellLaunch;
using platform::ShellLaunchFor;
using Kind = platform::ShellLaunch::Kind;

void writeFile(const QString& path, const QByteArray& content, bool executable) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// A folder with a program, a document and a sub-folder.
class ShellFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        writeFile(path("tool.sh"), "#!/bin/sh\nexit 0\n", true);
        writeFile(path("notes.txt"), "notes\n", false);
        // Files on a network share or a removable drive often all carry the
        // execute bit: only a real program is started.
        writeFile(path("report.pdf"), "%PDF-1.4\n", true);
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), path("true-copy")));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Reports")));
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// The launch decision, case by case, with the folder as the working folder.
TEST_F(ShellFolder, WhatOpeningStarts) {
    struct Case {
        QString target;
        Kind kind;
        QString program; // StartProgram
        QUrl url;        // OpenUrl
    };
    const Case cases[] = {
        {path("tool.sh"), Kind::StartProgram, path("tool.sh"), {}},
        {QStringLiteral("tool.sh"), Kind::StartProgram, path("tool.sh"), {}},
        {path("notes.txt"), Kind::OpenUrl, {}, QUrl::fromLocalFile(path("notes.txt"))},
        {QStringLiteral("notes.txt"), Kind::OpenUrl, {}, QUrl::fromLocalFile(path("notes.txt"))},
        {path("report.pdf"), Kind::OpenUrl, {}, QUrl::fromLocalFile(path("report.pdf"))},
        {path("true-copy"), Kind::StartProgram, path("true-copy"), {}},
        // A folder carries the x bit but is opened, not started.
        {path("Reports"), Kind::OpenUrl, {}, QUrl::fromLocalFile(path("Reports"))},
        {QStringLiteral("https://www.velnor.example/manual.htm"),
         Kind::OpenUrl,
         {},
         QUrl(QStringLiteral("https://www.velnor.example/manual.htm"))},
        {QStringLiteral("https://www.velnor.example/Manual Page.htm"),
         Kind::OpenUrl,
         {},
         QUrl(QStringLiteral("https://www.velnor.example/Manual%20Page.htm"))},
        {QStringLiteral("mailto:help@velnor.example"),
         Kind::OpenUrl,
         {},
         QUrl(QStringLiteral("mailto:help@velnor.example"))},
        // A drive letter is no scheme: a (missing) path, handed on as a file.
        {QStringLiteral("C:\\Payroll\\pay.exe"),
         Kind::OpenUrl,
         {},
         QUrl::fromLocalFile(path(QStringLiteral("C:\\Payroll\\pay.exe")))},
        {QStringLiteral("/no/such/folder/file.doc"),
         Kind::OpenUrl,
         {},
         QUrl::fromLocalFile(QStringLiteral("/no/such/folder/file.doc"))},
        {QString(), Kind::Nothing, {}, {}},
    };
    for (const Case& c : cases) {
        const ShellLaunch launch = ShellLaunchFor(c.target, dir.path());
        EXPECT_EQ(launch.kind, c.kind) << c.target.toStdString();
        if (c.kind == Kind::StartProgram) {
            EXPECT_EQ(launch.program, c.program) << c.target.toStdString();
            EXPECT_EQ(launch.workingFolder, dir.path()) << c.target.toStdString();
        }
        if (c.kind == Kind::OpenUrl) {
            EXPECT_EQ(launch.url, c.url) << c.target.toStdString();
        }
    }
}

TEST_F(ShellFolder, BareCommandNameOnTheSearchPathIsStarted) {
    const ShellLaunch launch = ShellLaunchFor(QStringLiteral("sh"), dir.path());
    ASSERT_EQ(launch.kind, Kind::StartProgram);
    const QFileInfo program(launch.program);
    EXPECT_TRUE(program.isAbsolute());
    EXPECT_EQ(program.fileName(), QStringLiteral("sh"));
    EXPECT_TRUE(program.isExecutable());
}

// Launch mechanisms that only record.
struct Recorder {
    QStringList started;
    QStringList folders;
    QList<QUrl> urls;
    DesktopShell::Launchers launchers() {
        return {[this](const QString& program, const QString& folder) {
                    started << program;
                    folders << folder;
                    return true;
                },
                [this](const QUrl& url) {
                    urls << url;
                    return true;
                }};
    }
};

TEST_F(ShellFolder, ProgramStartsInTheHomeFolder) {
    Recorder recorder;
    DesktopShell shell(cipher::CodePage::windows1252(), recorder.launchers());
    shell.open(path("tool.sh"));
    EXPECT_EQ(recorder.started, QStringList{path("tool.sh")});
    EXPECT_EQ(recorder.folders, QStringList{QDir::homePath()});
    EXPECT_TRUE(recorder.urls.isEmpty());
}

TEST_F(ShellFolder, DocumentsAndAddressesGoToTheOpener) {
    Recorder recorder;
    DesktopShell shell(cipher::CodePage::windows1252(), recorder.launchers());
    shell.open(path("notes.txt"));
    shell.open(QStringLiteral("https://www.velnor.example"));
    EXPECT_TRUE(recorder.started.isEmpty());
    EXPECT_EQ(recorder.urls, (QList<QUrl>{QUrl::fromLocalFile(path("notes.txt")),
                                          QUrl(QStringLiteral("https://www.velnor.example"))}));
}

TEST(DesktopShellCodePage, TargetReachesTheOpenerAsTheCodePageCarriesIt) {
    Recorder recorder;
    DesktopShell shell(cipher::CodePage::windows1252(), recorder.launchers());
    // ü, the en dash and ó are windows-1252 characters; Ł and ź are not and
    // become their similar letters, 中 has none and becomes '?'.
    shell.open(QStringLiteral("/no/such/Zürich–Łódź–中.txt"));
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.front().toLocalFile(), QStringLiteral("/no/such/Zürich–Lódz–?.txt"));
    EXPECT_EQ(shell.throughCodePage(QStringLiteral("€ Ω")), QStringLiteral("€ ?"));
}

TEST_F(ShellFolder, ConvertedNameDecidesWhichProgramStarts) {
    // "run-Ł.sh" cannot be written in windows-1252: the shell is handed
    // "run-L.sh", and that is the program that starts.
    writeFile(path(QStringLiteral("run-Ł.sh")), "#!/bin/sh\n", true);
    writeFile(path(QStringLiteral("run-L.sh")), "#!/bin/sh\n", true);
    Recorder recorder;
    DesktopShell shell(cipher::CodePage::windows1252(), recorder.launchers());
    shell.open(path(QStringLiteral("run-Ł.sh")));
    EXPECT_EQ(recorder.started, QStringList{path(QStringLiteral("run-L.sh"))});
}

TEST(DesktopShellSilence, FailingLauncherStaysSilent) {
    DesktopShell::Launchers throwing{
        [](const QString&, const QString&) -> bool { throw std::runtime_error("no"); },
        [](const QUrl&) -> bool { throw std::runtime_error("no"); }};
    DesktopShell shell(cipher::CodePage::windows1252(), throwing);
    EXPECT_NO_THROW(shell.open(QStringLiteral("/no/such/file.txt")));
    EXPECT_NO_THROW(shell.open(QStringLiteral("sh")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The real mechanisms.

// Waits up to 10 s for a file to appear with content.
QByteArray waitForFile(const QString& path) {
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray content = file.readAll();
            if (content.endsWith('\n'))
                return content;
        }
        QThread::msleep(20);
    }
    return {};
}

TEST_F(ShellFolder, RealProgramIsStartedDetachedInTheHomeFolder) {
    const QString marker = path("started.txt");
    writeFile(path("where.sh"), QStringLiteral("#!/bin/sh\npwd > '%1'\n").arg(marker).toLocal8Bit(),
              true);
    DesktopShell shell(cipher::CodePage::windows1252());
    shell.open(path("where.sh"));
    const QByteArray folder = waitForFile(marker);
    ASSERT_FALSE(folder.isEmpty()) << "the program did not run";
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(folder.trimmed())).canonicalFilePath(),
              QFileInfo(QDir::homePath()).canonicalFilePath());
}

TEST(DesktopShellReal, MissingPathReturnsWithoutAMessage) {
    // No desktop opener is reachable: the search path holds nothing.
    QTemporaryDir emptyBin;
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", emptyBin.path().toLocal8Bit());
    DesktopShell shell(cipher::CodePage::windows1252());
    EXPECT_NO_THROW(shell.open(QStringLiteral("/no/such/folder/report.doc")));
    qputenv("PATH", savedPath);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

} // namespace
