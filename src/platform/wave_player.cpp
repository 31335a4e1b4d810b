/*
 * Plays PCM samples through ALSA with blocking writes, on the caller's thread in PlayWave or on a
 * detached one in StartWave. Each playback opens a Device of its own and closes it at the end.
 * StartWave parses before it starts the thread, so bad data costs no thread, and the result of its
 * playback is dropped.
 */
#include "platform/wave_player.h"

#include <alsa/asoundlib.h>

#include <mutex>
#include <thread>

namespace nimbrel::platform {
namespace {

constexpr unsigned DeviceLatencyMicroseconds = 500'000;

// ALSA reports its errors on standard error; a missing sound device is not worth a word.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa()
{
    // The handler is set for the whole process, and PlayWave can run on several threads, so it is
    // installed once.
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(IgnoreAlsaError); });
}

class Device {
public:
    // Opening does not wait for a device that another program holds.
    Device()
    {
        open_ = snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) == 0;
    }
    ~Device()
    {
        if (open_) {
            snd_pcm_close(pcm_);
        }
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    bool Play(const WaveSound& sound)
    {
        const snd_pcm_format_t format =
            sound.bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
        // Non-blocking mode served only the opening; from here writes must wait for room in the
        // buffer. The 1 among the parameters lets ALSA resample a rate the device lacks.
        if (!open_ || snd_pcm_nonblock(pcm_, 0) != 0 ||
            snd_pcm_set_params(
                pcm_, format, SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned>(sound.channels),
                static_cast<unsigned>(sound.sampleRate), 1, DeviceLatencyMicroseconds) != 0) {
            return false;
        }
        const qsizetype frameBytes = sound.channels * sound.bitsPerSample / 8;
        const auto frames = static_cast<snd_pcm_uframes_t>(sound.samples.size() / frameBytes);
        snd_pcm_uframes_t written = 0;
        while (written < frames) {
            snd_pcm_sframes_t n = snd_pcm_writei(
                pcm_, sound.samples.constData() + written * frameBytes, frames - written);
            // Recovery from an underrun or a suspend returns 0, so written stays put and the same
            // frames are sent again.
            if (n < 0) {
                n = snd_pcm_recover(pcm_, static_cast<int>(n), 1);
            }
            if (n < 0) {
                return false;
            }
            // A write may take fewer frames than offered; the loop sends the rest.
            written += static_cast<snd_pcm_uframes_t>(n);
        }
        // Waits until the buffered frames have sounded; closing at once would cut them off.
        return snd_pcm_drain(pcm_) == 0;
    }

private:
    snd_pcm_t* pcm_ = nullptr;
    bool open_ = false;
};

}  // namespace

bool PlayWave(const WaveSound& sound)
{
    SilenceAlsa();
    return Device().Play(sound);
}

void StartWave(const QByteArray& file)
{
    if (auto sound = ParseWave(file)) {
        // The thread owns its copy of the sound, since the caller may be gone before it ends.
        std::thread([sound = std::move(*sound)] { PlayWave(sound); }).detach();
    }
}

}  // namespace nimbrel::platform
