// The about box: its look, the link to the maker's page, and System
// Information found through a registry store in a temporary file.
#include "about/frmAbout.h"
#include "platform/Registry.h"
#include "storage/RunState.h"
#include "storage/Version.h"
#include "storage/startup/AppContext.h"
#include "support/FakeAppWindows.h"
#include "support/QtPrinters.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Buttons;
using platform::Icon;

namespace {

// The only message the tests expect from System Information; the table cases expect it when no
// program is found or when the starter reports failure.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Each test gets its own temporary folder for the registry store and a context that routes the
// box's prompts, shell opens and window requests to recording fakes.
class About : public ::testing::Test {
protected:
    // Mixed case on purpose: the box is expected to show this address upper-cased but to open it
    // exactly as stored.
    About() { state.Config.MakerWebSite = QStringLiteral("https://www.maker.test"); }

    // Writes the registry store; "%D" in text stands for the temp folder.
    void writeRegistry(const QString& text) {
        QFile file(registryPath());
        // Truncate matters in the table loop: each case's store must hold only its own text. A
        // failed ASSERT here returns from this helper only, not from the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // For example "%D/msinfo" becomes the temporary folder's path followed by "/msinfo".
        file.write(QString(text).replace(QStringLiteral("%D"), dir.path()).toUtf8());
    }
    // This file need not exist: the "store file missing" case removes it and writes nothing.
    QString registryPath() const { return dir.filePath(QStringLiteral("registry.ini")); }
    // An (empty) file in the temp folder.
    QString touch(const QString& relative) {
        const QString path = dir.filePath(relative);
        // Parent folders are made first, e.g. "msinfo" for "msinfo/MSINFO32.EXE".
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Opening for writing creates the file with zero bytes; it is closed when file goes out of
        // scope.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir dir;
    storage::RunState state;
    qmtest::ScriptedPrompts prompts;
    qmtest::RecordingShell shell;
    qmtest::FakeAppWindows windows;
    startup::AppContext ctx{state, prompts, shell, windows};
};

// The box is checked unshown. The expected pixels are twips divided by 15, e.g. 5910 / 15 = 394
// and 120 / 15 = 8.
TEST_F(About, DefaultState) {
    platform::Registry registry(registryPath());
    about::frmAbout box(ctx, registry);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About - Velnor Quillmere"));
    EXPECT_EQ(box.size(), QSize(394, 266)); // 5910 x 3990 twips
    // Equal minimum and maximum sizes show that the box cannot be resized.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(box.windowIcon().isNull());

    auto* image = box.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->geometry(), QRect(8, 8, 32, 32));
    EXPECT_FALSE(image->pixmap().isNull());

    auto* title = box.findChild<QLabel*>(QStringLiteral("lblTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Velnor Quillmere"));
    EXPECT_EQ(title->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 14.25);
    EXPECT_TRUE(title->font().bold());
    EXPECT_TRUE(title->font().italic());
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(title->geometry(), QRect(70, 16, 259, 32));

    auto* version = box.findChild<QLabel*>(QStringLiteral("lblVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), storage::ProgramVersionText());
    EXPECT_DOUBLE_EQ(version->font().pointSizeF(), 8.25);
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));

