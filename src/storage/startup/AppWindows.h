// How the windows reach each other: the launcher, the administration window
// and the modal dialogs ask for one another through this interface, which
// the application implements (tests put in a recording fake).
#pragma once

#include <QString>

namespace startup {

class AppWindows {
public:
    virtual ~AppWindows() = default;

    // The launcher frmMain: shown, created and loaded anew when it was closed
    // (its showing runs the list load). Unloading closes it.
    virtual void showLauncher() = 0;
    virtual void unloadLauncher() = 0;

    // The administration window frmMDIMain. Setting its caption loads it,
    // hidden, when it is not loaded yet.
    virtual void setAdministrationCaption(const QString& caption) = 0;
    virtual bool administrationLoaded() const = 0;
    virtual bool administrationVisible() const = 0;
    // After a successful login: visible (maximised at its first load) with
    // the console brought up inside it.
    virtual void showAdministration() = 0;
    virtual void hideAdministration() = 0;
    virtual void unloadAdministration() = 0;

    // Modal dialogs; each returns when the dialog has closed.
    virtual void runLogin() = 0;          // frmLogin
    virtual void runChangePassword() = 0; // frmChangePassword
    virtual void runAbout() = 0;          // frmAbout
};

} // namespace startup
