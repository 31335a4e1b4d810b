#include "platform/atomic_file.h"

#include <fcntl.h>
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

// A temporary file beside the target, removed again unless it was moved into place.
class TemporaryFile {
public:
    TemporaryFile(const QString& target, const QByteArray& bytes)
        : name_(QFile::encodeName(target + QStringLiteral(".tmp-XXXXXX")))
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
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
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
}

void ReplaceFileAtomically(const QString& path, const QByteArray& bytes)
{
    TemporaryFile temporary(path, bytes);
    if (::rename(temporary.Name(), QFile::encodeName(path).constData()) != 0) {
        Fail(QStringLiteral("Cannot replace"), path, errno);
    }
    temporary.MovedIntoPlace();
    SyncFolderOf(path);
}

bool CreateFileExclusively(const QString& path, const QByteArray& bytes)
{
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

}  // namespace nimbrel::platform
