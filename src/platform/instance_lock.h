#pragma once

#include <QString>

namespace nimbrel::platform {

// The lock file of a named single-instance guard: "<name>.lock" in $XDG_RUNTIME_DIR, or in the
// user's cache folder (~/.cache/nimbrel) when that is unset.
QString InstanceLockPath(const QString& name);

// An exclusive flock on a file. The kernel drops the lock when the holder dies, so a copy that
// crashed never blocks the next start.
class InstanceLock {
public:
    explicit InstanceLock(QString path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Result { Taken, HeldElsewhere, Unavailable };

    // Takes the lock without waiting. Unavailable: the lock file cannot be opened or locked.
    Result TryLock();
    // Gives the lock up; doing so again does nothing.
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

private:
    QString path_;
    int fd_ = -1;
};

}  // namespace nimbrel::platform
