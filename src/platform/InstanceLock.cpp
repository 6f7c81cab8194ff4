// InstanceLock: a QLockFile named after the user.
#include "platform/InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

namespace {

// The user name as part of a file name: a path separator or a NUL would
// leave the folder or end the name.
QString fileNamePart(const QString& userName) {
    QString part = userName;
    part.replace(u'/', u'_').replace(u'\\', u'_').replace(QChar(u'\0'), u'_');
    return part.isEmpty() ? QStringLiteral("_") : part;
}

} // namespace

InstanceLock::InstanceLock(const QString& userName, const QString& folder)
    : folder_(folder), filePath_(QDir(folder).filePath(
                           QStringLiteral("quillmere-%1.lock").arg(fileNamePart(userName)))),
      lock_(std::make_unique<QLockFile>(filePath_)) {
    // An instance may run for days: only a dead holder makes a lock stale,
    // never its age.
    lock_->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

QString InstanceLock::defaultFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

bool InstanceLock::tryLock() {
    if (lock_->isLocked())
        return true;
    QDir().mkpath(folder_);
    if (lock_->tryLock(0))
        return true;
    return lock_->error() != QLockFile::LockFailedError;
}

bool InstanceLock::isLocked() const {
    return lock_->isLocked();
}

} // namespace platform
