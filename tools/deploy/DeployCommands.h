// The commands of quillmere-deploy: init, sql, encipher and decipher. This
// command line is a contract: administrators script it.
#pragma once

#include <QString>
#include <QStringList>

namespace deploy {

// Runs one command line (without the program name). toolFolder is where
// quillmere.ini is looked for. Writes results to stdout and errors to
// stderr; returns the process exit code.
int run(const QStringList& arguments, const QString& toolFolder);

} // namespace deploy
