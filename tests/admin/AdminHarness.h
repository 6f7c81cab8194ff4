// What the administrator's window tests share: a context made of a run
// state, scripted prompts, a recording shell and recording windows, and a
// way to run a modal dialog with a script acting on it.
#pragma once

#include "storage/RunState.h"
#include "storage/startup/AppContext.h"
#include "support/FakeAppWindows.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompts.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qmtest {

struct AdminHarness {
    explicit AdminHarness(storage::RunState runState = storage::RunState())
        : state(std::move(runState)) {}

    storage::RunState state;
    ScriptedPrompts prompts;
    RecordingShell shell;
    FakeAppWindows windows;
    startup::AppContext ctx{state, prompts, shell, windows};
};

// Runs dialog with exec(); script runs once the dialog is the active modal
// window. A dialog the script leaves open is a failure and is cancelled.
inline int execScripted(QDialog& dialog, const std::function<void()>& script) {
    QTimer::singleShot(0, &dialog, [&dialog, script] {
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        script();
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the script left the dialog open";
            dialog.reject();
        }
    });
    return dialog.exec();
}

// The enciphered text stored in a parameter's row, or a null text when the
// row is missing. Compared with state.encipher(value) it shows that value was
// stored exactly, blanks included (deciphering pads to whole blocks).
inline QString storedCipher(TestInstallation& install, const storage::RunState& state,
                            const QString& name) {
    const QStringList values =
        install.column(QStringLiteral("select fldValue from tbl_params_qmr where fldParamName = ?"),
                       {state.encipher(name)});
    return values.isEmpty() ? QString() : values.first();
}

// The database layer's error from f, which is expected to fail.
template <typename F> db::Error errorOf(F f) {
    try {
        f();
    } catch (const db::Error& error) {
        return error;
    }
    ADD_FAILURE() << "no database error";
    return db::Error(0, QString());
}

// Clicks the dialog's cmdOK the way the mouse does: the button takes the
// focus first.
inline void pressOk(QWidget& dialog) {
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    ok->setFocus();
    ok->click();
}

// A key pressed and released on widget.
inline void pressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace qmtest
