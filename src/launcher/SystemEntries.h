// The launcher's view of the stored query: the selection for a filter, the
// text of a list entry, and the rows of the EntryTable.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Recordset;
}
namespace storage {
struct RunState;
}

namespace launcher {

// One row of the EntryTable: one list entry with its deciphered location.
//
// The row number is 16-bit in the table's classic layout (0 to 32767). Here it
// is a 32-bit int, and a list of more than 32,767 entries keeps every row, in
// list order, with the row numbers going on past 32767: nothing stored depends
// on the row number, it only ties an entry to its location while the window
// lives, so no entry is dropped or mixed up with another.
struct EntryRow {
    int row = 0;
    QString text;     // exactly the text added to the list
    QString location; // deciphered, untrimmed; empty when the stored value is Null
};

// The selection of the signed-on user's rows of qry_systems_qmr for a filter
// ("ALL", "ASSIGNED", anything else meaning personal), ordered by
// description. Its one parameter is the login name in upper case.
QString SystemsQuery(const QString& listFilter);

// "P -" for the type "P" exactly, "A -" for any other type, then the
// description as it is.
QString EntryText(const QString& type, const QString& description);

// The EntryTable filled from the rows of a static result set.
struct EntryLoad {
    std::vector<EntryRow> table; // sized to the row count, filled up to the row walk's end
    QStringList texts;           // the entry texts read, in order, for the list
};

// Reads every row of rs from the first: the entry text, the row number and the
// deciphered location. A Null description or type reads as empty text.
// Throws db::Error when moving to the next row fails; load then holds the rows
// read before the failure.
void ReadEntries(const storage::RunState& state, db::Recordset& rs, EntryLoad& load);

} // namespace launcher
