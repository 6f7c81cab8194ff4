// The program's own start-up path for the start-up benchmark: the same early
// start and RunQuillmere that main() runs, on the installation in the folder
// given as the one argument, reporting when the launcher's list has been
// painted.
#include "PaintProbe.h"
#include "app/Program.h"
#include "storage/Settings.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const QString folder = QDir::toNativeSeparators(QString::fromLocal8Bit(argv[1]));
    app::EarlyStart early(folder, storage::Settings::iniPathIn(folder));
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchstartup::PaintProbe probe;
    application.installEventFilter(&probe);
    return app::RunQuillmere(early);
}
