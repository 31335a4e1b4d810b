#pragma once

#include "settings/settings.h"

namespace nimbrel {

// Settings saved by earlier versions hold the defaults of their day. The observation server's old
// default, NOAA's host alone, named the "/pub/data/..." path that NOAA no longer serves; it becomes
// today's address. A host of the user's own choosing stays as it is.
void ReplaceRetiredDefaults(Settings& settings);

}  // namespace nimbrel
