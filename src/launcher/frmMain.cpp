// frmMain: the window, its list load, its entry actions, menus and clock.
#include "launcher/frmMain.h"

#include "launcher/ClockText.h"
#include "launcher/PersonalSystems.h"
#include "launcher/ProgramList.h"
#include "platform/CurrentUser.h"
#include "platform/FormLayout.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/Twips.h"
#include "storage/RunState.h"
#include "storage/Text.h"
#include "storage/Version.h"
#include "storage/startup/AppContext.h"
#include "storage/startup/AppWindows.h"
#include "storage/startup/FirstRunSequence.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace launcher {

namespace {

using platform::twips::rectToPixels;

// Runs one step of a handler; a database failure skips just that step.
template <typename Step> void skipOnFailure(Step&& step) {
    try {
        step();
    } catch (const db::Error&) {
    }
}

QAction* addNamedAction(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* addNamedMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

frmMain::frmMain(startup::AppContext& ctx, QWidget* parent) : QMainWindow(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmMain"));
    // No maximise button; the size is held anyway.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(designCaption());
    setWindowIcon(QIcon(QStringLiteral(":/art/quillmere.svg")));
    buildControls();
    buildMenus();
    move(platform::twips::toPixels(QPointF(6135, 1785)));
    holdOuterSize();

    // The clock runs from the load until the window closes.
    Timer1_->start();
    Timer2_->start();
}

QSize frmMain::outerSize() {
    return platform::twips::toPixels(QSizeF(7965, 5050));
}

void frmMain::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    // The window is painted in the desktop's menu colour.
    const QColor menuColour = QApplication::palette("QMenu").color(QPalette::Window);
    client->setAutoFillBackground(true);
    platform::setColour(client, QPalette::Window, menuColour);

    btn_Remove_System_ = new QPushButton(QStringLiteral("Remove System"), client);
    btn_Remove_System_->setObjectName(QStringLiteral("btn_Remove_System"));
    btn_Remove_System_->setGeometry(rectToPixels(120, 120, 2295, 375));
    btn_Remove_System_->setToolTip(QStringLiteral("Used to remove Personal Programs"));
    btn_Remove_System_->hide();
    connect(btn_Remove_System_, &QPushButton::clicked, this, &frmMain::removeSystem);

    txtTime_ = new QLineEdit(client);
    txtTime_->setObjectName(QStringLiteral("txtTime"));
    txtTime_->setGeometry(rectToPixels(4440, 0, 3375, 285));
    txtTime_->setFrame(false);
    txtTime_->setReadOnly(true);
    txtTime_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTime_->setFocusPolicy(Qt::ClickFocus);
    platform::setColour(txtTime_, QPalette::Text, Qt::blue);
    platform::setColour(txtTime_, QPalette::Base, menuColour);

    cbo_programs_ = new ProgramList(client);
    cbo_programs_->setGeometry(rectToPixels(120, 480, 7575, 3180));
    connect(cbo_programs_, &ProgramList::entryChosen, this, &frmMain::entryChosen);
    // The drop finishes first (the dragging program is not kept waiting);
    // the name prompts follow at once.
    connect(cbo_programs_, &ProgramList::dropped, this, &frmMain::filesDropped,
            Qt::QueuedConnection);

    Command1_ = new QPushButton(QStringLiteral("Refresh"), client);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setGeometry(rectToPixels(3360, 3960, 1095, 375));
    connect(Command1_, &QPushButton::clicked, this, &frmMain::listLoad);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, &frmMain::clockTick);
    // Ticks once a minute and does nothing: nothing refreshes the list on its own.
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setInterval(60000);

    cbo_programs_->setFocus();
}

