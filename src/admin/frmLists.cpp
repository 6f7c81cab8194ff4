// The console's behaviour: the Load steps, the user list, the system lists,
// the assignment drop, the trash and the editor buttons.
#include "admin/frmLists.h"

#include "admin/ConsoleData.h"
#include "admin/ConsoleWidgets.h"
#include "admin/UserSource.h"
#include "admin/frmSystems.h"
#include "admin/frmUsers.h"

#include "platform/Placement.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"
#include "storage/RunState.h"
#include "storage/startup/AppContext.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace admin {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// These are the values ActiveListName takes. trashDrop compares against them exactly, while
// lstSystemsDrop compares an upper-cased copy.
const QString kUsers = QStringLiteral("lstUsers");
const QString kSystems = QStringLiteral("lstSystems");
const QString kSystemsAll = QStringLiteral("lstSystemsAll");

// The wait cursor while a source is read; put back on every way out.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    // active_ makes a second release a no-op, so an early release before a message and the
    // destructor together restore the cursor only once.
    void release() {
        if (active_)
            QApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = true;
};

// Pairs of description and id, in entry order, for ConsoleList::fill.
std::vector<std::pair<QString, qint32>> asItems(const std::vector<SystemEntry>& entries) {
    std::vector<std::pair<QString, qint32>> items;
    items.reserve(entries.size());
    for (const SystemEntry& entry : entries)
        items.emplace_back(entry.description, entry.id);
    return items;
}

std::optional<qint64> itemId(const QListWidgetItem* item) {
    if (item == nullptr)
        return std::nullopt;
    // A value that QVariant cannot convert reads as 0.
    return item->data(Qt::UserRole).toLongLong();
}

} // namespace

frmLists::frmLists(startup::AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    // The controls must exist before connectControls, which connects their pointers.
    buildControls();
    connectControls();
}

frmLists::~frmLists() = default;

QSize frmLists::sizeHint() const {
    // This is the same size in twips that buildControls fixes, and showEvent sizes the sub-window
    // frame from it.
    return platform::twips::toPixels(QSizeF(13380, 5715));
}

void frmLists::connectControls() {
    connect(lstUsers, &ConsoleList::clicked, this, &frmLists::lstUsersClick);
    // Focus alone marks the users list as active; only a click reloads the system lists.
    connect(lstUsers, &ConsoleList::gotFocus, this, [this] { ActiveListName = kUsers; });
    // lstUsers takes drops and does nothing with them.
    connect(lstSystems, &ConsoleList::clicked, this, &frmLists::lstSystemsClick);
    // Focus on either system list counts as a click on it, so the trash acts on the last list
    // focused.
    connect(lstSystems, &ConsoleList::gotFocus, this, &frmLists::lstSystemsClick);
    // Drops are acted on once the drag has ended, so that the questions they
    // ask are not shown from inside the platform's drag.
    connect(lstSystems, &ConsoleList::dropped, this, &frmLists::lstSystemsDrop,
            Qt::QueuedConnection);
    connect(lstSystemsAll, &ConsoleList::clicked, this, &frmLists::lstSystemsAllClick);
    connect(lstSystemsAll, &ConsoleList::gotFocus, this, &frmLists::lstSystemsAllClick);
    connect(Picture1, &DropLabel::dropped, this, &frmLists::trashDrop, Qt::QueuedConnection);
    connect(btn_Refresh_Users, &QPushButton::clicked, this, &frmLists::refreshUsersClick);
    connect(Command1, &QPushButton::clicked, this, &frmLists::exitClick);
    connect(btnAddUser, &QPushButton::clicked, this, &frmLists::addUserClick);
    connect(btnEditUser, &QPushButton::clicked, this, &frmLists::editUserClick);
    connect(btn_AddSystem, &QPushButton::clicked, this, &frmLists::addSystemClick);
    connect(btn_EditSystem, &QPushButton::clicked, this, &frmLists::editSystemClick);
}

