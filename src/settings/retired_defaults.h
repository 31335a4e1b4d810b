#pragma once

#include "settings/settings.h"

namespace nimbrel {

// Settings saved by earlier versions hold the defaults of their day. The observation server's old
// default, NOAA's host alone, named the "/pub/data/..." path that NOAA no longer serves; it becomes
// today's address. The radar's old default, the NWS stills alone, becomes the NWS map service with
// the stills as its fall-back. A server of the user's own choosing stays as it is.
void ReplaceRetiredDefaults(Settings& settings);

}  // namespace nimbrel
