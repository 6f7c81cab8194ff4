// Choosing the provider from the connection string, and the registry that
// later providers join with one registration.
#include "DbFixture.h"

#include "storage/db/Connection.h"
#include "storage/db/NativeProvider.h"
#include "storage/db/Providers.h"
#include "storage/db/Recordset.h"

namespace {

using dbtest::errorOf;

const QString kProviderNotFound =
    QStringLiteral("Provider cannot be found. It may not be properly installed.");

// A provider that records what it was asked.
class RecordingSession : public db::Session {
public:
    // log is owned by the RecordingProvider and must outlive every session made from it.
    explicit RecordingSession(QStringList* log) : log_(log) {}
    // Records only the SQL; any bound values are ignored.
    void execute(const QString& sql, const db::Params&) override { log_->append(sql); }
    // Every query fails, so tests can check that a recordset releases its session when its query
    // throws.
    std::unique_ptr<db::RowCursor> query(const QString&, const db::Params&) override {
        throw db::Error(db::errc::Failed, QStringLiteral("no rows here"));
    }
    // A fixed 42 shows that lastInsertId was answered by this session.
    qint64 lastInsertId() override { return 42; }
    void close() override { log_->append(QStringLiteral("close")); }

private:
    QStringList* log_;
};

// Registers a recording provider under name for the test's duration and
// puts back whatever was registered before.
class RecordingProvider {
public:
    explicit RecordingProvider(const QString& name) : name_(name) {
        // registerProvider returns the opener it replaces, and it is kept so the destructor can
        // put it back. The lambda captures this, which is why copying is deleted.
        previous_ = db::registerProvider(name, [this](const db::ConnectionString& cs) {
            opened.append(cs.text());
            return std::make_shared<RecordingSession>(&log);
        });
    }
    // If previous_ is empty, restoring it unregisters the name again, as the last test shows an
    // empty opener does.
    ~RecordingProvider() { db::registerProvider(name_, previous_); }
    RecordingProvider(const RecordingProvider&) = delete;
    RecordingProvider& operator=(const RecordingProvider&) = delete;

