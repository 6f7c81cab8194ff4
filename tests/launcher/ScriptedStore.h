// A database provider for launcher tests ("Provider=QMTEST;"): it records
// every statement with its bound values, answers every query with scripted
// rows, and fails where the test says, so that what the launcher sends and
// how it takes a failure can be checked exactly.
#pragma once

#include "storage/db/Error.h"
#include "storage/db/Provider.h"
#include "storage/db/Providers.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace launchertest {

struct ScriptedStore {
    struct Statement {
        QString sql;
        db::Params params;
    };

    // Every execute and query, in order.
    std::vector<Statement> statements;
    // What every query answers.
    QStringList columns{QStringLiteral("fld_loginid"), QStringLiteral("fld_system_id"),
                        QStringLiteral("fld_description"), QStringLiteral("fld_location"),
                        QStringLiteral("fld_type")};
    std::vector<std::vector<db::Value>> rows;
    // The cursor fails when asked for this row (0-based); -1: never.
    int failFetchAt = -1;
    // Statements whose text contains this fail; empty: none does.
    QString failStatementsContaining;
    // The id the next insert generates; a session reports the id of its own
    // last insert only (0 before it inserted anything).
    qint64 generatedId = 777;

    static QString connString() { return QStringLiteral("Provider=QMTEST;"); }

    ScriptedStore() {
        previous_ =
            db::registerProvider(QStringLiteral("QMTEST"), [this](const db::ConnectionString&) {
                return std::make_shared<Session>(*this);
            });
    }
    ~ScriptedStore() { db::registerProvider(QStringLiteral("QMTEST"), previous_); }
    ScriptedStore(const ScriptedStore&) = delete;
    ScriptedStore& operator=(const ScriptedStore&) = delete;

    static db::Error failure() {
        return db::Error(db::errc::Failed, QStringLiteral("The scripted store failed."));
    }

private:
    class Cursor : public db::RowCursor {
    public:
        explicit Cursor(const ScriptedStore& store) : store_(store) {}
        const QStringList& columns() const override { return store_.columns; }
        bool fetch(std::vector<db::Value>& row) override {
            if (next_ == store_.failFetchAt)
                throw failure();
            if (static_cast<std::size_t>(next_) >= store_.rows.size())
                return false;
            row = store_.rows[static_cast<std::size_t>(next_++)];
            return true;
        }

    private:
        const ScriptedStore& store_;
        int next_ = 0;
    };

    class Session : public db::Session {
    public:
        explicit Session(ScriptedStore& store) : store_(store) {}
        void execute(const QString& sql, const db::Params& params) override {
            record(sql, params);
            if (sql.startsWith(QStringLiteral("insert")))
                insertedId_ = store_.generatedId++;
        }
        std::unique_ptr<db::RowCursor> query(const QString& sql,
                                             const db::Params& params) override {
            record(sql, params);
            return std::make_unique<Cursor>(store_);
        }
        qint64 lastInsertId() override { return insertedId_; }
        void close() override {}

    private:
        void record(const QString& sql, const db::Params& params) {
            store_.statements.push_back({sql, params});
            if (!store_.failStatementsContaining.isEmpty() &&
                sql.contains(store_.failStatementsContaining))
                throw failure();
        }
        ScriptedStore& store_;
        qint64 insertedId_ = 0;
    };

    db::SessionOpener previous_;
};

} // namespace launchertest
