// Idle SQLCipher handles kept per file and key, so that a fresh connection
// skips the key derivation that a new handle pays at its first query.
#pragma once

#include <QString>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

struct sqlite3;

namespace db::native {

// Which file a path names at one moment: device and inode. A handle keeps its
// file open, so that inode cannot be reused by another file meanwhile.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    bool isRegularFile = false;
    bool sameFile(const FileId& other) const {
        return device == other.device && inode == other.inode;
    }
};

// The file at path now, or nothing when there is none.
std::optional<FileId> fileIdOf(const QString& path);

struct OpenHandle {
    sqlite3* db = nullptr;
    FileId file; // the file as it was when the handle was opened
};

class HandlePool {
public:
    static constexpr std::size_t kMaxIdlePerKey = 4;

    static HandlePool& instance();
    ~HandlePool();

    // An idle handle for key whose file is still current; handles opened on
    // a file that has since been replaced are closed on the way. While a
    // handle for key is being opened ahead of time (see beginOpening), waits
    // for it rather than letting the caller derive the key a second time.
    std::optional<OpenHandle> take(const QString& key, const FileId& current);
    // Marks a handle for key as being opened elsewhere; endOpening, called
    // after that handle was given (or the open failed), lets takers go on.
    void beginOpening(const QString& key);
    void endOpening(const QString& key);
    // Keeps the handle for the next take, or closes it when key already has
    // kMaxIdlePerKey idle handles. The handle must have no statement open.
    void give(const QString& key, OpenHandle handle);
    void clear();
    std::size_t idleCount() const;

private:
    HandlePool() = default;

    mutable std::mutex mutex_;
    std::condition_variable opened_;
    std::map<QString, std::vector<OpenHandle>> idle_;
    std::map<QString, int> opening_;
};

} // namespace db::native
