// What the launcher tests share: a new installation made by the deployment
// tool, a run state as start-up leaves it for the user "jdoe", scripted
// prompts, a recording shell and recording windows; the launcher itself, and
// the user's gestures on its list (clicks, keys, drops) as real events.
#pragma once

#include "launcher/frmMain.h"
#include "storage/RunState.h"
#include "storage/startup/AppContext.h"
#include "support/FakeAppWindows.h"
#include "support/QtPrinters.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompts.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace launchertest {

inline const QString kUser = QStringLiteral("jdoe");
inline const QString kLogin = QStringLiteral("JDOE"); // as the rows store it

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() : state(install.makeState()) {
        state.CurrentUser = kUser;
        state.DisplayName = QStringLiteral("Acme");
        state.QuitFlag = QStringLiteral("YES"); // first start already behind us
    }

    ~LauncherTest() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The launcher, created and shown as the application shows it: list load
    // first, then on screen.
    launcher::frmMain& open() {
        window = std::make_unique<launcher::frmMain>(ctx);
        window->listLoad();
        window->show();
        QCoreApplication::processEvents();
        return *window;
    }

    QListWidget* list() const {
        return window->findChild<QListWidget*>(QStringLiteral("cbo_programs"));
    }
    QPushButton* removeButton() const {
        return window->findChild<QPushButton*>(QStringLiteral("btn_Remove_System"));
    }

    QStringList entries() const {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }

    qint64 addAssigned(const QString& description, const QString& location,
                       const QString& login = kLogin) {
        const qint64 id = install.addSystem(description, location);
        install.assign(id, login);
        return id;
    }
    qint64 addPersonal(const QString& description, const QString& location,
                       const QString& login = kLogin) {
        const qint64 id = install.addSystem(description, location, QStringLiteral("P"), login);
        install.assign(id, login);
        return id;
    }

    // A left click on the entry at row, pressed and released on it.
    void click(int row) {
        QWidget* viewport = list()->viewport();
        const QPoint at = list()->visualItemRect(list()->item(row)).center();
        mouse(viewport, QEvent::MouseButtonPress, at);
        mouse(viewport, QEvent::MouseButtonRelease, at);
    }
    void doubleClick(int row) {
        QWidget* viewport = list()->viewport();
        const QPoint at = list()->visualItemRect(list()->item(row)).center();
        mouse(viewport, QEvent::MouseButtonPress, at);
        mouse(viewport, QEvent::MouseButtonRelease, at);
        mouse(viewport, QEvent::MouseButtonDblClick, at);
        mouse(viewport, QEvent::MouseButtonRelease, at);
    }
    static void mouse(QWidget* target, QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    void key(int keyCode, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, keyCode, Qt::NoModifier, text);
        QApplication::sendEvent(list(), &press);
        QKeyEvent release(QEvent::KeyRelease, keyCode, Qt::NoModifier, text);
        QApplication::sendEvent(list(), &release);
    }

    // data dragged in and dropped on the middle of the list; the handler runs
    // once the drop has finished.
    void drop(QMimeData& data) {
        QWidget* viewport = list()->viewport();
        const QPoint at = viewport->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        QCoreApplication::processEvents();
    }
    void dropFiles(const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        drop(data);
    }

    qmtest::TestInstallation install;
    storage::RunState state;
    qmtest::ScriptedPrompts prompts;
    qmtest::RecordingShell shell;
    qmtest::FakeAppWindows windows;
    startup::AppContext ctx{state, prompts, shell, windows};
    std::unique_ptr<launcher::frmMain> window;
};

} // namespace launchertest
