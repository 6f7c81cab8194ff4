// Native database open: the first open of a process (key derivation on a
// new SQLCipher handle) against a re-open served by the handle pool, each
// followed by the parameter read the program starts with.
#include "storage/db/Connection.h"
#include "storage/db/NativeProvider.h"
#include "storage/db/Recordset.h"
#include "storage/db/SqlCipher.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

// A keyed data_qmr.vnr with the seven-row parameter table, made once.
struct NativeFile {
    QTemporaryDir dir;
    QString connString;

    NativeFile() {
        const QString path = dir.filePath(QStringLiteral("data_qmr.vnr"));
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot create the benchmark database");
        sqlite3_key(db, "quartz7lynx", 11);
        const char* script = "CREATE TABLE tbl_params_qmr (fldParamName TEXT, fldValue TEXT);"
                             "INSERT INTO tbl_params_qmr VALUES"
                             " ('0A1B2C3D4E5F6071', '8899AABBCCDDEEFF'),"
                             " ('1A1B2C3D4E5F6071', '8899AABBCCDDEEFF8899AABBCCDDEEFF'),"
                             " ('2A1B2C3D4E5F6071', '8899AABBCCDDEEFF'),"
                             " ('3A1B2C3D4E5F6071', '8899AABBCCDDEEFF'),"
                             " ('4A1B2C3D4E5F6071', '8899AABBCCDDEEFF'),"
                             " ('5A1B2C3D4E5F6071', '8899AABBCCDDEEFF'),"
                             " ('6A1B2C3D4E5F6071', '8899AABBCCDDEEFF');";
        if (sqlite3_exec(db, script, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_close(db);
        connString = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path +
                     QStringLiteral(";Jet OLEDB:Database Password=quartz7lynx;");
    }
};

const NativeFile& nativeFile() {
    static const NativeFile file;
    return file;
}

// Open a fresh connection, read every parameter row, close.
void openAndReadParameters(const QString& connString) {
    db::Connection connection;
    connection.open(connString);
    db::Recordset rs;
    rs.cursorType = db::CursorType::Static;
    rs.open(QStringLiteral("Select * from tbl_params_qmr"), connection);
    qsizetype chars = 0;
    for (; !rs.eof(); rs.moveNext())
        chars += rs.field(0).text().size() + rs.field(1).text().size();
    benchmark::DoNotOptimize(chars);
    rs.close();
    connection.close();
}

void BM_NativeFirstOpen(benchmark::State& state) {
    const QString& cs = nativeFile().connString;
    for (auto _ : state) {
        state.PauseTiming();
        db::native::clearPool(); // as at the start of a process
        state.ResumeTiming();
        openAndReadParameters(cs);
    }
    db::native::clearPool();
}
BENCHMARK(BM_NativeFirstOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NativePooledReopen(benchmark::State& state) {
    const QString& cs = nativeFile().connString;
    openAndReadParameters(cs); // the process's first open fills the pool
    for (auto _ : state)
        openAndReadParameters(cs);
    db::native::clearPool();
}
BENCHMARK(BM_NativePooledReopen)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
