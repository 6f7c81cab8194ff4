// The splash window, the first window of the process: its load builds the
// native connection string, refuses a second instance of the signed-on user,
// reads the parameters and fills the version; its timer hands over to the
// launcher.
#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QTimer;

namespace platform {
class InstanceLock;
}

namespace startup {

struct AppContext;

class frmSplash : public QFrame {
    Q_OBJECT

public:
    frmSplash(AppContext& ctx, platform::InstanceLock& lock, const QString& programFolder,
              QWidget* parent = nullptr);

    // The load handler, run before the window is first shown. False when
    // another instance of the signed-on user runs: the message has been shown,
    // nothing was read or written, and the process is to end.
    bool load();

    // The hand-over tick of Timer1: shows the launcher, then closes the splash.
    void handOver();

    static constexpr int HandOverIntervalMs = 4;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    AppContext& ctx_;
    platform::InstanceLock& lock_;
    QString programFolder_;

    QTimer* Timer1_;
    QLabel* Image2_;
    QLabel* Image1_;
    QLabel* Label1_;
    QLabel* lblVersion_;
    QLabel* Label3_;
    QLabel* lblProductName_;
};

} // namespace startup
