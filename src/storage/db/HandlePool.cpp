// The pool of idle SQLCipher handles and the file identity it checks.
#include "storage/db/HandlePool.h"

#include "storage/db/SqlCipher.h"

#include <QFile>
#include <sys/stat.h>

namespace db::native {

// Returns nullopt when stat fails, e.g. when the file is missing; device, inode, size and file
// type together identify the file.
std::optional<FileId> fileIdOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    FileId id;
    id.device = static_cast<std::uint64_t>(info.st_dev);
    id.inode = static_cast<std::uint64_t>(info.st_ino);
    id.size = static_cast<std::int64_t>(info.st_size);
    id.isRegularFile = S_ISREG(info.st_mode);
    return id;
}

HandlePool& HandlePool::instance() {
    // A function-local static, so it is created on first use in a thread-safe way and cleared by
    // its destructor at exit.
    static HandlePool pool;
    return pool;
}

HandlePool::~HandlePool() {
    clear();
}

std::optional<OpenHandle> HandlePool::take(const QString& key, const FileId& current) {
    std::vector<sqlite3*> stale;
    std::optional<OpenHandle> found;
    {
        std::unique_lock lock(mutex_);
        // Waits while any open of the same key is still in progress, so that a handle is not taken
        // in the middle of another caller's open.
        opened_.wait(lock, [&] { return opening_.find(key) == opening_.end(); });
        const auto it = idle_.find(key);
        if (it == idle_.end())
            return std::nullopt;
        std::vector<OpenHandle>& handles = it->second;
        // Handles are popped from the back, newest first; handles that no longer match the file on
        // disk are set aside until a match is found.
        while (!handles.empty() && !found) {
            OpenHandle handle = handles.back();
            handles.pop_back();
            if (handle.file.sameFile(current))
                found = handle;
            else
                stale.push_back(handle.db);
        }
        if (handles.empty())
            idle_.erase(it);
    }
    // Stale handles are closed after the lock is released, so sqlite3_close never runs under the
    // mutex.
    for (sqlite3* db : stale)
        sqlite3_close(db);
    return found;
}

void HandlePool::beginOpening(const QString& key) {
    const std::lock_guard lock(mutex_);
    // This is a counter, so overlapping opens of one key each need their own endOpening.
    ++opening_[key];
}

void HandlePool::endOpening(const QString& key) {
    {
        const std::lock_guard lock(mutex_);
        const auto it = opening_.find(key);
        // The count is erased at zero, which is what the wait in take checks for.
        if (it != opening_.end() && --it->second <= 0)
            opening_.erase(it);
    }
    // Notifies outside the lock so that woken waiters can take the mutex at once.
    opened_.notify_all();
}

void HandlePool::give(const QString& key, OpenHandle handle) {
    {
        const std::lock_guard lock(mutex_);
        std::vector<OpenHandle>& handles = idle_[key];
        // At most kMaxIdlePerKey handles are kept per key; any extra handle is closed instead.
        if (handles.size() < kMaxIdlePerKey) {
            handles.push_back(handle);
            return;
        }
    }
    sqlite3_close(handle.db);
}

void HandlePool::clear() {
    std::map<QString, std::vector<OpenHandle>> all;
    {
        const std::lock_guard lock(mutex_);
        // Swapping empties the pool at once; the handles are then closed without holding the lock.
        all.swap(idle_);
    }
    for (const auto& [key, handles] : all) {
        for (const OpenHandle& handle : handles)
            sqlite3_close(handle.db);
    }
}

std::size_t HandlePool::idleCount() const {
    const std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [key, handles] : idle_)
        count += handles.size();
    return count;
}

} // namespace db::native