    auto* grey = box.findChild<QFrame*>(QStringLiteral("Line1_0"));
    auto* white = box.findChild<QFrame*>(QStringLiteral("Line1_1"));
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(grey->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(white->palette().color(QPalette::Window), QColor(Qt::white));
    // The grey line at 163 and the 2-pixel white one at 164 overlap: the white lies one pixel
    // below the grey's top.
    EXPECT_EQ(grey->geometry().top(), 163);
    EXPECT_EQ(white->geometry().top(), 164);
    EXPECT_EQ(white->height(), 2);

    auto* link = box.findChild<QLabel*>(QStringLiteral("lblDisclaimer"));
    ASSERT_NE(link, nullptr);
    // The company name, two blanks, then the maker's address upper-cased.
    EXPECT_EQ(link->text(), QStringLiteral("Velnor, Inc.  HTTPS://WWW.MAKER.TEST"));
    EXPECT_TRUE(link->font().underline());
    EXPECT_TRUE(link->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(link->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(link->toolTip(), QStringLiteral("Click to Vistit Velnor's Main Page"));

    auto* ok = box.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), QRect(283, 175, 84, 23));
    auto* sysInfo = box.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    ASSERT_NE(sysInfo, nullptr);
    EXPECT_EQ(sysInfo->text(), QStringLiteral("&System Info..."));
    EXPECT_EQ(sysInfo->toolTip(), QStringLiteral("Displays System Information."));
    EXPECT_EQ(sysInfo->geometry(), QRect(284, 205, 83, 23));
}

// The click is a synthesised press and release at the label's centre, sent straight to the label.
TEST_F(About, LinkOpensTheMakersMainPageAndOkCloses) {
    platform::Registry registry(registryPath());
    about::frmAbout box(ctx, registry);
    box.show();
    auto* link = box.findChild<QLabel*>(QStringLiteral("lblDisclaimer"));
    const QPointF at(link->width() / 2.0, link->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, link->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The release carries NoButton as the held buttons, since no button is down once it has been
    // let go.
    QMouseEvent release(QEvent::MouseButtonRelease, at, link->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link, &press);
    QApplication::sendEvent(link, &release);
    // Exactly one open, with the address in its stored case, not the upper-cased one the label
    // shows.
    EXPECT_EQ(shell.opened, QStringList(QStringLiteral("https://www.maker.test")));
    // Opening the link leaves the box open; only OK closes it, with Accepted as the result.
    EXPECT_TRUE(box.isVisible());

    box.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

// Which program System Information starts for each registry store.
TEST_F(About, SystemInformationFollowsTheRegistry) {
    // The path returned here is the program the "second value only" case expects; "empty" holds a
    // file but no MSINFO32.EXE.
    const QString folderExe = touch(QStringLiteral("msinfo/MSINFO32.EXE"));
    touch(QStringLiteral("empty/other.exe"));
    // The first value, named PATH under the MSINFO key, names the program itself.
    const QString firstKey = QStringLiteral("[HKEY_LOCAL_MACHINE]\n"
                                            "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO\\PATH=");
    // The second value, named MSINFO, names a folder expected to hold MSINFO32.EXE.
    const QString secondKey = QStringLiteral("[HKEY_LOCAL_MACHINE]\n"
                                             "SOFTWARE\\Microsoft\\Shared Tools Location\\MSINFO=");
    const struct {
        const char* name;
        QString store; // null: no store file at all
        bool starterWorks;
        QString started; // the program asked to start; empty: none, the message shown
    } cases[] = {
        // The first value wins; the second is not looked at.
        {"both values",
         firstKey + QStringLiteral("/opt/sysinfo/bin/sysinfo\n") +
             QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location\\MSINFO=%D/msinfo\n"),
         true, QStringLiteral("/opt/sysinfo/bin/sysinfo")},
        // Taken as it is: the program may not be a file the store can see.
        {"first value only", firstKey + QStringLiteral("/opt/sysinfo/bin/sysinfo\n"), true,
         QStringLiteral("/opt/sysinfo/bin/sysinfo")},
        {"first value with its terminating NUL", firstKey + QStringLiteral("/opt/si\\0\n"), true,
         QStringLiteral("/opt/si")},
        {"second value only", secondKey + QStringLiteral("%D/msinfo\n"), true, folderExe},
        {"second value, folder without the program", secondKey + QStringLiteral("%D/empty\n"), true,
         QString()},
        {"second value, folder missing", secondKey + QStringLiteral("%D/gone\n"), true, QString()},
        {"neither value", QStringLiteral("[HKEY_LOCAL_MACHINE]\nSOFTWARE\\Other\\PATH=/x\n"), true,
         QString()},
        {"the store file missing", QString(), true, QString()},
        // Asked to start, it fails: the message follows.
        {"program will not start", firstKey + QStringLiteral("/opt/sysinfo/bin/sysinfo\n"), false,
         QStringLiteral("/opt/sysinfo/bin/sysinfo")},
    };
    // Every case starts from a fresh store file, registry and box, so nothing from an earlier case
    // carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing first is what makes the null-store case mean no store file at all.
        QFile::remove(registryPath());
        if (!c.store.isNull())
            writeRegistry(c.store);
        platform::Registry registry(registryPath());
        about::frmAbout box(ctx, registry);
        QStringList started;
        // The starter is replaced by one that records each program asked for and reports
        // starterWorks as the result.
        box.setProgramStarter([&](const QString& program) {
            started.append(program);
            return c.starterWorks;
        });
        // The message is scripted only where a case expects it: nothing to start, or a start that
        // fails. expectDone then checks that the script was used up.
        if (c.started.isEmpty() || !c.starterWorks)
            prompts.expectMessage(kUnavailable, Buttons::Ok, Icon::None);
        box.show();
        box.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
        prompts.expectDone();
        EXPECT_TRUE(box.isVisible()); // the box stays open either way
        // At most one program is asked for per click, and none when the store leads to nothing.
        EXPECT_EQ(started, c.started.isEmpty() ? QStringList() : QStringList(c.started));
    }
}

TEST_F(About, SecondValueNamesTheProgramInsideTheFolder) {
    touch(QStringLiteral("msinfo/MSINFO32.EXE"));
    // Here the key path sits in the section name and the value name is lower-case; the test
    // expects the program to be found all the same.
    writeRegistry(QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools "
                                 "Location]\nmsinfo=%D/msinfo\n"));
    platform::Registry registry(registryPath());
    // The folder from the store, with MSINFO32.EXE appended.
    EXPECT_EQ(about::SystemInformationProgram(registry),
              dir.path() + QStringLiteral("/msinfo/MSINFO32.EXE"));
}

} // namespace