void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();

    auto* mView = new QAction(QStringLiteral("&Administration"), this);
    mView->setObjectName(QStringLiteral("mView"));
    bar->addAction(mView);
    connect(mView, &QAction::triggered, this, [this] { ctx_.windows.runLogin(); });

    QMenu* mFilter = addNamedMenu(bar, "mFilter", QStringLiteral("&Filter"));
    connect(addNamedAction(mFilter, "mAllPrograms", QStringLiteral("&All Programs")),
            &QAction::triggered, this, [this] { setFilter(QStringLiteral("ALL")); });
    connect(addNamedAction(mFilter, "mPersonalSystems", QStringLiteral("&Personal Systems")),
            &QAction::triggered, this, [this] { setFilter(QStringLiteral("PERSONAL")); });
    connect(addNamedAction(mFilter, "mAssignedSystems", QStringLiteral("&Assigned Systems")),
            &QAction::triggered, this, [this] { setFilter(QStringLiteral("ASSIGNED")); });

    QMenu* mHelp = addNamedMenu(bar, "mHelp", QStringLiteral("&Help"));
    connect(addNamedAction(mHelp, "mHelpContents", QStringLiteral("&Help Contents")),
            &QAction::triggered, this,
            [this] { openWebPage(QStringLiteral("/quillmere/quillmere.pdf")); });
    connect(addNamedAction(mHelp, "mCheckForUpdates", QStringLiteral("&Check For Updates")),
            &QAction::triggered, this, [this] {
                openWebPage(QStringLiteral("/quillmere/qmr_updates.asp?ver=") +
                            storage::ProgramVersionText());
            });
    connect(addNamedAction(mHelp, "mComments", QStringLiteral("&Add Comments")),
            &QAction::triggered, this, [this] {
                openWebPage(QStringLiteral("/quillmere/qmr_Comments.asp?ver=") +
                            storage::ProgramVersionText());
            });
    connect(addNamedAction(mHelp, "mAboutThisProgram", QStringLiteral("&About This Program")),
            &QAction::triggered, this, [this] { ctx_.windows.runAbout(); });
}

void frmMain::openWebPage(const QString& path) {
    // The version text goes in as it is, blank included.
    ctx_.shell.open(ctx_.state.Config.MakerWebSite + path);
}

void frmMain::setFilter(const QString& filter) {
    ctx_.state.ListFilter = filter;
    listLoad();
}

void frmMain::listLoad() {
    storage::RunState& state = ctx_.state;
    txtTime_->setText(DateTimeText(QDateTime::currentDateTime()));
    state.SharedRecordset = db::Recordset();
    state.SharedConnection = db::Connection();
    cbo_programs_->clear();
    if (state.ListFilter.isEmpty())
        state.ListFilter = QStringLiteral("ALL");

    const QString user = platform::CurrentUserName(state);
    bool hasRows = false;
    try {
        state.SharedConnection.open(state.ActiveConnString);
        state.SharedRecordset.cursorType = db::CursorType::Static;
        state.SharedRecordset.open(SystemsQuery(state.ListFilter), state.SharedConnection,
                                   {user.toUpper()});
        hasRows = !state.SharedRecordset.eof();
    } catch (const db::Error&) {
        // Database out of reach, query missing: an empty list, no message;
        // the captions stay as they were.
    }

    if (hasRows) {
        try {
            ctx_.windows.setAdministrationCaption(state.DisplayName +
                                                  QStringLiteral("  - Systems"));
        } catch (...) {
        }
        setWindowTitle(state.DisplayName + QStringLiteral("  - Systems for: ") + user);

        // The row count from the last row; the table is sized for it.
        EntryLoad load;
        skipOnFailure([&] { state.SharedRecordset.moveLast(); });
        long count = 0;
        skipOnFailure([&] { count = state.SharedRecordset.recordCount(); });
        load.table.resize(static_cast<std::size_t>(std::max(count, 0L)));
        entryCount_ = static_cast<int>(load.table.size());
        skipOnFailure([&] { state.SharedRecordset.moveFirst(); });

        try {
            ReadEntries(state, state.SharedRecordset, load);
        } catch (const db::Error& error) {
            // The rows read so far stay listed; the load ends here, without
            // closing the connection and without the first-run sequence.
            entryTable_ = std::move(load.table);
            cbo_programs_->addItems(load.texts);
            ctx_.prompts.message(QStringLiteral("There has been an error: ") + error.description,
                                 platform::Buttons::Ok, platform::Icon::None,
                                 platform::programTitle());
            return;
        }
        entryTable_ = std::move(load.table);
        // The rows come sorted: one batch, added at the end.
        cbo_programs_->addItems(load.texts);
        skipOnFailure([&] { state.SharedRecordset.close(); });
        skipOnFailure([&] { state.SharedConnection.close(); });
    }

    startup::FirstRunSequence(ctx_);
}

