/*
 * Reads a whole file into memory under a size limit and reports what happened as a value, not an
 * exception. ReadBoundedFile opens the path, checks the type and size of what it opened, and lets
 * ReadOpenFile collect the bytes. Refusals from the system or from these checks carry a reason
 * text.
 */
#include "platform/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace nimbrel::platform {

namespace {

BoundedRead Refused(const QString& reason)
{
    BoundedRead read;
    read.outcome = BoundedRead::Outcome::Refused;
    read.reason = reason;
    return read;
}

BoundedRead SystemRefused(int error) { return Refused(QString::fromLocal8Bit(std::strerror(error))); }

QString TooLarge(qint64 limit)
{
    constexpr qint64 MiB = 1024 * 1024;
    // A limit of 8388608 gives "larger than 8 MiB", one of 1000 "larger than 1000 bytes".
    return limit % MiB == 0 ? QStringLiteral("larger than %1 MiB").arg(limit / MiB)
                            : QStringLiteral("larger than %1 bytes").arg(limit);
}

// Up to limit + 1 bytes, so that a file that grew after fstat is still found too large.
BoundedRead ReadOpenFile(int fd, qint64 limit)
{
    QByteArray bytes;
    char buffer[65536];
    // With a limit of 100, a file of 100 bytes gets one more read, which returns 0 and ends it as
    // Read; at 101 bytes the loop ends and the file is refused.
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return SystemRefused(errno);
        }
        if (got == 0) {
            BoundedRead read;
            read.outcome = BoundedRead::Outcome::Read;
            read.bytes = bytes;
            return read;
        }
        bytes.append(buffer, got);
    }
    return Refused(TooLarge(limit));
}

}  // namespace

BoundedRead ReadBoundedFile(const QString& path, qint64 limit)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? BoundedRead{} : SystemRefused(errno);
    }
    struct stat status {};
    BoundedRead read;
    // Asked of the descriptor, not the path, so the answer holds for the very file that is read.
    if (::fstat(fd, &status) != 0) {
        read = SystemRefused(errno);
    } else if (!S_ISREG(status.st_mode)) {
        read = Refused(QStringLiteral("not a regular file"));
    } else if (status.st_size > limit) {
        read = Refused(TooLarge(limit));
    } else {
        read = ReadOpenFile(fd, limit);
    }
    ::close(fd);
    return read;
}

}  // namespace nimbrel::platform
