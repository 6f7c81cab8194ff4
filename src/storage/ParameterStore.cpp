/*
 * Reads the enciphered parameter rows of tbl_params_qmr into a RunState and writes single
 * parameters back as UPDATE text. LoadParameters opens the shared connection on the native file,
 * deciphers each row's name, uses parameterTarget to find the field the row fills, and then lets
 * chooseSystemsDatabase pick ActiveConnString from BACK_END. Rows with names that are not known
 * are skipped.
 */
#include "storage/ParameterStore.h"

#include "platform/Prompts.h"
#include "storage/Text.h"

namespace storage {

namespace {

// The run-state value each known parameter fills.
QString* parameterTarget(RunState& state, const QString& name) {
    // Names are compared after deciphering and trimming blanks, and the comparison is exact and
    // case-sensitive.
    if (name == param::PWD)
        return &state.AdminPassword;
    if (name == param::USER_SOURCE)
        return &state.UserSourceKind;
    if (name == param::CON_STRING_USERS)
        return &state.UserConnString;
    if (name == param::BACK_END)
        return &state.SystemsSourceKind;
    if (name == param::CON_STRING_DATA)
        return &state.DataConnString;
    if (name == param::COMPANY)
        return &state.DisplayName;
    if (name == param::QUIT)
        return &state.QuitFlag;
    return nullptr;
}

void chooseSystemsDatabase(RunState& state) {
    // Only the exact text "OTHER" switches to CON_STRING_DATA; for instance "other" or an empty
    // value keeps the native file.
    if (state.SystemsSourceKind == u"OTHER")
        state.ActiveConnString = state.DataConnString;
    else // ACCESS, NETWORKACCESS and anything else: the native file
        state.ActiveConnString = state.NativeConnString;
}

} // namespace

QString ParameterUpdateStatement(const RunState& state, const QString& name, const QString& value) {
    // Both parts are enciphered to hexadecimal, so no quote can end up inside the SQL literals.
    return QStringLiteral("update tbl_params_qmr set fldValue='") + state.encipher(value) +
           QStringLiteral("' where fldParamName='") + state.encipher(name) + QStringLiteral("'");
}

void WriteParameter(RunState& state, db::Connection& connection, const QString& name,
                    const QString& value) {
    connection.execute(ParameterUpdateStatement(state, name, value));
}

void LoadParameters(RunState& state, platform::Prompts& prompts) {
    // Fresh objects replace any earlier ones, so a connection or recordset from a previous load
    // cannot be reused here.
    state.SharedConnection = db::Connection();
    state.SharedRecordset = db::Recordset();
    // Set before the open, so that if loading fails ActiveConnString still names the native file.
    state.ActiveConnString = state.NativeConnString;
    try {
        state.SharedConnection.open(state.ActiveConnString);
        // The recordset is static, so rows can be read while the UPDATE below runs on the same
        // connection.
        state.SharedRecordset.cursorType = db::CursorType::Static;
        state.SharedRecordset.open(QStringLiteral("Select * from tbl_params_qmr"),
                                   state.SharedConnection);
        // Columns by position: the name first, the value second. A later row
        // with the same name wins.
        while (!state.SharedRecordset.eof()) {
            const QString name = trimBlanks(state.decipher(state.SharedRecordset.field(0).text()));
            if (QString* target = parameterTarget(state, name))
                *target = trimBlanks(state.decipher(state.SharedRecordset.field(1).text()));
            state.SharedRecordset.moveNext();
        }
        // First start of a new installation: the table switches now, while
        // QuitFlag keeps "NO" for the launcher's first-run sequence.
        if (state.QuitFlag == u"NO")
            WriteParameter(state, state.SharedConnection, param::QUIT, QStringLiteral("YES"));
        state.SharedConnection.close();
        // Runs only when every step succeeded; after an error the catch leaves ActiveConnString on
        // the native file.
        chooseSystemsDatabase(state);
    } catch (const db::Error& error) {
        prompts.message(error.description, platform::Buttons::Ok, platform::Icon::None,
                        platform::programTitle());
    }
}

} // namespace storage
