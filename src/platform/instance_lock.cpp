/*
 * Guards a single instance through an open, locked file: fd_ is 0 or above exactly while the lock
 * is held, and Release leaves the file on disk.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

namespace nimbrel::platform {

QString InstanceLockPath(const QString& name)
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                 QStringLiteral("/nimbrel");
    }
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

InstanceLock::InstanceLock(QString path) : path_(std::move(path)) {}

InstanceLock::~InstanceLock() { Release(); }

InstanceLock::Result InstanceLock::TryLock()
{
    // Opening the file again would clash with our own lock, as flock tells separate opens apart
    // even within one process.
    if (IsHeld()) {
        return Result::Taken;
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Without O_CLOEXEC a program started from here would inherit the descriptor and keep the lock
    // alive.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno.
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return heldElsewhere ? Result::HeldElsewhere : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Taken;
}

void InstanceLock::Release()
{
    if (!IsHeld()) {
        return;
    }
    ::close(fd_);  // closing the only descriptor drops the flock
    fd_ = -1;
}

}  // namespace nimbrel::platform
