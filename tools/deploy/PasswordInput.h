// Reading the administrator password for a new installation: from the first
// line of a file, or from the terminal without echo.
#pragma once

#include <QString>
#include <optional>

namespace deploy {

// The first line of the file, without its line end; nullopt when unreadable.
std::optional<QString> readPasswordFile(const QString& path, QString& error);

// Asks twice on the terminal with echo off; nullopt (and error set) when there
// is no terminal or the two entries differ.
std::optional<QString> promptPassword(QString& error);

} // namespace deploy
