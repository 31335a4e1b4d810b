#pragma once

#include "session/weather_session.h"
#include "settings/settings.h"

namespace nimbrel {

// What Cancel puts back: the settings and the session's state as they were when the dialog was
// shown.
struct ConfigSnapshot {
    Settings settings;
    SessionSnapshot session;
};

// Every setting of the snapshot back into `settings`, except "SaveOnExit", which Cancel leaves as
// the user set it.
void RestoreSettings(Settings& settings, const Settings& kept);

// A setting that decides what is downloaded differs: the radar site or product, "Animate",
// "Show Radar", an overlay, the siren, or slot 1's station code.
bool DownloadSettingsChanged(const Settings& before, const Settings& after);

}  // namespace nimbrel
