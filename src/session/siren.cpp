/*
 * Reads the built-in recording whole and hands its bytes to the wave player.
 */
#include "session/siren.h"

#include <QFile>

#include "platform/wave_player.h"

namespace nimbrel {

void PlaySiren()
{
    QFile recording(SirenResource);
    if (recording.open(QIODevice::ReadOnly)) {
        platform::StartWave(recording.readAll());
    }
}

}  // namespace nimbrel
