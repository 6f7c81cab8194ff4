// An AppWindows for tests: records every call by its method name, in order,
// keeps the administration window's state as the calls leave it, and runs an
// optional hook per call (to drive a real window in its place).
#pragma once

#include "storage/startup/AppWindows.h"

#include <QStringList>
#include <functional>

namespace qmtest {

class FakeAppWindows : public startup::AppWindows {
public:
    // Method names, in call order; setAdministrationCaption is recorded as
    // "setAdministrationCaption:" followed by the caption.
    QStringList calls;

    // The administration window as the calls left it (tests may set these).
    QString caption;
    bool loaded = false;
    bool visible = false;

    // Run after the call has been recorded and the state updated.
    struct Hooks {
        std::function<void()> showLauncher, unloadLauncher, showAdministration, hideAdministration,
            unloadAdministration, runLogin, runChangePassword, runAbout;
    } hooks;

    void showLauncher() override { record(QStringLiteral("showLauncher"), hooks.showLauncher); }
    void unloadLauncher() override {
        record(QStringLiteral("unloadLauncher"), hooks.unloadLauncher);
    }

    void setAdministrationCaption(const QString& text) override {
        caption = text;
        loaded = true;
        calls.append(QStringLiteral("setAdministrationCaption:") + text);
    }
    bool administrationLoaded() const override { return loaded; }
    bool administrationVisible() const override { return visible; }
    void showAdministration() override {
        loaded = visible = true;
        record(QStringLiteral("showAdministration"), hooks.showAdministration);
    }
    void hideAdministration() override {
        visible = false;
        record(QStringLiteral("hideAdministration"), hooks.hideAdministration);
    }
    void unloadAdministration() override {
        loaded = visible = false;
        record(QStringLiteral("unloadAdministration"), hooks.unloadAdministration);
    }

    void runLogin() override { record(QStringLiteral("runLogin"), hooks.runLogin); }
    void runChangePassword() override {
        record(QStringLiteral("runChangePassword"), hooks.runChangePassword);
    }
    void runAbout() override { record(QStringLiteral("runAbout"), hooks.runAbout); }

private:
    void record(const QString& call, const std::function<void()>& hook) {
        calls.append(call);
        if (hook)
            hook();
    }
};

} // namespace qmtest
