/*
 * Checks that ReadBoundedFile returns a file's bytes only for a regular file within a size limit,
 * and otherwise says whether the path was missing or refused. Each row carries a function that
 * builds something at a path in a fresh temporary folder. The test runs it, reads the path and
 * compares outcome, reason and bytes.
 */
#include "platform/bounded_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace nimbrel::platform {
namespace {

// The refusal text in the table quotes this number, so the two change together.
constexpr qint64 Limit = 10;

// A failed ASSERT leaves only this helper, not the test that called it. The file is flushed and
// closed when it goes out of scope, before the read starts.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The target is stored as text and need not exist, which is how "nowhere" dangles. A relative
// target is looked up from the link's own folder.
void Link(const QString& target, const QString& path)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
              0);
}

struct FileCase {
    const char* what;
    std::function<void(const QString& path)> make;
    BoundedRead::Outcome outcome;
    // Filled only for Refused; a missing file has no reason.
    QString reason;
    QByteArray bytes;
};

class BoundedFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(BoundedFileTest, ReadsOnlyARegularFileWithinTheLimit)
{
    // Deletes the folder and what the row made in it at the end of the test, so it has to outlive
    // the read.
    QTemporaryDir dir;
    const QString path = dir.filePath("file");
    GetParam().make(path);
    const BoundedRead read = ReadBoundedFile(path, Limit);
    EXPECT_EQ(read.outcome, GetParam().outcome);
    EXPECT_EQ(read.reason, GetParam().reason);
    EXPECT_EQ(read.bytes, GetParam().bytes);
}

using Outcome = BoundedRead::Outcome;

// The fifo has no writer and /dev/zero has no end, so a reader that simply opened and read them
// could hang here instead of failing. The loop is a link named "file" that points to "file". Test
// names may not hold spaces, so "at the limit" becomes "atthelimit".
INSTANTIATE_TEST_SUITE_P(
    Files, BoundedFileTest,
    testing::Values(
        FileCase{"at the limit", [](const QString& p) { Write(p, "0123456789"); }, Outcome::Read,
                 "", "0123456789"},
        FileCase{"empty", [](const QString& p) { Write(p, ""); }, Outcome::Read, "", ""},
        FileCase{"over the limit", [](const QString& p) { Write(p, "0123456789a"); },
                 Outcome::Refused, "larger than 10 bytes", ""},
        FileCase{"missing", [](const QString&) {}, Outcome::Missing, "", ""},
        FileCase{"dangling link", [](const QString& p) { Link("nowhere", p); }, Outcome::Missing,
                 "", ""},
        FileCase{"link to a file",
                 [](const QString& p) {
                     Write(p + ".real", "real");
                     Link(p + ".real", p);
                 },
                 Outcome::Read, "", "real"},
        FileCase{"link to a device", [](const QString& p) { Link("/dev/zero", p); },
                 Outcome::Refused, "not a regular file", ""},
        FileCase{"fifo",
                 [](const QString& p) {
                     ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
                 },
                 Outcome::Refused, "not a regular file", ""},
        FileCase{"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); },
                 Outcome::Refused, "not a regular file", ""},
        FileCase{"link loop", [](const QString& p) { Link(QFileInfo(p).fileName(), p); },
                 Outcome::Refused, "Too many levels of symbolic links", ""}),
    [](const auto& info) { return QString(info.param.what).remove(' ').toStdString(); });

}  // namespace
}  // namespace nimbrel::platform
