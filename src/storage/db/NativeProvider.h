// The provider of the native database: the file named by "Data Source",
// opened with SQLCipher under the key "Jet OLEDB:Database Password".
// Handles are pooled per file and key, so only the first open of a process
// pays the key derivation.
#pragma once

#include "storage/db/ConnectionString.h"
#include "storage/db/Provider.h"

#include <QString>
#include <memory>
#include <thread>

namespace db::native {

inline constexpr int kBusyTimeoutMs = 10000;

// Opens the file; never creates one. Throws db::Error when the file is
// missing, is no database or the password is wrong.
std::shared_ptr<Session> openSession(const ConnectionString& connectionString);

// The file path a Data Source value names here: on systems whose separator
// is '/', a '\' (as in the program's own connection string) is one too.
QString localPath(const QString& dataSource);

// Opens a handle for a native connection string on another thread: the key
// derivation a new handle pays (tens of milliseconds) then runs while the
// program builds its first window. The handle waits in the pool; an open of
// the same file and key meanwhile waits for it instead of deriving the key a
// second time. Anything wrong with the file is left for that open to report.
class WarmUp {
public:
    explicit WarmUp(const QString& connectionString);
    ~WarmUp(); // waits for the thread
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

private:
    std::thread thread_;
};

// Hooks for tests and benchmarks.
struct PoolCounters {
    long handlesOpened = 0; // new handles, each paying the key derivation
    long handlesReused = 0; // opens served from the pool
    long idleHandles = 0;   // handles waiting in the pool now
};
PoolCounters poolCounters();
// Closes every idle handle: the next open is a process's first again.
void clearPool();

} // namespace db::native
