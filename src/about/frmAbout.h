// The about box: the program's title and version, a link to the maker's web
// site, and a button that starts the System Information program.
#pragma once

#include "about/SystemInformation.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace platform {
class Registry;
}
namespace startup {
struct AppContext;
}

namespace about {

class frmAbout : public QDialog {
    Q_OBJECT

public:
    frmAbout(startup::AppContext& ctx, platform::Registry& registry, QWidget* parent = nullptr);

    // How System Information is started (QProcess::startDetached unless
    // replaced, as tests do).
    void setProgramStarter(ProgramStarter start) { start_ = std::move(start); }

    // Starts System Information, or says that it is unavailable.
    void StartSysInfo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    startup::AppContext& ctx_;
    platform::Registry& registry_;
    ProgramStarter start_ = detachedStarter();

    QLabel* Image1_;
    QLabel* lblTitle_;
    QLabel* lblVersion_;
    QFrame* Line1_0_;
    QFrame* Line1_1_;
    QLabel* lblDisclaimer_;
    QPushButton* cmdOK_;
    QPushButton* cmdSysInfo_;
};

} // namespace about
