// Recordset: walks the rows of one query, all held (static) or read one by
// one from the provider's cursor (forward-only).
#include "storage/db/Recordset.h"

#include "storage/db/Providers.h"

namespace db {

namespace {

Error closedError() {
    return Error(errc::ClosedObject,
                 QStringLiteral("Operation is not allowed when the object is closed."));
}

Error noCurrentRecord() {
    return Error(errc::NoCurrentRecord,
                 QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                "deleted. Requested operation requires a current record."));
}

Error noSuchField() {
    return Error(errc::NoSuchField,
                 QStringLiteral("Item cannot be found in the collection corresponding to the "
                                "requested name or ordinal."));
}

Error cannotScroll() {
    return Error(errc::NotSupported,
                 QStringLiteral("A forward-only recordset cannot move back to its first row or "
                                "jump to its last row; open it with a static cursor."));
}

} // namespace

// ownsSession is true only after an open by connection string, whose session no one else holds.
struct Recordset::State {
    // Declared before the cursor, so the cursor goes first.
    std::shared_ptr<Session> session;
    bool ownsSession = false;
    CursorType type = CursorType::ForwardOnly;
    std::unique_ptr<RowCursor> cursor; // forward-only: the rows still to come
    QStringList columns;
    // Static: every row. Forward-only: the current row only.
    std::vector<std::vector<Value>> rows;
    // Forward-only: the number of rows moved past, used only to tell whether moveFirst may still
    // succeed.
    std::size_t position = 0; // index of the current row among all rows
    bool eof = false;

    // The cursor is destroyed before close() hands the handle back, so its statement is already
    // finalized.
    ~State() {
        cursor.reset();
        if (ownsSession && session)
            session->close();
    }

    // Static rows are indexed by position. A forward-only recordset holds only the current row, in
    // rows.front().
    const std::vector<Value>& currentRow() const {
        if (eof)
            throw noCurrentRecord();
        return type == CursorType::Static ? rows[position] : rows.front();
    }
};

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

// d_ is set only at the end, so a throw from query or fetch leaves the recordset closed, and the
// partial State frees its cursor.
void Recordset::open(const QString& sql, Connection& connection, const Params& params) {
    close();
    auto state = std::make_unique<State>();
    state->session = connection.session();
    state->type = cursorType;
    state->cursor = state->session->query(sql, params);
    state->columns = state->cursor->columns();
    if (state->type == CursorType::Static) {
        std::vector<Value> row;
        while (state->cursor->fetch(row))
            state->rows.push_back(std::move(row));
        // Every row is now held, so the cursor's statement is finalized at once.
        state->cursor.reset();
        state->eof = state->rows.empty();
    } else {
        // A one-slot buffer. Fetching the first row now makes eof correct straight after open.
        state->rows.resize(1);
        state->eof = !state->cursor->fetch(state->rows.front());
    }
    d_ = std::move(state);
}

void Recordset::open(const QString& sql, const QString& connectionString, const Params& params) {
    close();
    Connection own;
    own.open(connectionString);
    try {
        open(sql, own, params);
    } catch (...) {
        own.close();
        throw;
    }
    // The session that own opened lives on in State, which closes it when the recordset closes.
    d_->ownsSession = true;
}

bool Recordset::isOpen() const {
    return d_ != nullptr;
}

bool Recordset::eof() const {
    if (!d_)
        throw closedError();
    return d_->eof;
}

void Recordset::moveNext() {
    if (!d_)
        throw closedError();
    if (d_->eof)
        throw noCurrentRecord();
    // Static: position may reach rows.size(); for example, 3 rows and position 3 means EOF.
    if (d_->type == CursorType::Static) {
        ++d_->position;
        d_->eof = d_->position >= d_->rows.size();
        return;
    }
    std::vector<Value> next;
    const bool more = d_->cursor->fetch(next); // a failure leaves the current row
    ++d_->position;
    d_->eof = !more;
    if (more)
        d_->rows.front() = std::move(next);
    else
        d_->cursor.reset();
}

// Forward-only is allowed only while still on the first row. After open it does nothing; after one
// moveNext it throws cannotScroll. A static recordset returns to row 0 even from EOF, as long as
// it has rows.
void Recordset::moveFirst() {
    if (!d_)
        throw closedError();
    if (d_->type == CursorType::ForwardOnly && d_->position != 0)
        throw cannotScroll();
    if (d_->type == CursorType::Static ? d_->rows.empty() : d_->eof)
        throw noCurrentRecord();
    d_->position = 0;
    d_->eof = false;
}

void Recordset::moveLast() {
    if (!d_)
        throw closedError();
    if (d_->type == CursorType::ForwardOnly)
        throw cannotScroll();
    if (d_->rows.empty())
        throw noCurrentRecord();
    d_->position = d_->rows.size() - 1;
    d_->eof = false;
}

long Recordset::recordCount() const {
    if (!d_)
        throw closedError();
    return d_->type == CursorType::Static ? static_cast<long>(d_->rows.size()) : -1;
}

Field Recordset::field(const QString& name) const {
    if (!d_)
        throw closedError();
    // Names compare without regard to case; with two alike, the first wins.
    const QString wanted = name.trimmed();
    for (qsizetype i = 0; i < d_->columns.size(); ++i) {
        if (d_->columns[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return field(static_cast<int>(i));
    }
    throw noSuchField();
}

Field Recordset::field(int position) const {
    if (!d_)
        throw closedError();
    // The position is checked before currentRow. A bad index therefore reports noSuchField even at
    // EOF, while a valid index at EOF reports noCurrentRecord.
    if (position < 0 || position >= d_->columns.size())
        throw noSuchField();
    const std::vector<Value>& row = d_->currentRow();
    return Field(d_->columns[position], row[static_cast<std::size_t>(position)]);
}

const QStringList& Recordset::columns() const {
    if (!d_)
        throw closedError();
    return d_->columns;
}

void Recordset::close() {
    // Destroying the State drops the cursor and closes an owned session.
    d_.reset();
}

} // namespace db