void frmMain::entryChosen(int row) {
    const QListWidgetItem* entry = cbo_programs_->item(row);
    if (entry == nullptr)
        return;
    const QString text = entry->text();
    btn_Remove_System_->setVisible(text.startsWith(u'P'));
    // Every row with this text opens, in row order.
    for (int r = 0; r < entryCount_ && r < static_cast<int>(entryTable_.size()); ++r) {
        const EntryRow& candidate = entryTable_[static_cast<std::size_t>(r)];
        if (candidate.text == text)
            ctx_.shell.open(storage::trimBlanks(candidate.location));
    }
}

void frmMain::filesDropped(const QStringList& files) {
    storage::RunState& state = ctx_.state;
    skipOnFailure([&] { state.SharedConnection.close(); });
    skipOnFailure([&] { state.SharedConnection.open(state.ActiveConnString); });
    const QString login = platform::CurrentUserName(state).toUpper();
    for (const QString& path : files) {
        const QString name = ctx_.prompts.input(DropNamePrompt(path), platform::programTitle());
        if (name.isEmpty())
            continue;
        // Each failing statement is skipped without a message.
        AddPersonalSystem(state.SharedConnection, name, state.encipher(path), login);
    }
    listLoad();
}

void frmMain::removeSystem() {
    storage::RunState& state = ctx_.state;
    if (!state.SharedConnection.isOpen())
        skipOnFailure([&] { state.SharedConnection.open(state.ActiveConnString); });
    const QString selected = cbo_programs_->selectedText();
    // The last row with the selected text decides the location; re-enciphered
    // with its fill blanks, it is the stored text again.
    QString location;
    bool matched = false;
    for (int r = 0; r < entryCount_ && r < static_cast<int>(entryTable_.size()); ++r) {
        const EntryRow& candidate = entryTable_[static_cast<std::size_t>(r)];
        if (candidate.text == selected) {
            location = candidate.location;
            matched = true;
        }
    }
    if (matched) {
        const QString login = platform::CurrentUserName(state).toUpper();
        skipOnFailure([&] {
            DeletePersonalSystems(state.SharedConnection, state.encipher(location), login);
        });
    }
    btn_Remove_System_->hide();
    listLoad();
}

void frmMain::clockTick() {
    const QDateTime forWeekday = QDateTime::currentDateTime();
    const QDateTime forDateTime = QDateTime::currentDateTime();
    txtTime_->setText(ClockText(forWeekday, forDateTime));
}

void frmMain::closeEvent(QCloseEvent* event) {
    // The administration window goes too unless it is on screen.
    try {
        if (!ctx_.windows.administrationVisible())
            ctx_.windows.unloadAdministration();
    } catch (...) {
    }
    event->accept();
    Timer1_->stop();
    Timer2_->stop();
    if (!unloaded_) {
        unloaded_ = true;
        emit unloaded();
    }
}

void frmMain::holdOuterSize() {
    if (isMinimized())
        return; // nothing to hold while minimised
    // Before the window manager has framed the window the decoration is
    // nothing, and the client takes the whole outer size.
    const QSize decoration = frameGeometry().size() - geometry().size();
    const QSize client = (outerSize() - decoration).expandedTo(QSize(1, 1));
    if (minimumSize() != client || maximumSize() != client)
        setFixedSize(client);
    else if (size() != client)
        resize(client);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    holdOuterSize();
}

void frmMain::moveEvent(QMoveEvent* event) {
    // The frame's size becomes known (or changes) with the window manager's
    // decoration, which Qt reports along with a move.
    QMainWindow::moveEvent(event);
    holdOuterSize();
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    holdOuterSize();
}

} // namespace launcher
