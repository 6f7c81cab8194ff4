// The system editor: adds a row of tbl_systems_qmr (EditMode "I") or changes
// the system selected in the console's all-systems list (EditMode "U"). The
// location is shown in clear and stored enciphered.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace startup {
struct AppContext;
}

namespace admin {

class frmLists;

class frmSystems : public QDialog {
    Q_OBJECT
public:
    // Loads at once: the selected system's description and location for
    // "U", empty fields otherwise.
    frmSystems(startup::AppContext& ctx, frmLists& console);
    ~frmSystems() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void load();
    void updateClick();
    void testClick();
    void locateClick();

    startup::AppContext& ctx_;
    frmLists& console_;

    QLabel* Label2 = nullptr;
    QLineEdit* fld_description = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* fld_location = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdTest = nullptr;
    QPushButton* btnUpadate = nullptr;
    QPushButton* Command2 = nullptr;
};

} // namespace admin