    QStringList opened;
    QStringList log;

private:
    QString name_;
    db::SessionOpener previous_;
};

class ProviderChoice : public dbtest::NativeDbTest {};

// The provider value matches in any case and with blanks around it, and the keys match in any
// case.
TEST_F(ProviderChoice, JetProviderInAnyCaseOpensTheNativeFile) {
    const QString spellings[] = {QStringLiteral("Microsoft.Jet.OLEDB.4.0"),
                                 QStringLiteral("microsoft.jet.oledb.4.0"),
                                 QStringLiteral(" MICROSOFT.JET.OLEDB.4.0 ")};
    for (const QString& provider : spellings) {
        SCOPED_TRACE(provider.toStdString());
        const QString cs = QStringLiteral("provider=") + provider +
                           QStringLiteral(";data source=") + path() +
                           QStringLiteral(";JET OLEDB:DATABASE PASSWORD=") + dbtest::kKey;
        db::Recordset rs;
        // A static cursor is used so that recordCount can give 3.
        rs.cursorType = db::CursorType::Static;
        rs.open(QStringLiteral("select name from people order by name"), cs);
        EXPECT_EQ(rs.recordCount(), 3);
        EXPECT_EQ(rs.field(0).text(), QStringLiteral("Adams"));
    }
}

// Another provider name, and the same name with another number, both give ProviderNotFound with
// the fixed text.
TEST_F(ProviderChoice, UnknownProviderIsNotFound) {
    const QString strings[] = {
        QStringLiteral("Provider=SQLOLEDB.1;Data Source=") + path(),
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.3.51;Data Source=") + path(),
    };
    for (const QString& cs : strings) {
        SCOPED_TRACE(cs.toStdString());
        // Calls openSession directly, without a Connection.
        const db::Error error = errorOf([&] { db::openSession(cs); });
        EXPECT_EQ(error.number, db::errc::ProviderNotFound);
        EXPECT_EQ(error.description, kProviderNotFound);
    }
}

// An empty string, blanks only and separators only all count as empty. Each gives
// BadConnectionString and leaves the connection closed.
TEST(Providers, EmptyConnectionStringIsAClearError) {
    for (const QString& cs : {QString(), QStringLiteral("   "), QStringLiteral(" ;; ")}) {
        SCOPED_TRACE(cs.toStdString());
        db::Connection connection;
        const db::Error error = errorOf([&] { connection.open(cs); });
        EXPECT_EQ(error.number, db::errc::BadConnectionString);
        EXPECT_EQ(error.description,
                  QStringLiteral("The connection string is empty: it names no database to open."));
        EXPECT_FALSE(connection.isOpen());
    }
}

// With no Provider key, providerName gives a fixed default name; with the key, it gives the value
// as written.
TEST(Providers, NoProviderKeyMeansTheOdbcBridge) {
    EXPECT_EQ(db::providerName(db::ConnectionString(QStringLiteral("DSN=pg;UID=me"))),
              QStringLiteral("MSDASQL"));
    EXPECT_EQ(db::providerName(db::ConnectionString(QStringLiteral("Provider=ADSDSOObject;"))),
              QStringLiteral("ADSDSOObject"));

    // The provider is registered in lower case, but strings with no Provider key and with that
    // name in capitals both reach it, so lookup ignores case.
    RecordingProvider odbc(QStringLiteral("msdasql"));
    db::Connection connection;
    connection.open(QStringLiteral("DSN=pg;UID=me"));
    // Opening a connection that is already open moves it to a new session.
    connection.open(QStringLiteral("Provider=MSDASQL;DSN=other"));
    EXPECT_EQ(odbc.opened, QStringList({QStringLiteral("DSN=pg;UID=me"),
                                        QStringLiteral("Provider=MSDASQL;DSN=other")}));
    // Opening the open connection closed its first session.
    EXPECT_EQ(odbc.log, QStringList({QStringLiteral("close")}));
}

// A provider registered in mixed case is reached by a lower-case string, and execute, lastInsertId
// and close all go to its session.
TEST(Providers, ARegisteredProviderServesConnectionAndRecordset) {
    RecordingProvider directory(QStringLiteral("ADSDSOObject"));
    db::Connection connection;
    connection.open(QStringLiteral("Provider=adsdsoobject;"));
    connection.execute(QStringLiteral("statement one"));
    EXPECT_EQ(connection.lastInsertId(), 42);
    connection.close();
    EXPECT_EQ(directory.log,
              QStringList({QStringLiteral("statement one"), QStringLiteral("close")}));

    // A recordset on a connection string closes the session it opened, also
    // when its query fails.
    db::Recordset rs;
    // The recordset opens its own session from the string. The query throws, the recordset stays
    // closed, and the session is closed: the second "close" in the log.
    const db::Error error = errorOf(
        [&] { rs.open(QStringLiteral("select"), QStringLiteral("Provider=ADSDSOObject;")); });
    EXPECT_EQ(error.description, QStringLiteral("no rows here"));
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(directory.log.count(QStringLiteral("close")), 2);
}

TEST(Providers, UnregisteringAProviderMakesItUnknown) {
    // Registering an empty opener removes the provider and returns the one it replaces, which is
    // put back right after so later tests still have it.
    const db::SessionOpener jet =
        db::registerProvider(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), {});
    const db::Error error = errorOf(
        [] { db::openSession(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/x")); });
    db::registerProvider(QStringLiteral("Microsoft.Jet.OLEDB.4.0"), jet);
    EXPECT_EQ(error.number, db::errc::ProviderNotFound);
    // The returned opener is non-empty, so the name was registered before the test.
    ASSERT_TRUE(jet);
}

} // namespace
