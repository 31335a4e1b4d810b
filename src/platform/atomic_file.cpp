#include "platform/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace nimbrel::platform {

namespace {

[[noreturn]] void Fail(const QString& what, const QString& path, int error)
{
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    throw std::runtime_error(QStringLiteral("%1 %2: %3").arg(what, path, reason).toStdString());
}

int WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (written < 0 && errno != EINTR) {
            return errno;
        }
        done += written > 0 ? written : 0;
    }
    return 0;
}

const QString TemporarySuffix = QStringLiteral(".tmp-XXXXXX");

QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// An exclusive lock on a folder, held while a temporary file exists in it: a temporary file
// found by the holder belongs to a writer that died (killed, or the machine went down).
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
            }
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

// Removes what earlier writers of `target`, or of names made from it like a damaged copy's,
// left when they died; only safe while holding the folder's lock.
void RemoveLeftTemporaryFiles(const QString& target, const FolderLock& lock)
{
    if (!lock.Held()) {
        return;
    }
    const QDir folder(FolderOf(target));
    const QString pattern = QFileInfo(target).fileName() + QStringLiteral("*.tmp-??????");
    for (const QString& name : folder.entryList({pattern}, QDir::Files | QDir::Hidden)) {
        ::unlink(QFile::encodeName(folder.filePath(name)).constData());
    }
}

// A temporary file beside the target, removed again unless it was moved into place.
class TemporaryFile {
public:
    TemporaryFile(const QString& target, const QByteArray& bytes)
        : name_(QFile::encodeName(target + TemporarySuffix))
    {
        const int fd = ::mkostemp(name_.data(), O_CLOEXEC);
        if (fd < 0) {
            Fail(QStringLiteral("Cannot create a temporary file for"), target, errno);
        }
        int error = WriteAll(fd, bytes);
        if (error == 0 && ::fsync(fd) != 0) {
            error = errno;
        }
        if (::close(fd) != 0 && error == 0) {
            error = errno;
        }
        if (error != 0) {
            ::unlink(name_.constData());
            Fail(QStringLiteral("Cannot write"), target, error);
        }
    }
    ~TemporaryFile()
    {
        if (!name_.isEmpty()) {
            ::unlink(name_.constData());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const char* Name() const { return name_.constData(); }
    void MovedIntoPlace() { name_.clear(); }

private:
    QByteArray name_;
};

// Makes a rename or link in the folder itself durable. Some file systems cannot sync a
// folder; the change is then as durable as they make it, so a failure here is not an error.
void SyncFolderOf(const QString& path)
{
    const QByteArray folder = QFile::encodeName(FolderOf(path));
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void CreateFolders(const QString& folder)
{
    const QStringList parts = QDir::cleanPath(QDir(folder).absolutePath()).split(u'/');
    QString path;
    for (const QString& part : parts.mid(1)) {
        path += u'/' + part;
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
            Fail(QStringLiteral("Cannot create the folder"), path, errno);
        }
    }
    // A folder made earlier, or by someone else's umask, may be open to others.
    if (::chmod(QFile::encodeName(path).constData(), 0700) != 0) {
        Fail(QStringLiteral("Cannot make private the folder"), path, errno);
    }
}

void ReplaceFileAtomically(const QString& path, const QByteArray& bytes)
{
    const FolderLock lock(FolderOf(path));
    RemoveLeftTemporaryFiles(path, lock);
    TemporaryFile temporary(path, bytes);
    if (::rename(temporary.Name(), QFile::encodeName(path).constData()) != 0) {
        Fail(QStringLiteral("Cannot replace"), path, errno);
    }
    temporary.MovedIntoPlace();
    SyncFolderOf(path);
}

bool CreateFileExclusively(const QString& path, const QByteArray& bytes)
{
    const FolderLock lock(FolderOf(path));
    RemoveLeftTemporaryFiles(path, lock);
    const TemporaryFile temporary(path, bytes);
    // link() fails when the name is taken, so the file appears whole or not at all.
    if (::link(temporary.Name(), QFile::encodeName(path).constData()) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        Fail(QStringLiteral("Cannot create"), path, errno);
    }
    SyncFolderOf(path);
    return true;
}

bool MoveExclusively(const QString& from, const QString& to)
{
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, target.constData(),
                    RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) {
            return false;
        }
        if (errno != ENOENT) {
            Fail(QStringLiteral("Cannot move aside"), from, errno);
        }
        return true;
    }
    // A symbolic link has no access of its own.
    struct stat status {};
    if (::lstat(target.constData(), &status) == 0 && !S_ISLNK(status.st_mode)) {
        ::chmod(target.constData(), status.st_mode & 0700);
    }
    return true;
}

}  // namespace nimbrel::platform
