/*
 * Plays the siren against an ALSA configuration the test writes itself and checks what comes out.
 * One test routes the default device into a file and compares its bytes with the parsed recording;
 * the other offers no device and expects silence on standard error. Playback outlives the call
 * that starts it, so both tests poll until the thread count is back at its starting level.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <optional>

#include "session/siren.h"
#include "platform/wave_player.h"
#include "support/scoped_environment.h"

namespace nimbrel {
namespace {

using testing_support::ScopedEnvironment;

// A resource that fails to parse comes back as an empty sound, so the playback test checks the
// size before relying on it.
platform::WaveSound Siren()
{
    QFile resource(SirenResource);
    EXPECT_TRUE(resource.open(QIODevice::ReadOnly));
    return platform::ParseWave(resource.readAll()).value_or(platform::WaveSound{});
}

// Linux keeps one folder per thread of the process here.
qsizetype ThreadCount()
{
    return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Gives up silently after 30 seconds, so callers must check the outcome themselves.
void WaitUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(30'000);
    while (!done() && !deadline.hasExpired()) {
        QThread::msleep(10);
    }
}

// Everything written to standard error while run runs.
QByteArray StandardErrorOf(const std::function<void()>& run)
{
    // The descriptor itself is redirected, which also catches text that C libraries write.
    // Flushing before and after keeps earlier text out and late text in.
    FILE* sink = std::tmpfile();
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(sink), STDERR_FILENO);
    run();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    QFile said;
    said.open(sink, QIODevice::ReadOnly);
    // Writing left the shared file offset at the end.
    said.seek(0);
    const QByteArray text = said.readAll();
    std::fclose(sink);
    return text;
}

// ALSA reads only the configuration written here, so the test chooses its default device. Each
// test waits for the player's thread to end before the configuration goes away.
class SirenPlayback : public ::testing::Test {
protected:
    void UseAlsaConfiguration(const QByteArray& text)
    {
        QFile config(folder_.filePath("asound.conf"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(text);
        config.close();
        environment_.emplace("ALSA_CONFIG_PATH", QFile::encodeName(config.fileName()).constData());
    }

    QTemporaryDir folder_;
    std::optional<ScopedEnvironment> environment_;
    const qsizetype threadsBefore_ = ThreadCount();
};

TEST_F(SirenPlayback, PlaysTheRecordingThroughTheDefaultDevice)
{
    const QString output = folder_.filePath("played.raw");
    UseAlsaConfiguration(
        "pcm.!default {\n type file\n slave.pcm { type null }\n format \"raw\"\n"
        " file \"" +
        QFile::encodeName(output) + "\"\n}\n");
    const QByteArray expected = Siren().samples;
    // Keeps an empty recording from matching an empty output file.
    ASSERT_EQ(expected.size(), 53581);

    PlaySiren();

    WaitUntil([&] {
        return QFileInfo(output).size() >= expected.size() && ThreadCount() <= threadsBefore_;
    });
    QFile played(output);
    ASSERT_TRUE(played.open(QIODevice::ReadOnly));
    EXPECT_TRUE(played.readAll() == expected);
}

TEST_F(SirenPlayback, WithoutASoundDeviceNothingIsPlayedOrSaid)
{
    UseAlsaConfiguration("# no sound devices\n");

    const QByteArray said = StandardErrorOf([&] {
        PlaySiren();
        WaitUntil([&] { return ThreadCount() <= threadsBefore_; });
        EXPECT_FALSE(platform::PlayWave(Siren()));
    });

    EXPECT_LE(ThreadCount(), threadsBefore_);
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
}

}  // namespace
}  // namespace nimbrel
