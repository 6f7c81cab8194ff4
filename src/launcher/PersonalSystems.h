// The statements behind the launcher's personal systems: a dropped file
// stored with its assignment, and the removal by enciphered location.
#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace launcher {

// Inserts the personal system (description as typed, the enciphered location,
// active, type "P", owner loginUpper) and then its assignment to loginUpper,
// with the id the database generated for this very insert on this connection.
// Each statement's failure is swallowed; when the system's insert fails, no
// assignment is made. Returns whether the assignment was stored.
bool AddPersonalSystem(db::Connection& connection, const QString& description,
                       const QString& encipheredLocation, const QString& loginUpper);

// Deletes the personal systems of loginUpper whose location is
// encipheredLocation, whatever their names. Their assignment rows stay.
// Throws db::Error.
void DeletePersonalSystems(db::Connection& connection, const QString& encipheredLocation,
                           const QString& loginUpper);

// The name prompt for a dropped file: the question, a carriage return and the
// file's full path.
QString DropNamePrompt(const QString& path);

} // namespace launcher
