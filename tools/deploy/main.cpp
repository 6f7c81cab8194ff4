// quillmere-deploy: creates and services Quillmere installations.
#include "deploy/DeployCommands.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // Drops the program path, so deploy::run receives only the arguments the user typed.
    arguments.removeFirst();
    // The process exit status is whatever deploy::run returns.
    return deploy::run(arguments, QCoreApplication::applicationDirPath());
}
