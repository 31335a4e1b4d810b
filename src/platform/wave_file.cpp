/*
 * Walks the chunks of a RIFF file held in memory until it meets the sample data. ReadFormat fills
 * in the sound's description from the "fmt " chunk, and the "data" chunk that ends the walk is cut
 * to whole frames by that description. Chunks with other tags are skipped, and a chunk that claims
 * more bytes than remain rejects the file.
 */
#include "platform/wave_file.h"

#include <QtEndian>
#include <climits>

namespace nimbrel::platform {
namespace {

constexpr qsizetype RiffHeaderSize = 12;
constexpr qsizetype ChunkHeaderSize = 8;
constexpr qsizetype PcmFormatSize = 16;
constexpr quint16 PcmFormatTag = 1;

quint16 Word(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 DoubleWord(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Reads the 'fmt ' chunk body into sound; false unless it is PCM of a kind that plays.
bool ReadFormat(const QByteArray& body, WaveSound& sound)
{
    // The size test must come first, as Word and DoubleWord read without a bounds check.
    if (body.size() < PcmFormatSize || Word(body, 0) != PcmFormatTag) {
        return false;
    }
    sound.channels = Word(body, 2);
    const quint32 rate = DoubleWord(body, 4);
    sound.bitsPerSample = Word(body, 14);
    const bool knownKind = (sound.channels == 1 || sound.channels == 2) &&
                           (sound.bitsPerSample == 8 || sound.bitsPerSample == 16);
    // The upper limit keeps the cast to int from turning negative.
    if (!knownKind || rate == 0 || rate > INT_MAX) {
        return false;
    }
    sound.sampleRate = static_cast<int>(rate);
    // 16-bit stereo, for example, needs 2 * 16 / 8 = 4 bytes.
    return Word(body, 12) == sound.channels * sound.bitsPerSample / 8;  // block alignment
}

}  // namespace

std::optional<WaveSound> ParseWave(const QByteArray& file)
{
    if (file.size() < RiffHeaderSize || !file.startsWith("RIFF") ||
        file.mid(8, 4) != QByteArrayLiteral("WAVE")) {
        return std::nullopt;
    }
    WaveSound sound;
    bool haveFormat = false;
    qsizetype at = RiffHeaderSize;
    while (file.size() - at >= ChunkHeaderSize) {
        const QByteArray tag = file.mid(at, 4);
        const qsizetype size = DoubleWord(file, at + 4);
        const qsizetype bodyAt = at + ChunkHeaderSize;
        // Compares with what remains instead of adding size to the position, so a huge size cannot
        // overflow.
        if (size > file.size() - bodyAt) {
            return std::nullopt;
        }
        const QByteArray body = file.mid(bodyAt, size);
        if (tag == "fmt ") {
            if (!ReadFormat(body, sound)) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (tag == "data") {
            // Without a format the frame size is unknown, and the division below would be by zero.
            if (!haveFormat) {
                return std::nullopt;
            }
            const qsizetype frameBytes = sound.channels * sound.bitsPerSample / 8;
            // With 4-byte frames, a body of 10 bytes keeps 8.
            sound.samples = body.first(body.size() - body.size() % frameBytes);
            return sound;
        }
        at = bodyAt + size + size % 2;  // a chunk of odd size is followed by a pad byte
    }
    return std::nullopt;
}

}  // namespace nimbrel::platform
