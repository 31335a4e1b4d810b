/*
 * Puts kept settings back, and compares two sets of settings by the fields that bear on downloads.
 */
#include "config/config_snapshot.h"

#include <tuple>

namespace nimbrel {

void RestoreSettings(Settings& settings, const Settings& kept)
{
    // Read before the assignment below, which overwrites every field.
    const bool saveOnExit = settings.SaveOnExit;
    settings = kept;
    settings.SaveOnExit = saveOnExit;
}

namespace {

auto DownloadFields(const Settings& s)
{
    // std::tie holds references, not copies, so `s` must outlive the tuple. A field left out here
    // never counts as a change.
    return std::tie(s.RadarLocationBoxIndex, s.RadarReflectivityBoxIndex, s.AnimateRadar,
                    s.ShowRadar, s.TopoBoxChecked, s.RadarBoxChecked, s.CountiesBoxChecked,
                    s.RiversBoxChecked, s.HighwaysBoxChecked, s.CitiesBoxChecked,
                    s.WarningsBoxChecked, s.LegendBoxChecked, s.RangeRingBoxChecked,
                    s.WarningsTextBoxChecked, s.TornadoSiren, s.Stations[0].code);
}

}  // namespace

bool DownloadSettingsChanged(const Settings& before, const Settings& after)
{
    return DownloadFields(before) != DownloadFields(after);
}

}  // namespace nimbrel
