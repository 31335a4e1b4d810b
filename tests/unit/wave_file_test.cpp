/*
 * Checks the reader that turns the bytes of a WAVE file into a sound's format and samples. Small
 * files are assembled in memory from chunks: Format makes the format chunk, Chunk frames it and
 * the others, and Riff wraps them all. One test reads the siren from the source tree instead. The
 * rest cover chunks to be skipped, an incomplete last frame, and files for which ParseWave must
 * return nothing.
 */
#include "platform/wave_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace nimbrel::platform {
namespace {

// The tag must be four letters, as it is written without a length of its own.
QByteArray Chunk(const char* tag, const QByteArray& body)
{
    QByteArray size(4, '\0');
    // The size counts the body without its pad byte: "odd" is stored with size 3 but takes four
    // bytes.
    qToLittleEndian<quint32>(static_cast<quint32>(body.size()), size.data());
    return tag + size + body + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

QByteArray Format(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    QByteArray body(16, '\0');
    // Bytes in one frame, a sample for each channel: 2 channels of 16 bits make 4. At 44100 frames
    // a second the byte rate below is then 176400.
    const quint16 block = channels * bits / 8;
    qToLittleEndian<quint16>(tag, body.data());
    qToLittleEndian<quint16>(channels, body.data() + 2);
    qToLittleEndian<quint32>(rate, body.data() + 4);
    qToLittleEndian<quint32>(rate * block, body.data() + 8);
    qToLittleEndian<quint16>(block, body.data() + 12);
    qToLittleEndian<quint16>(bits, body.data() + 14);
    return Chunk("fmt ", body);
}

// The whole file is itself a chunk, whose size also counts the four letters "WAVE".
QByteArray Riff(const QByteArray& chunks) { return Chunk("RIFF", "WAVE" + chunks); }

TEST(ParseWave, ReadsTheBuiltInSiren)
{
    QFile file(NIMBREL_SOURCE_DIR "/resources/siren.wav");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.size(), 53638);
    const auto sound = ParseWave(bytes);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->sampleRate, 8000);
    EXPECT_EQ(sound->bitsPerSample, 8);
    EXPECT_EQ(sound->samples.size(), 53581);
    // A wail, not silence: the samples swing well away from the 8-bit midpoint.
    const auto byUnsigned = [](char a, char b) {
        return static_cast<quint8>(a) < static_cast<quint8>(b);
    };
    const auto [low, high] =
        std::minmax_element(sound->samples.begin(), sound->samples.end(), byUnsigned);
    EXPECT_LT(static_cast<quint8>(*low), 64);
    EXPECT_GT(static_cast<quint8>(*high), 192);
}

TEST(ParseWave, SkipsOtherChunksAndTheirPadBytes)
{
    // The LIST body has three bytes, so a pad byte precedes the format chunk. A reader that
    // skipped only the stored size would look for the next tag one byte too early.
    const auto sound = ParseWave(
        Riff(Chunk("LIST", "odd") + Format(1, 2, 44100, 16) + Chunk("data", "abcdefghij")));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_EQ(sound->bitsPerSample, 16);
    // Ten bytes hold two frames of four, and the last two bytes are dropped.
    EXPECT_EQ(sound->samples, "abcdefgh");  // whole four-byte frames only
}

TEST(ParseWave, RefusesWhatItCannotPlay)
{
    const QByteArray data = Chunk("data", "abcd");
    // Most rows start from a playable file, mono at 8000 Hz with 8 bits, and spoil one thing in
    // it. The RIFX row swaps the first four letters and keeps the rest. The last row loses one
    // byte, so the data chunk still claims four bytes where three remain.
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", "RIFX" + Riff(Format(1, 1, 8000, 8) + data).mid(4)},
        {"not WAVE", Chunk("RIFF", "AVI " + Format(1, 1, 8000, 8) + data)},
        {"floating point", Riff(Format(3, 1, 8000, 32) + data)},
        {"24 bits", Riff(Format(1, 1, 8000, 24) + data)},
        {"three channels", Riff(Format(1, 3, 8000, 8) + data)},
        {"no sample rate", Riff(Format(1, 1, 0, 8) + data)},
        {"sound before its format", Riff(data + Format(1, 1, 8000, 8))},
        {"no sound", Riff(Format(1, 1, 8000, 8))},
        {"sound cut short", Riff(Format(1, 1, 8000, 8) + data).chopped(1)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ParseWave(c.file)) << c.what;
    }
}

}  // namespace
}  // namespace nimbrel::platform
