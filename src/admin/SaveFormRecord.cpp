// SaveFormRecord: field controls to one insert or update statement.
#include "admin/SaveFormRecord.h"

#include "storage/RunState.h"
#include "storage/startup/AppContext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

namespace admin {

namespace {

// Only these two table names have an update rule in buildStatement; other tags can only insert.
const QString kUsersTable = QStringLiteral("tbl_users_qmr");
const QString kSystemsTable = QStringLiteral("tbl_systems_qmr");
const QString kLocation = QStringLiteral("fld_location");

// Unhandled control kinds give none and are skipped; a tristate check box reports 2 when partly
// checked.
std::optional<QString> controlValue(const QWidget& control) {
    if (const auto* box = qobject_cast<const QLineEdit*>(&control))
        return box->text();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(&control))
        return box->toPlainText();
    if (const auto* check = qobject_cast<const QCheckBox*>(&control)) {
        switch (check->checkState()) {
        case Qt::Unchecked:
            return QStringLiteral("0");
        case Qt::Checked:
            return QStringLiteral("1");
        case Qt::PartiallyChecked:
            return QStringLiteral("2");
        }
    }
    return std::nullopt;
}

struct Statement {
    QString sql;
    db::Params params;
};

// Every table and column name must pass IsPlainIdentifier before it is pasted into the statement
// text; values are only bound. Columns fld_a and fld_b on T in mode "I" give "insert into T
// (fld_a, fld_b) values (?, ?)".
std::optional<Statement> buildStatement(const storage::RunState& state, const QString& table,
                                        const std::vector<FieldValue>& fields, const QString& mode,
                                        std::optional<qint64> selectedSystemId) {
    if (fields.empty() || !IsPlainIdentifier(table))
        return std::nullopt;
    QStringList columns;
    Statement statement;
    for (const FieldValue& field : fields) {
        if (!IsPlainIdentifier(field.column))
            return std::nullopt;
        columns << field.column;
        statement.params.emplace_back(field.value);
    }
    // Modes match exactly: "i" or "u" in lower case yield no statement.
    if (mode == QLatin1String("I")) {
        const QStringList marks(columns.size(), QStringLiteral("?"));
        statement.sql =
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        return statement;
    }
    if (mode != QLatin1String("U"))
        return std::nullopt;
    QString where;
    if (table == kUsersTable) {
        where = QStringLiteral("fld_loginid=?");
        // The key value goes after the column values, matching the last "?" in the statement.
        statement.params.emplace_back(state.SelectedLoginId);
    } else if (table == kSystemsTable && selectedSystemId) {
        where = QStringLiteral("fld_system_id=?");
        statement.params.emplace_back(*selectedSystemId);
    } else {
        return std::nullopt;
    }
    // The join puts "=?, " between columns and the template adds the final "=?": fld_a and fld_b
    // give "update T set fld_a=?, fld_b=? where fld_loginid=?".
    statement.sql = QStringLiteral("update %1 set %2=? where %3")
                        .arg(table, columns.join(QStringLiteral("=?, ")), where);
    return statement;
}

} // namespace

QString WindowTag(const QWidget& window) {
    return window.property("tag").toString();
}

std::vector<FieldValue> FieldValues(const startup::AppContext& ctx, const QWidget& window) {
    std::vector<FieldValue> fields;
    const QList<QWidget*> controls = window.findChildren<QWidget*>();
    for (const QWidget* control : controls) {
        const QString name = control->objectName();
        // Only the prefix is compared case-insensitively, so "Fld" and "FLD" both qualify.
        if (name.left(3).toUpper() != QLatin1String("FLD"))
            continue;
        std::optional<QString> value = controlValue(*control);
        if (!value)
            continue;
        // Only a control named exactly fld_location is enciphered; "FLD_location" is stored as
        // typed.
        if (name == kLocation)
            value = ctx.state.encipher(*value);
        fields.push_back({name, *value});
    }
    return fields;
}

bool IsPlainIdentifier(const QString& text) {
    // A letter or underscore, then up to 63 letters, digits or underscores: "fld_name" passes, "a
    // b" and "x;y" fail.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return pattern.match(text).hasMatch();
}

void SaveFormRecord(startup::AppContext& ctx, QWidget& window, const QString& mode,
                    std::optional<qint64> selectedSystemId) {
    storage::RunState& state = ctx.state;
    // A fresh connection, so nothing from an earlier use carries into this save.
    state.SharedConnection = db::Connection();
    try {
        state.SharedConnection.open(state.ActiveConnString);
    } catch (const std::exception&) {
        // The statement below then fails on the closed connection.
    }
    try {
        const std::optional<Statement> statement = buildStatement(
            state, WindowTag(window), FieldValues(ctx, window), mode, selectedSystemId);
        // When no statement can be built, nothing is executed and the table is untouched.
        if (statement)
            state.SharedConnection.execute(statement->sql, statement->params);
    } catch (const std::exception&) {
        // A refused row leaves the table as it was; the editor goes on.
    }
    try {
        state.SharedConnection.close();
    } catch (const std::exception&) {
    }
    // Replaced once more so SharedConnection is left empty for the next user.
    state.SharedConnection = db::Connection();
}

} // namespace admin
