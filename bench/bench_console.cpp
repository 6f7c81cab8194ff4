// Console benchmark: filling the sorted user list with 50,000 entries (goal:
// well under a second). The batch fill (presorted, put in at once) side by
// side with one sorted insert per entry, and the whole GetUsers from the
// directory provider's rows and from the native database.
#include "admin/ConsoleWidgets.h"
#include "admin/frmLists.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "storage/Installation.h"
#include "storage/RunState.h"
#include "storage/Schema.h"
#include "storage/db/Connection.h"
#include "storage/db/Error.h"
#include "storage/db/Providers.h"
#include "storage/startup/AppContext.h"
#include "storage/startup/AppWindows.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Every fill and every GetUsers run handles this many entries.
constexpr int kUsers = 50000;

struct Person {
    QString login, surname, givenName;
};

// kUsers people in no particular order, a few without a given name.
const std::vector<Person>& people() {
    // Built once on the first call and shared by every benchmark; the fixed seed gives the same
    // people on every run.
    static const std::vector<Person> list = [] {
        std::vector<Person> v;
        QRandomGenerator random(20261215);
        const char* surnames[] = {"Smith", "Jones", "Brown",  "O'Neil", "Young",
                                  "adams", "Zeta",  "Müller", "Ngata",  "Lee"};
        for (int i = 0; i < kUsers; ++i) {
            // One of ten surnames plus a number below 100000, so equal surnames occur; the list
            // includes a lower-case name and one with a non-ASCII letter.
            const QString surname = QString::fromUtf8(surnames[random.bounded(10)]) +
                                    QString::number(random.bounded(100000));
            // Every 97th person (i = 0, 97, 194, up to 49955) has no given name: 516 of the
            // 50,000.
            const QString given = i % 97 == 0 ? QString() : QStringLiteral("Given%1").arg(i);
            v.push_back({QStringLiteral("U%1").arg(i), surname, given});
        }
        return v;
    }();
    return list;
}

QStringList entries() {
    QStringList list;
    for (const Person& p : people())
        list << p.surname + QStringLiteral(",  ") + p.givenName + QStringLiteral(" ((") + p.login +
                    QStringLiteral("))");
    return list;
}

