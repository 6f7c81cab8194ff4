// A database provider for the console tests: registered under a name of its
// own, it records every open, statement and close, and answers every query
// with one scripted table (optionally failing at a given row). It stands in
// for the directory provider, or lets a test read the exact statement text.
#pragma once

#include "storage/db/Providers.h"
#include "storage/db/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qmtest {

struct FakeCall {
    enum class Kind { Open, Execute, Query, Close };
    Kind kind;
    QString sql;
    db::Params params;
};

struct FakeScript {
    QStringList columns;
    std::vector<db::Params> rows;
    // Fetching this row (0-based) fails with failure.
    std::optional<int> failAtRow;
    QString failure = QStringLiteral("The directory server went away.");
    // Opening a session fails with this description.
    std::optional<QString> failOpen;
    // Runs as each query starts.
    std::function<void(const QString& sql)> onQuery;
};

class FakeProvider {
public:
    // Registers provider name; the provider it replaces comes back at the end.
    explicit FakeProvider(const QString& name = QStringLiteral("QmFake"));
    ~FakeProvider();
    FakeProvider(const FakeProvider&) = delete;
    FakeProvider& operator=(const FakeProvider&) = delete;

    QString connString() const { return QStringLiteral("Provider=") + name_ + u';'; }

    FakeScript& script() { return state_->script; }
    const std::vector<FakeCall>& calls() const { return state_->calls; }
    // The statements run and queried, in order.
    QStringList statements() const;
    int count(FakeCall::Kind kind) const;

    struct State {
        FakeScript script;
        std::vector<FakeCall> calls;
    };

private:
    QString name_;
    db::SessionOpener previous_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace qmtest
