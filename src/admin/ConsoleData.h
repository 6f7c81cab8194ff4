// The console's systems side without widgets: the system lists, the lookup
// behind an assignment, and the deletions of the trash. Every statement runs
// on the systems database through a fresh SharedConnection.
#pragma once

#include "storage/RunState.h"

#include <QString>
#include <optional>
#include <vector>

namespace admin {

// One list entry: the description shown and the system id as item data.
struct SystemEntry {
    QString description;
    qint32 id = 0;
};

// One reading of a system list. opened is false when the query could not
// even be opened; error holds the description of the failure that stopped
// the reading, if one did.
struct SystemsRead {
    std::vector<SystemEntry> entries;
    bool opened = false;
    std::optional<QString> error;
};

// The systems assigned to a login id (upper-cased here), by description:
// administrator and personal systems alike.
SystemsRead ReadAssignedSystems(storage::RunState& state, const QString& loginId);

// Every administrator system, by description.
SystemsRead ReadAllSystems(storage::RunState& state);

// The id of the first system row with this description, administrator or
// personal; none when no row has it or the lookup fails.
std::optional<qint64> LookupSystemId(storage::RunState& state, const QString& description);

// The writes below report nothing: a failing statement changes nothing.
void InsertAssignment(storage::RunState& state, qint64 systemId, const QString& loginId);
// The user's row and every assignment of the user.
void DeleteUserRows(storage::RunState& state, const QString& loginId);
// Every assignment row of this pair, duplicates included.
void DeleteAssignmentRows(storage::RunState& state, qint64 systemId, const QString& loginId);
// The system row; its assignment rows stay.
void DeleteSystemRow(storage::RunState& state, qint64 systemId);

} // namespace admin