// --- The window in the administration window -------------------------------

bool frmLists::event(QEvent* event) {
    // Covers being placed in a QMdiSubWindow after construction, before or between shows.
    if (event->type() == QEvent::ParentChange)
        attachToMdiArea();
    return QWidget::event(event);
}

void frmLists::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    attachToMdiArea();
    // loaded_ limits the Load steps to the first show; later shows only re-check the MDI parent.
    if (!loaded_) {
        loaded_ = true;
        if (subWindow_) {
            // The frame fits the window's fixed size and keeps it.
            subWindow_->resize(subWindow_->sizeHint());
            subWindow_->setFixedSize(subWindow_->size());
        }
        loadSteps();
        // The first focus goes to a button, so that no list counts as used
        // before the administrator touches one.
        btn_Refresh_Users->setFocus(Qt::OtherFocusReason);
    }
}

void frmLists::attachToMdiArea() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // The sub == subWindow_ check keeps the activation handler from being connected twice to the
    // same frame.
    if (sub == nullptr || sub == subWindow_)
        return;
    QMdiArea* area = sub->mdiArea();
    if (area == nullptr)
        return;
    subWindow_ = sub;
    // A fixed single border without minimise or maximise button.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    sub->setWindowIcon(windowIcon());
    sub->setWindowTitle(windowTitle());
    // Gets the focus: activated after another child window was active.
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        if (active == nullptr)
            return;
        if (active != subWindow_) {
            anotherChildWasActive_ = true;
            return;
        }
        // loaded_ keeps an activation that comes before the first show from running the Load steps
        // early.
        if (anotherChildWasActive_ && loaded_) {
            anotherChildWasActive_ = false;
            loadSteps();
        }
        anotherChildWasActive_ = false;
    });
}

QWidget* frmLists::placedWindow() {
    return subWindow_ ? static_cast<QWidget*>(subWindow_) : this;
}

void frmLists::loadSteps() {
    const QString& userKind = ctx_.state.UserSourceKind;
    // Users can be added or edited from here only for the ACCESS kind.
    btnAddUser->setVisible(userKind == QLatin1String("ACCESS"));
    btnEditUser->setVisible(userKind == QLatin1String("ACCESS"));
    lbl_Source_Value_0->setText(UserSourceCaption(userKind));
    lbl_Source_Value_1->setText(SystemsSourceCaption(ctx_.state.SystemsSourceKind));
    platform::PlaceFormOnScreen(placedWindow());
    // lstSystemsAll is neither cleared nor hidden here, so it keeps whatever it last showed.
    lstSystems->clear();
    lstUsers->clear();
    GetUsers();
}

void frmLists::exitClick() {
    if (subWindow_)
        subWindow_->close();
    else
        close();
}

// --- Users -------------------------------------------------------------------

void frmLists::showError(const QString& description) {
    ctx_.prompts.message(QStringLiteral("There has been an error: ") + description, Buttons::Ok,
                         Icon::None, platform::programTitle());
}

void frmLists::GetUsers() {
    lstUsers->clear();
    WaitCursor wait;
    const UserRead read = ReadUsers(ctx_.state);
    lstUsers->fill(read.entries);
    // The cursor is restored before any error message, so the message does not appear under the
    // wait cursor.
    wait.release();
    if (read.error)
        showError(*read.error);
}

std::optional<QString> frmLists::GetUserID() const {
    // The login id is parsed from the entry's text with LoginIdFromEntry.
    return LoginIdFromEntry(lstUsers->selectedText());
}

void frmLists::restoreSelection(ConsoleList* list, const QString& text) {
    // An empty text means nothing was selected: there is nothing to restore.
    if (text.isEmpty() || !list->selectText(text))
        return;
    // A selection restored from code counts as a click on its list.
    if (list == lstUsers)
        lstUsersClick();
    else if (list == lstSystems)
        lstSystemsClick();
    else
        lstSystemsAllClick();
}

