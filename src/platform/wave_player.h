#pragma once

#include <QByteArray>

#include "platform/wave_file.h"

namespace nimbrel::platform {

// Plays a sound on the default ALSA device to its end; false, without a message, when it cannot
// be played (no device, the device busy or refusing the sound's kind).
bool PlayWave(const WaveSound& sound);

// Plays a WAVE file held in memory on a thread of its own and returns at once. A file that is
// not a playable WAVE sound is ignored.
void StartWave(const QByteArray& file);

}  // namespace nimbrel::platform
