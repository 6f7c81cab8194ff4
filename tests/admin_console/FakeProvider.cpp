// FakeProvider: a recording session and a scripted cursor.
#include "FakeProvider.h"

#include "storage/db/Error.h"

namespace qmtest {

namespace {

// Reads the script through the shared state at each fetch, so a test may change rows or failAtRow
// after the query has started and the cursor sees the change.
class FakeCursor : public db::RowCursor {
public:
    explicit FakeCursor(std::shared_ptr<FakeProvider::State> state) : state_(std::move(state)) {}
    const QStringList& columns() const override { return state_->script.columns; }
    bool fetch(std::vector<db::Value>& row) override {
        const FakeScript& script = state_->script;
        // The failure check comes before the end check. With two rows and failAtRow 2, fetches 0
        // and 1 return rows and the third throws instead of returning false. A failAtRow past the
        // row count is never reached.
        if (script.failAtRow && *script.failAtRow == next_)
            throw db::Error(db::errc::Failed, script.failure);
        if (next_ >= static_cast<int>(script.rows.size()))
            return false;
        // next_ moves only on a returned row, so after the end every further fetch returns false
        // again.
        row = script.rows[static_cast<std::size_t>(next_++)];
        return true;
    }

private:
    std::shared_ptr<FakeProvider::State> state_;
    int next_ = 0;
};

// Appends each execute, query and close to the shared calls list in call order. lastInsertId is
// always 0 here.
class FakeSession : public db::Session {
public:
    explicit FakeSession(std::shared_ptr<FakeProvider::State> state) : state_(std::move(state)) {}
    void execute(const QString& sql, const db::Params& params) override {
        state_->calls.push_back({FakeCall::Kind::Execute, sql, params});
    }
    std::unique_ptr<db::RowCursor> query(const QString& sql, const db::Params& params) override {
        state_->calls.push_back({FakeCall::Kind::Query, sql, params});
        // The hook runs after the query is recorded and before the cursor exists, so it can
        // already see the call in calls() and can still change the script before any row is
        // fetched.
        if (state_->script.onQuery)
            state_->script.onQuery(sql);
        return std::make_unique<FakeCursor>(state_);
    }
    qint64 lastInsertId() override { return 0; }
    void close() override { state_->calls.push_back({FakeCall::Kind::Close, {}, {}}); }

private:
    std::shared_ptr<FakeProvider::State> state_;
};

} // namespace

FakeProvider::FakeProvider(const QString& name) : name_(name) {
    // The opener keeps only a weak reference. A copy of it kept after this object is gone throws
    // ProviderNotFound instead of touching a freed State.
    std::weak_ptr<State> weak = state_;
    previous_ = db::registerProvider(
        name, [weak](const db::ConnectionString&) -> std::shared_ptr<db::Session> {
            const std::shared_ptr<State> state = weak.lock();
            if (!state)
                throw db::Error(db::errc::ProviderNotFound, QStringLiteral("provider gone"));
            // A refused open throws before anything is recorded, so it adds no Open call.
            if (state->script.failOpen)
                throw db::Error(db::errc::Failed, *state->script.failOpen);
            state->calls.push_back({FakeCall::Kind::Open, {}, {}});
            return std::make_shared<FakeSession>(state);
        });
}

FakeProvider::~FakeProvider() {
    // Puts back the opener that the constructor's registration displaced.
    db::registerProvider(name_, previous_);
}

// Open and Close calls carry no text and are left out.
QStringList FakeProvider::statements() const {
    QStringList list;
    for (const FakeCall& call : state_->calls)
        if (call.kind == FakeCall::Kind::Execute || call.kind == FakeCall::Kind::Query)
            list << call.sql;
    return list;
}

int FakeProvider::count(FakeCall::Kind kind) const {
    int n = 0;
    for (const FakeCall& call : state_->calls)
        n += call.kind == kind ? 1 : 0;
    return n;
}

} // namespace qmtest
