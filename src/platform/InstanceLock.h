// The running-instance check: one lock file per signed-on user, held for the
// life of the process. A lock left behind by a process that died is taken over.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

class InstanceLock {
public:
    // A lock for userName in folder (created when missing).
    explicit InstanceLock(const QString& userName, const QString& folder = defaultFolder());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The user's runtime folder, or the temporary folder when there is none.
    static QString defaultFolder();

    // Takes the lock. False only when another live process already holds it
    // for this user. When the lock cannot be made at all (folder not
    // writable, say) the check cannot tell and lets the program run: true.
    bool tryLock();
    // Whether this object holds the lock.
    bool isLocked() const;

    QString filePath() const { return filePath_; }

private:
    QString folder_;
    QString filePath_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace platform
