// The administrator's password prompt: the right password opens the
// administration window and closes the launcher; the sixth OK closes the
// prompt without looking at the password.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace startup {
struct AppContext;
}

namespace admin {

class frmLogin : public QDialog {
    Q_OBJECT

public:
    explicit frmLogin(startup::AppContext& ctx, QWidget* parent = nullptr);

    // Presses of OK since the prompt was loaded.
    qint16 attempts() const { return attempts_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdOK_Click();

    startup::AppContext& ctx_;
    qint16 attempts_ = 0;

    QLabel* lblInstruct_;
    QLabel* lblLabels_1_;
    QLineEdit* txtPassword_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

} // namespace admin
