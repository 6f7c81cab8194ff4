#include "admin/frmMDIMain.h"

#include "admin/DisplayNameChange.h"
#include "platform/Shell.h"
#include "platform/Twips.h"
#include "storage/RunState.h"
#include "storage/Version.h"
#include "storage/startup/AppContext.h"
#include "storage/startup/AppWindows.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace admin {

frmMDIMain::frmMDIMain(startup::AppContext& ctx, ChildFactories children, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), factories_(std::move(children)),
      mdiArea_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("frmMDIMain"));
    setWindowIcon(QIcon(QStringLiteral(":/art/quillmere.svg")));
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    // The workspace keeps the palette's application-workspace shade.
    mdiArea_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea_);
    buildMenus();

    // Designed 8850 x 6705 twips at the system's start position; it loads
    // maximised and stays hidden until a login shows it.
    resize(platform::twips::toPixels(QSizeF(8850, 6705)));
    setWindowState(windowState() | Qt::WindowMaximized);
}

QString frmMDIMain::captionFor(const QString& displayName) {
    return displayName + QStringLiteral("  - Systems");
}

QAction* frmMDIMain::addEntry(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void frmMDIMain::buildMenus() {
    mAdmin_ = menuBar()->addMenu(QStringLiteral("&Edit"));
    mAdmin_->setObjectName(QStringLiteral("mAdmin"));
    connect(addEntry(mAdmin_, QStringLiteral("mAdminPassword"),
                     QStringLiteral("&Change Admin Password")),
            &QAction::triggered, this, [this] { ctx_.windows.runChangePassword(); });
    connect(
        addEntry(mAdmin_, QStringLiteral("mChangeName"), QStringLiteral("&Change Display Name")),
        &QAction::triggered, this, &frmMDIMain::changeDisplayName);
    mAdmin_->addSeparator()->setObjectName(QStringLiteral("mspace1"));

    QMenu* mConnections = mAdmin_->addMenu(QStringLiteral("&Connections"));
    mConnections->setObjectName(QStringLiteral("mConnections"));
    mConnections->menuAction()->setObjectName(QStringLiteral("mConnections"));
    connect(addEntry(mConnections, QStringLiteral("mUserDataSource"),
                     QStringLiteral("&User Data Source")),
            &QAction::triggered, this, [this] {
                closeConsole();
                showChild(UserDataSource);
            });
    // The systems data source dialog closes the console itself as it loads.
    connect(addEntry(mConnections, QStringLiteral("mSystemDataSource"),
                     QStringLiteral("&Systems Data Source")),
            &QAction::triggered, this, [this] { showChild(SystemsDataSource); });

    connect(addEntry(mAdmin_, QStringLiteral("meUsers"), QStringLiteral("&Users and Systems")),
            &QAction::triggered, this, &frmMDIMain::showConsole);
    mAdmin_->addSeparator()->setObjectName(QStringLiteral("mspace2"));
    // Below mspace2 the menu lists the open child windows.
    connect(mAdmin_, &QMenu::aboutToShow, this, &frmMDIMain::rebuildWindowList);

    QMenu* mSystems = menuBar()->addMenu(QStringLiteral("&Systems"));
    mSystems->setObjectName(QStringLiteral("mSystems"));
    connect(addEntry(mSystems, QStringLiteral("mUserview"), QStringLiteral("&UserView")),
            &QAction::triggered, this, [this] {
                ctx_.windows.hideAdministration();
                ctx_.windows.showLauncher();
            });

    QMenu* mHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mHelp->setObjectName(QStringLiteral("mHelp"));
    connect(addEntry(mHelp, QStringLiteral("mHelpContents"), QStringLiteral("&Help Contents")),
            &QAction::triggered, this,
            [this] { openWebPage(QStringLiteral("/quillmere/quillmere.pdf")); });
    connect(addEntry(mHelp, QStringLiteral("mUpdates"), QStringLiteral("&Check for Updates")),
            &QAction::triggered, this, [this] {
                openWebPage(QStringLiteral("/quillmere/qmr_updates.asp?ver=") +
                            storage::ProgramVersionText());
            });
    connect(addEntry(mHelp, QStringLiteral("mComments"), QStringLiteral("&Comments")),
            &QAction::triggered, this, [this] {
                openWebPage(QStringLiteral("/quillmere/qmr_Comments.asp?ver=") +
                            storage::ProgramVersionText());
            });
    connect(addEntry(mHelp, QStringLiteral("mAbout"), QStringLiteral("&About Quillmere")),
            &QAction::triggered, this, [this] { ctx_.windows.runAbout(); });
}

void frmMDIMain::openWebPage(const QString& path) {
    // The version text goes in unchanged, blank included.
    ctx_.shell.open(ctx_.state.Config.MakerWebSite + path);
}

void frmMDIMain::changeDisplayName() {
    if (ChangeDisplayName(ctx_))
        setWindowTitle(captionFor(ctx_.state.DisplayName));
}

void frmMDIMain::showConsole() {
    showChild(Console);
}

void frmMDIMain::closeConsole() {
    if (children_[Console])
        children_[Console]->close();
}

void frmMDIMain::showChild(Child child) {
    if (QMdiSubWindow* open = children_[child]) {
        open->show();
        mdiArea_->setActiveSubWindow(open);
        return;
    }
    const std::function<QWidget*()>* factory = nullptr;
    switch (child) {
    case Console:
        factory = &factories_.console;
        break;
    case UserDataSource:
        factory = &factories_.userDataSource;
        break;
    case SystemsDataSource:
        factory = &factories_.systemsDataSource;
        break;
    case ChildCount:
        return;
    }
    // No factory: that window does not exist in this build, and its menu
    // entry does nothing.
    if (factory == nullptr || !*factory)
        return;
    QWidget* widget = (*factory)();
    if (widget == nullptr)
        return;
    QMdiSubWindow* window = mdiArea_->addSubWindow(widget);
    window->setAttribute(Qt::WA_DeleteOnClose);
    widget->installEventFilter(this);
    // A child deleted on its own leaves no empty frame either (queued: the
    // frame may be the one being deleted).
    connect(
        widget, &QObject::destroyed, this, [this] { settleChild(nullptr); }, Qt::QueuedConnection);
    children_[child] = window;
    window->show();
    mdiArea_->setActiveSubWindow(window);
}

bool frmMDIMain::eventFilter(QObject* watched, QEvent* event) {
    // A child that closes or hides itself (a dialog's OK, Cancel or Close)
    // leaves an empty MDI frame behind: once its own handling is over, the
    // frame goes too.
    if (event->type() == QEvent::Close || event->type() == QEvent::Hide) {
        if (auto* widget = qobject_cast<QWidget*>(watched))
            QMetaObject::invokeMethod(
                this, [this, child = QPointer<QWidget>(widget)] { settleChild(child); },
                Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMDIMain::settleChild(const QPointer<QWidget>& child) {
    // isHidden is true only when the child itself was hidden or closed, not
    // when the whole administration window is hidden.
    if (child && !child->isHidden())
        return;
    for (QPointer<QMdiSubWindow>& frame : children_) {
        if (frame && (frame->widget() == nullptr || frame->widget() == child.data()))
            frame->close();
    }
}

void frmMDIMain::rebuildWindowList() {
    qDeleteAll(windowList_);
    windowList_.clear();
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        if (window->isHidden())
            continue;
        ++number;
        QAction* entry =
            mAdmin_->addAction(QStringLiteral("&%1 %2").arg(number).arg(window->windowTitle()));
        entry->setObjectName(QStringLiteral("windowList_%1").arg(number));
        entry->setCheckable(true);
        entry->setChecked(window == mdiArea_->activeSubWindow());
        QPointer<QMdiSubWindow> target = window;
        connect(entry, &QAction::triggered, this, [this, target] {
            if (!target)
                return;
            if (target->isMinimized())
                target->showNormal();
            mdiArea_->setActiveSubWindow(target);
        });
        windowList_.append(entry);
    }
}

void frmMDIMain::closeEvent(QCloseEvent* event) {
    // The children close first; then every other window goes and the
    // program ends.
    mdiArea_->closeAllSubWindows();
    ctx_.windows.unloadLauncher();
    ctx_.windows.unloadAdministration();
    event->accept();
}

} // namespace admin
