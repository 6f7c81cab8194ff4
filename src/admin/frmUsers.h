// The user editor: adds a row of tbl_users_qmr (EditMode "I") or changes the
// row of SelectedLoginId (EditMode "U"), saving through SaveFormRecord.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace startup {
struct AppContext;
}

namespace admin {

class frmLists;

class frmUsers : public QDialog {
    Q_OBJECT
public:
    // Loads at once: the fields of SelectedLoginId's row for "U", a new
    // active user otherwise.
    frmUsers(startup::AppContext& ctx, frmLists& console);
    ~frmUsers() override;

protected:
    // The window itself losing the focus unloads it without saving. Its
    // controls hold the focus while it is in use, so this is rare.
    void focusOutEvent(QFocusEvent* event) override;

private:
    void buildControls();
    void load();
    void updateClick();
    void cancelClick();

    startup::AppContext& ctx_;
    frmLists& console_;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* fld_firstname = nullptr;
    QLineEdit* fld_lastname = nullptr;
    QLineEdit* fld_loginid = nullptr;
    QCheckBox* fld_active = nullptr;
    QPushButton* btnUpadate = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace admin
