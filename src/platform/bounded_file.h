#pragma once

#include <QByteArray>
#include <QString>

namespace nimbrel::platform {

// What reading a file from untrusted ground gave.
struct BoundedRead {
    enum class Outcome { Read, Missing, Refused };
    Outcome outcome = Outcome::Missing;
    QByteArray bytes;  // when Read
    QString reason;    // when Refused: why, e.g. "not a regular file"
};

// Reads the file at `path` whole if it is a regular file of at most `limit` bytes. A device, a
// FIFO, a folder, a larger file or a name that cannot be opened (a symlink loop, no permission)
// is refused with the reason; the open never waits, so a FIFO cannot hang the caller.
BoundedRead ReadBoundedFile(const QString& path, qint64 limit);

}  // namespace nimbrel::platform
