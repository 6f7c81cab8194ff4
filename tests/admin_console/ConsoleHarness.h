// What the console tests share: a real installation with a run state on it,
// scripted prompts, a recording shell and windows; finding controls by name;
// mouse presses on list entries; drops delivered as real drag events; and a
// script run on the next modal dialog.
#pragma once

#include "admin/frmLists.h"
#include "storage/RunState.h"
#include "storage/startup/AppContext.h"
#include "support/FakeAppWindows.h"
#include "support/QtPrinters.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompts.h"
#include "support/TestInstallation.h"

#include <QListWidget>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QDialog;

namespace qmtest {

struct ConsoleHarness {
    explicit ConsoleHarness(const QString& userKind = QStringLiteral("ACCESS"),
                            const QString& systemsKind = QStringLiteral("ACCESS"));

    TestInstallation inst;
    storage::RunState state;
    ScriptedPrompts prompts;
    RecordingShell shell;
    FakeAppWindows windows;
    startup::AppContext ctx{state, prompts, shell, windows};

    // Two users and their systems: Smith,  John ((JSMITH)) has Payroll and
    // his personal My Notes; Doe,  Ann ((ADOE)) has Mail; Wiki is nobody's.
    struct Seeded {
        qint64 payroll, mail, wiki, notes;
    };
    Seeded seed();

    // A console, shown (so its Load steps have run).
    std::unique_ptr<admin::frmLists> openConsole();

    // Rows of the installation as "a|b|c" texts.
    QStringList rows(const QString& sql, const db::Params& params = {});
};

template <typename T> T* control(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr)
        ADD_FAILURE() << "no control " << name;
    return found;
}

QListWidget* list(QWidget* window, const char* name);
QStringList texts(const QListWidget* list);
QString selectedText(const QListWidget* list);

// A mouse press and release on the first entry with this text.
void pressEntry(QListWidget* list, const QString& text);
// A mouse press and release on the list below its last entry.
void pressEmptyPart(QListWidget* list);

// Drag enter, drag move and drop of data on target (a list's viewport or the
// trash), then the events that follow it; whether the drop was accepted.
bool dropOn(QWidget* target, const QMimeData& data);
// What a list drags: its own item data format.
std::unique_ptr<QMimeData> listDragData(QListWidget* source);
// A file dragged in from outside the program.
std::unique_ptr<QMimeData> fileDragData();

// Runs script on the modal dialog that opens next, then fails and closes it
// if the script left it open.
void onNextModal(const std::function<void(QDialog*)>& script);

} // namespace qmtest
