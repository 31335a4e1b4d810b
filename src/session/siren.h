#pragma once

#include <QString>

namespace nimbrel {

// The built-in siren recording, made by tools/siren/make_siren.py.
inline const QString SirenResource = QStringLiteral(":/SIREN");

// Starts the siren sound and returns at once. Without the recording or a sound device nothing
// happens.
void PlaySiren();

}  // namespace nimbrel
