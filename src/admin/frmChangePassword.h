// The administrator password change: the new password typed twice, stored
// enciphered as the parameter PWD, then the parameters read anew so that the
// password prompt asks for it at once.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace startup {
struct AppContext;
}

namespace admin {

class frmChangePassword : public QDialog {
    Q_OBJECT

public:
    explicit frmChangePassword(startup::AppContext& ctx, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Stage { Entering, Confirming };

    void cmdOK_Click();
    void setStage(Stage stage);
    void restartEntry();
    // Stores the new password; false (after the message) when that failed.
    bool savePassword(const QString& password);

    startup::AppContext& ctx_;
    Stage stage_ = Stage::Entering;
    QString firstEntry_;

    QLabel* lblInstruct_;
    QLabel* lblLabels_1_;
    QLineEdit* txtPassword_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

} // namespace admin
