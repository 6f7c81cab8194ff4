// Start-up benchmark: from the start of a process to the launcher's list
// painted on screen, for a user with 20 and with 32,767 systems, beside a
// bare Qt program that shows one window with a list of as many entries.
// Each iteration starts the child program anew and times it until it reports
// the first paint (its exit is not timed). Run it under Xvfb (DISPLAY set) or
// with QT_QPA_PLATFORM=offscreen; the children inherit the environment.
// Goal: Quillmere within 2x of the bare program at 20 systems.
#include "cipher/StringCipher.h"
#include "platform/CurrentUser.h"
#include "storage/Schema.h"
#include "storage/db/Connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const QString kSecret = QStringLiteral("quartz7lynx");

QString binFolder() {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

// A new installation whose signed-on user has count systems, past its first start.
std::unique_ptr<QTemporaryDir> makeInstallation(int count) {
    auto dir = std::make_unique<QTemporaryDir>();
    const QString passwordFile = dir->filePath(QStringLiteral("pw.txt"));
    QFile file(passwordFile);
    file.open(QIODevice::WriteOnly);
    file.write("Secret1\n");
    file.close();
    QProcess deploy;
    deploy.start(QDir(binFolder()).filePath(QStringLiteral("quillmere-deploy")),
                 {QStringLiteral("init"), QStringLiteral("--folder"), dir->path(),
                  QStringLiteral("--admin-password-file"), passwordFile,
                  QStringLiteral("--company"), QStringLiteral("Bench")});
    if (!deploy.waitForFinished(60000) || deploy.exitCode() != 0) {
        std::fprintf(stderr, "quillmere-deploy failed: %s\n",
                     deploy.readAllStandardError().constData());
        std::exit(1);
    }
    const QString login = platform::SystemUserName().toUpper();
    db::Connection connection;
    connection.open(storage::BuildNativeConnString(dir->path(), kSecret));
    connection.execute(QStringLiteral("begin"));
    for (int i = 0; i < count; ++i) {
        connection.execute(
            QStringLiteral(
                "insert into tbl_systems_qmr (fld_system_id, fld_description, "
                "fld_location, fld_active, fld_type, fld_user) values (?, ?, ?, 1, ?, ?)"),
            {qint64(i + 1), QStringLiteral("System %1").arg(i, 5, 10, QLatin1Char('0')),
             cipher::EncipherText(QStringLiteral("/opt/systems/system-%1/bin/start").arg(i),
                                  kSecret),
             i % 5 == 0 ? QStringLiteral("P") : QStringLiteral("A"),
             i % 5 == 0 ? login : QString()});
        connection.execute(QStringLiteral("insert into tbl_userrights_qmr (fld_systemid, "
                                          "fld_loginid_count) values (?, ?)"),
                           {qint64(i + 1), login});
    }
    connection.execute(QStringLiteral("update tbl_params_qmr set fldValue=? where fldParamName=?"),
                       {cipher::EncipherText(QStringLiteral("YES"), kSecret),
                        cipher::EncipherText(QStringLiteral("QUIT"), kSecret)});
    connection.execute(QStringLiteral("commit"));
    connection.close();
    return dir;
}

std::map<int, std::unique_ptr<QTemporaryDir>>& installations() {
    static std::map<int, std::unique_ptr<QTemporaryDir>> made;
    return made;
}

// Starts program with one argument and returns the seconds until it printed
// "painted"; a negative value when it ended without.
double timeToPaint(const QString& program, const QString& argument) {
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string path = program.toStdString();
    const std::string arg = argument.toStdString();
    std::vector<char*> argv{const_cast<char*>(path.c_str()), const_cast<char*>(arg.c_str()),
                            nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string seen;
    char buffer[256];
    double seconds = -1;
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(n));
        if (seen.find("painted\n") != std::string::npos) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return seconds;
}

void run(benchmark::State& state, const QString& program, const QString& argument) {
    for (auto _ : state) {
        const double seconds = timeToPaint(program, argument);
        if (seconds < 0) {
            state.SkipWithError("the program ended without painting its list");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_Quillmere(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    run(state, QDir(binFolder()).filePath(QStringLiteral("bench_startup_app")),
        installations().at(count)->path());
}

void BM_BareQt(benchmark::State& state) {
    run(state, QDir(binFolder()).filePath(QStringLiteral("bench_startup_bare")),
        QString::number(state.range(0)));
}

} // namespace

// Each: 15 process starts, the median reported (a start-up is noisy).
BENCHMARK(BM_BareQt)
    ->Arg(20)
    ->Arg(32767)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Quillmere)
    ->Arg(20)
    ->Arg(32767)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const int count : {20, 32767})
        installations()[count] = makeInstallation(count);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    installations().clear();
    return 0;
}