void frmLists::Populate_Users() {
    // LastSelection is one field shared by all three lists. All_Systems_list never sets it and
    // restores whatever text Populate_Users or Populate_Systems stored last.
    LastSelection = lstUsers->selectedText();
    GetUsers();
    // A restored user selection runs lstUsersClick, which reloads both system lists.
    restoreSelection(lstUsers, LastSelection);
}

void frmLists::lstUsersClick() {
    btn_AddSystem->setEnabled(true);
    btn_EditSystem->setEnabled(true);
    lstSystemsAll->show();
    // With no entry selected, the caption, SelectedLoginId and both system lists stay as they
    // were.
    if (const QListWidgetItem* entry = lstUsers->selectedEntry()) {
        const QString text = entry->text();
        const qsizetype open = text.indexOf(QLatin1String("(("));
        // For example, "Smith,  John ((JSMITH))" is cut before "((", keeping its trailing blank,
        // and becomes "Smith,  John  Assigned Systems".
        Label1->setText((open < 0 ? text : text.left(open)) + QStringLiteral(" Assigned Systems"));
        // If no id parses, SelectedLoginId keeps its earlier value, and Populate_Systems reads the
        // systems of that login.
        if (const std::optional<QString> login = GetUserID())
            ctx_.state.SelectedLoginId = *login;
        Populate_Systems();
        All_Systems_list();
    }
    ActiveListName = kUsers;
}

void frmLists::refreshUsersClick() {
    lstUsers->clear();
    lstSystems->clear();
    GetUsers();
    // This returns the console to its no-user state: the all-systems list is emptied and hidden so
    // that the Label4 hint shows, and the system buttons stay disabled until lstUsersClick enables
    // them.
    lstSystemsAll->clear();
    btn_AddSystem->setEnabled(false);
    btn_EditSystem->setEnabled(false);
    lstSystemsAll->hide();
}

// --- Systems -----------------------------------------------------------------

void frmLists::Populate_Systems() {
    // The selection is saved before the reload empties the list.
    LastSelection = lstSystems->selectedText();
    WaitCursor wait;
    const SystemsRead read = ReadAssignedSystems(ctx_.state, ctx_.state.SelectedLoginId);
    // Even when the query cannot be opened the list is emptied: it must never
    // go on showing the previous user's systems under the new user's caption.
    lstSystems->fill(asItems(read.entries));
    wait.release();
    if (read.error) {
        showError(*read.error);
        return;
    }
    // The selection is restored only when the read succeeded.
    restoreSelection(lstSystems, LastSelection);
}

void frmLists::All_Systems_list() {
    WaitCursor wait;
    const SystemsRead read = ReadAllSystems(ctx_.state);
    // The administrator systems are the same for every user: a failed open
    // leaves the list as it was.
    if (read.opened)
        lstSystemsAll->fill(asItems(read.entries));
    wait.release();
    if (read.error) {
        showError(*read.error);
        return;
    }
    restoreSelection(lstSystemsAll, LastSelection);
}

std::optional<qint64> frmLists::selectedAllSystemId() const {
    return itemId(lstSystemsAll->selectedEntry());
}

void frmLists::lstSystemsClick() {
    ActiveListName = kSystems;
}

void frmLists::lstSystemsAllClick() {
    ActiveListName = kSystemsAll;
}

void frmLists::lstSystemsDrop() {
    // A drop acts only when the last list used was the all-systems list, whatever was dragged.
    if (ActiveListName.toUpper() != QLatin1String("LSTSYSTEMSALL"))
        return;
    const QListWidgetItem* system = lstSystemsAll->selectedEntry();
    if (system == nullptr)
        return;
    // The id is looked up by the system's text, not taken from the item data. If the lookup finds
    // nothing, the drop does nothing and shows no message.
    const std::optional<qint64> id = LookupSystemId(ctx_.state, system->text());
    if (!id)
        return;
    const std::optional<QString> login = GetUserID();
    if (!login)
        return;
    InsertAssignment(ctx_.state, *id, *login);
    Populate_Systems();
    // Restoring the user selection here runs lstUsersClick, so both system lists reload again.
    Populate_Users();
}

