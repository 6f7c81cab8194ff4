// The users-and-systems console: users read from the user source, every
// administrator system, the selected user's systems, assignment by dragging
// a system onto the user's list, deletion through the trash, and the buttons
// that open the two record editors.
//
// Restoring a selection from code (the end of Populate_Users,
// Populate_Systems and All_Systems_list) counts as a click on that list: a
// restored user is selected again in full (both system lists reload), so a
// system saved in the editor shows in the all-systems list at once.
//
// The Load steps run when the window is first shown, and again when the
// window gets the focus: as an MDI child that is its activation coming from
// another child window of the administration window (a modal dialog of its
// own closing does not count). Standalone, only the first show runs them.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QFrame;
class QLabel;
class QMdiSubWindow;
class QPushButton;

namespace startup {
struct AppContext;
}

namespace admin {

class ConsoleList;
class DropLabel;

class frmLists : public QWidget {
    Q_OBJECT
public:
    explicit frmLists(startup::AppContext& ctx, QWidget* parent = nullptr);
    ~frmLists() override;

    // Fills lstUsers from the user source.
    void GetUsers();
    // Reloads lstUsers and selects again the entry that was selected.
    void Populate_Users();
    // The login id of the entry selected in lstUsers; none when no entry is.
    std::optional<QString> GetUserID() const;
    // Reloads lstSystems with the systems of SelectedLoginId.
    void Populate_Systems();
    // Reloads lstSystemsAll with every administrator system.
    void All_Systems_list();

    // The system id (item data) of the entry selected in lstSystemsAll.
    std::optional<qint64> selectedAllSystemId() const;

    // Form-level state, for the tests.
    const QString& activeListName() const { return ActiveListName; }
    const QString& lastSelection() const { return LastSelection; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void attachToMdiArea();
    QWidget* placedWindow();

    void loadSteps();
    void restoreSelection(ConsoleList* list, const QString& text);

    // Handlers.
    void lstUsersClick();
    void lstSystemsClick();
    void lstSystemsAllClick();
    void lstSystemsDrop();
    void trashDrop();
    void refreshUsersClick();
    void exitClick();
    void addUserClick();
    void editUserClick();
    void addSystemClick();
    void editSystemClick();

    void DeleteUser();
    void DeleteAssignment();
    void DeleteSystem();

    void showError(const QString& description);

    startup::AppContext& ctx_;

    QString LastSelection;
    QString ActiveListName;

    bool loaded_ = false;
    bool anotherChildWasActive_ = false;
    QMdiSubWindow* subWindow_ = nullptr;

    QLabel* lblUsers = nullptr;
    ConsoleList* lstUsers = nullptr;
    QPushButton* btnAddUser = nullptr;
    QPushButton* btnEditUser = nullptr;
    QLabel* Label1 = nullptr;
    ConsoleList* lstSystems = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    ConsoleList* lstSystemsAll = nullptr;
    QPushButton* btn_AddSystem = nullptr;
    QPushButton* btn_EditSystem = nullptr;
    QFrame* Shape1 = nullptr;
    DropLabel* Picture1 = nullptr;
    QLabel* Label3 = nullptr;
    QFrame* Shape5 = nullptr;
    QPushButton* btn_Refresh_Users = nullptr;
    QLabel* lbl_info_0 = nullptr;
    QLabel* lbl_Source_Value_0 = nullptr;
    QLabel* lbl_info_1 = nullptr;
    QLabel* lbl_Source_Value_1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace admin
