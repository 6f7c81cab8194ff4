// Quillmere's entry point: the early start, the application object, then the
// program.
#include "app/Program.h"
#include "storage/Settings.h"

#include <QApplication>

int main(int argc, char** argv) {
    const QString folder = app::ProgramFolder();
    app::EarlyStart early(folder, storage::Settings::iniPathIn(folder));
    // The program takes no command-line arguments: Qt sees the program's
    // name only.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);
    return app::RunQuillmere(early);
}
