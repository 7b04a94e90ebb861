#include "platform/ui/single_instance.h"

#include "platform/ui/instance_key.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace xylp {

namespace {
QString defaultLockFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}
}  // namespace

SingleInstance::SingleInstance(const QString& title, const QString& lockFolder)
    : path_((lockFolder.isEmpty() ? defaultLockFolder() : lockFolder) + u'/' + instanceKey(title) + QStringLiteral(".lock"))
{
    lock_ = std::make_unique<QLockFile>(path_);
    // A lock is stale only when the process that wrote it is gone, never because it is old.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire()
{
    return lock_->isLocked() || lock_->tryLock(0);
}

bool SingleInstance::isHeld() const
{
    return lock_->isLocked();
}

}  // namespace xylp
