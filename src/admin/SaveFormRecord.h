// The one save of both record editors: the statement is built from the
// editor window itself. Its "tag" names the table, and every control whose
// object name starts with "fld" (in any letter case) stands for the column of
// that name.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace startup {
struct AppContext;
}

namespace admin {

// The table a window edits: its dynamic property "tag".
QString WindowTag(const QWidget& window);

// A field control's column and its value as text.
struct FieldValue {
    QString column;
    QString value;
};

// The field controls of window in creation order (depth first), with their
// values: a text box gives its text, a check box "0", "1" or "2". Controls of
// other kinds are not fields. The text of fld_location is enciphered here.
std::vector<FieldValue> FieldValues(const startup::AppContext& ctx, const QWidget& window);

// Whether text may stand in a statement as a table or column name.
bool IsPlainIdentifier(const QString& text);

// Mode "I" inserts a row into the window's table; mode "U" updates the row
// that the tag chooses: tbl_users_qmr by SelectedLoginId, tbl_systems_qmr by
// selectedSystemId. Every value is bound as text. Opens SharedConnection on
// ActiveConnString first and leaves it empty afterwards; reports nothing.
void SaveFormRecord(startup::AppContext& ctx, QWidget& window, const QString& mode,
                    std::optional<qint64> selectedSystemId);

} // namespace admin
