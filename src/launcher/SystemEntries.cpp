// The launcher's selection, entry texts and row walk.
#include "launcher/SystemEntries.h"

#include "storage/RunState.h"
#include "storage/db/Recordset.h"

namespace launcher {

namespace {

// A column as text, or the empty text when it is Null or cannot be read.
QString textOrEmpty(const db::Recordset& rs, const QString& column) {
    try {
        const db::Field field = rs.field(column);
        return field.isNull() ? QString() : field.text();
    } catch (const db::Error&) {
        return {};
    }
}

} // namespace

QString SystemsQuery(const QString& listFilter) {
    // The login name is a bound value, never part of the text.
    const QString select = QStringLiteral("select * from qry_systems_qmr where fld_loginid=?");
    const QString order = QStringLiteral(" order by fld_description");
    if (listFilter == QStringLiteral("ALL"))
        return select + order;
    if (listFilter == QStringLiteral("ASSIGNED"))
        return select + QStringLiteral(" and fld_type='A'") + order;
    return select + QStringLiteral(" and fld_type='P'") + order;
}

QString EntryText(const QString& type, const QString& description) {
    return (type == QStringLiteral("P") ? QStringLiteral("P -") : QStringLiteral("A -")) +
           description;
}

void ReadEntries(const storage::RunState& state, db::Recordset& rs, EntryLoad& load) {
    static const QString location = QStringLiteral("fld_location");
    static const QString type = QStringLiteral("fld_type");
    static const QString description = QStringLiteral("fld_description");
    load.texts.reserve(static_cast<qsizetype>(load.table.size()));
    for (int i = 0; !rs.eof(); ++i) {
        if (static_cast<std::size_t>(i) >= load.table.size())
            load.table.resize(static_cast<std::size_t>(i) + 1);
        EntryRow& row = load.table[static_cast<std::size_t>(i)];
        row.row = i;
        const QString stored = textOrEmpty(rs, location);
        row.location = stored.isEmpty() ? QString() : state.decipher(stored);
        row.text = EntryText(textOrEmpty(rs, type), textOrEmpty(rs, description));
        load.texts.append(row.text);
        rs.moveNext();
    }
}

} // namespace launcher