// --- The trash -----------------------------------------------------------------

void frmLists::trashDrop() {
    // What the trash deletes depends only on the last list used. An empty ActiveListName, meaning
    // no list has been used yet, deletes nothing.
    if (ActiveListName == kSystemsAll) {
        DeleteSystem();
        All_Systems_list();
    } else if (ActiveListName == kSystems) {
        DeleteAssignment();
        All_Systems_list();
    } else if (ActiveListName == kUsers) {
        if (ctx_.state.UserSourceKind == QLatin1String("AD"))
            ctx_.prompts.message(QStringLiteral("This program is useing Active Directory.  Users "
                                                "cannot be Added, Edited or Deleted from here."),
                                 Buttons::Ok, Icon::None, platform::programTitle());
        else
            DeleteUser();
    }
}

void frmLists::DeleteUser() {
    // Only the user whose entry is selected goes: after a refresh nothing is
    // selected, and a stray drop must not delete the user clicked before it.
    if (lstUsers->selectedEntry() == nullptr)
        return;
    const Answer answer = ctx_.prompts.message(
        QStringLiteral("You are about to delete the current users. Click OK to continue or "
                       "CANCEL to abort."),
        Buttons::OkCancel, Icon::None, platform::programTitle());
    if (answer != Answer::Ok)
        return;
    // The rows removed are those of SelectedLoginId, the id the last user click stored; the
    // selection is not parsed again here.
    DeleteUserRows(ctx_.state, ctx_.state.SelectedLoginId);
    loadSteps();
}

void frmLists::DeleteAssignment() {
    // Both the system and the user must be known before a row is removed; otherwise the list is
    // only reloaded.
    const std::optional<qint64> id = itemId(lstSystems->selectedEntry());
    const std::optional<QString> login = GetUserID();
    if (id && login)
        DeleteAssignmentRows(ctx_.state, *id, *login);
    Populate_Systems();
}

void frmLists::DeleteSystem() {
    // The question is asked even when no system is selected; answering OK then deletes nothing and
    // only reloads the lists.
    const Answer answer = ctx_.prompts.message(
        QStringLiteral("You are about to delete the current system from ALL users. Click OK to "
                       "continue or CANCEL to abort."),
        Buttons::OkCancel, Icon::None, platform::programTitle());
    if (answer != Answer::Ok)
        return;
    if (const std::optional<qint64> id = selectedAllSystemId())
        DeleteSystemRow(ctx_.state, *id);
    Populate_Systems();
    All_Systems_list();
}

// --- The editors -----------------------------------------------------------------

void frmLists::addUserClick() {
    // EditMode tells the editor whether to insert ("I") or update ("U"); exec runs the editor
    // modally before this handler returns.
    ctx_.state.EditMode = QStringLiteral("I");
    frmUsers editor(ctx_, *this);
    editor.exec();
}

void frmLists::editUserClick() {
    if (lstUsers->selectedEntry() == nullptr) {
        ctx_.prompts.message(QStringLiteral("Please Choose a User."), Buttons::Ok, Icon::None,
                             platform::programTitle());
        return;
    }
    ctx_.state.EditMode = QStringLiteral("U");
    frmUsers editor(ctx_, *this);
    editor.exec();
}

void frmLists::addSystemClick() {
    ctx_.state.EditMode = QStringLiteral("I");
    frmSystems editor(ctx_, *this);
    editor.exec();
}

void frmLists::editSystemClick() {
    if (lstSystemsAll->selectedEntry() == nullptr) {
        ctx_.prompts.message(QStringLiteral("Please Choose a System."), Buttons::Ok, Icon::None,
                             platform::programTitle());
        return;
    }
    ctx_.state.EditMode = QStringLiteral("U");
    frmSystems editor(ctx_, *this);
    editor.exec();
}

} // namespace admin
