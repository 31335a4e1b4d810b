#pragma once

#include <QByteArray>
#include <optional>

namespace nimbrel::platform {

// The sound of a RIFF WAVE file: uncompressed PCM samples, interleaved, as the file holds them
// (8-bit unsigned or 16-bit signed little-endian).
struct WaveSound {
    int channels = 0;       // 1 or 2
    int sampleRate = 0;     // frames per second
    int bitsPerSample = 0;  // 8 or 16
    QByteArray samples;     // whole frames only
};

// The sound of a WAVE file, or nothing when the file is damaged or holds anything but PCM of one
// or two channels at 8 or 16 bits.
std::optional<WaveSound> ParseWave(const QByteArray& file);

}  // namespace nimbrel::platform