void BM_FillSortedList_Batch(benchmark::State& state) {
    const QStringList texts = entries();
    admin::ConsoleList list(true, true, admin::ConsoleList::Drops::Accepted);
    // Sized and shown so that processEvents in the loop does a real layout and paint.
    list.resize(313, 108);
    list.show();
    for (auto _ : state) {
        // Each iteration fills with all 50,000 texts; processEvents keeps the layout and paint
        // inside the timed region.
        list.fill(texts);
        QApplication::processEvents(); // the layout and the first paint
        benchmark::DoNotOptimize(list.count());
    }
    state.counters["entries"] = list.count();
}
BENCHMARK(BM_FillSortedList_Batch)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the batch avoids: one sorted insert per entry.
void BM_FillSortedList_OneByOne(benchmark::State& state) {
    const QStringList texts = entries();
    // A plain sorted QListWidget: each addItem inserts one entry into its sorted place.
    QListWidget list;
    list.setSortingEnabled(true);
    list.setUniformItemSizes(true);
    list.resize(313, 108);
    list.show();
    for (auto _ : state) {
        list.clear();
        for (const QString& text : texts)
            list.addItem(text);
        QApplication::processEvents();
        benchmark::DoNotOptimize(list.count());
    }
}
// Fixed at two iterations, as every iteration adds 50,000 items one at a time.
BENCHMARK(BM_FillSortedList_OneByOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The directory's answer, held in memory: what the provider hands back.
class DirectoryCursor : public db::RowCursor {
public:
    const QStringList& columns() const override { return columns_; }
    // Returns people() in order, advancing next_, and false once all have been read; an empty
    // given name becomes a null db::Value, not an empty text.
    bool fetch(std::vector<db::Value>& row) override {
        if (next_ >= people().size())
            return false;
        const Person& p = people()[next_++];
        row = {p.login, p.givenName.isEmpty() ? db::Value() : db::Value(p.givenName), p.surname};
        return true;
    }

private:
    // The row values in fetch follow this order: login, given name, surname.
    QStringList columns_{QStringLiteral("samaccountname"), QStringLiteral("givenname"),
                         QStringLiteral("sn")};
    std::size_t next_ = 0;
};

// The query text and parameters are ignored; each query hands out a new cursor starting at the
// first person, so every GetUsers call reads all 50,000 rows again.
class DirectorySession : public db::Session {
public:
    void execute(const QString&, const db::Params&) override {}
    std::unique_ptr<db::RowCursor> query(const QString&, const db::Params&) override {
        return std::make_unique<DirectoryCursor>();
    }
    qint64 lastInsertId() override { return 0; }
    void close() override {}
};

// Answers Ok to every message and empty text to every input or file request, so no dialog waits
// for a user during the run.
class QuietPrompts : public platform::Prompts {
public:
    platform::Answer message(const QString&, platform::Buttons, platform::Icon,
                             const QString&) override {
        return platform::Answer::Ok;
    }
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(QWidget*) override { return {}; }
};

class NoShell : public platform::Shell {
public:
    void open(const QString&) override {}
};

class NoWindows : public startup::AppWindows {
public:
    void showLauncher() override {}
    void unloadLauncher() override {}
    void setAdministrationCaption(const QString&) override {}
    bool administrationLoaded() const override { return false; }
    bool administrationVisible() const override { return false; }
    void showAdministration() override {}
    void hideAdministration() override {}
    void unloadAdministration() override {}
    void runLogin() override {}
    void runChangePassword() override {}
    void runAbout() override {}
};

struct Console {
    storage::RunState run;
    QuietPrompts prompts;
    NoShell shell;
    NoWindows windows;
    // ctx is declared after run, prompts, shell and windows, which it is built from; window is
    // declared later and so is destroyed before them.
    startup::AppContext ctx{run, prompts, shell, windows};
    std::unique_ptr<admin::frmLists> window;
    QListWidget* users = nullptr;

    // open must run before measure: it shows the window, lets it process its events, and finds the
    // list by the object name lstUsers.
    void open() {
        window = std::make_unique<admin::frmLists>(ctx);
        window->show();
        QApplication::processEvents();
        users = window->findChild<QListWidget*>(QStringLiteral("lstUsers"));
    }
    void measure(benchmark::State& state) {
        for (auto _ : state) {
            window->GetUsers();
            QApplication::processEvents();
            benchmark::DoNotOptimize(users->count());
        }
        state.counters["entries"] = users->count();
    }
};

void BM_GetUsers_Directory(benchmark::State& state) {
    // registerProvider returns the opener it replaces, which is registered again at the end.
    const db::SessionOpener previous =
        db::registerProvider(QStringLiteral("ADSDSOObject"), [](const db::ConnectionString&) {
            return std::make_shared<DirectorySession>();
        });
    Console console;
    console.run.UserSourceKind = QStringLiteral("AD");
    // This connection string only reaches the registered lambda, which ignores it.
    console.run.UserConnString = QStringLiteral("dc1.example.org");
    console.open();
    console.measure(state);
    db::registerProvider(QStringLiteral("ADSDSOObject"), previous);
}
BENCHMARK(BM_GetUsers_Directory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetUsers_NativeDatabase(benchmark::State& state) {
    // The folder and the installation in it are removed when the function returns.
    QTemporaryDir folder;
    storage::InstallationOptions options;
    options.adminPassword = QStringLiteral("bench");
    // Any std::exception from creating, filling or opening the database ends the benchmark as an
    // error instead of a crash.
    try {
        storage::CreateInstallation(folder.path(), options);
        Console console;
        console.run.NativeConnString =
            storage::BuildNativeConnString(folder.path(), options.sharedSecret);
        console.run.ActiveConnString = console.run.NativeConnString;
        console.run.UserSourceKind = QStringLiteral("NETWORKACCESS");
        db::Connection connection;
        connection.open(console.run.NativeConnString);
        // All 50,000 inserts run in one transaction between begin and commit.
        connection.execute(QStringLiteral("begin"));
        for (const Person& p : people())
            connection.execute(QStringLiteral("insert into tbl_users_qmr (fld_loginid, "
                                              "fld_lastname, fld_firstname, fld_active) values "
                                              "(?, ?, ?, 1)"),
                               {p.login, p.surname, p.givenName});
        connection.execute(QStringLiteral("commit"));
        connection.close();
        console.open();
        console.measure(state);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_GetUsers_NativeDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Without a platform chosen, the offscreen one is used, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
