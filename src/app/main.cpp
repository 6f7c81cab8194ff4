// Quillmere's entry point: the application object, then the program.
#include "app/Program.h"
#include "storage/Settings.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    // The program takes no command-line arguments: Qt sees the program's
    // name only.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);
    return app::RunQuillmere(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
                             storage::Settings::defaultIniPath());
}
