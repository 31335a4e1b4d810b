/*
 * Copies a finished fetch into the observation shown and derives the display texts from its report
 * lines. The lines are stored, so ApplySkyConditions can work out the texts again without a new
 * download.
 */
#include "fetch/observation/observation.h"

#include "fetch/observation/observation_report.h"
#include "settings/settings.h"

namespace nimbrel {

void ApplySkyConditions(Observation& observation, char windSpeedUnits)
{
    const std::optional<SkyConditions> sky =
        ExtractSkyConditions(observation.ReportLines, windSpeedUnits);
    if (!sky) {
        return;
    }
    observation.SkyText = sky->SkyText;
    observation.WeatherText = sky->WeatherText;
    observation.WindText = sky->WindText;
    observation.GustText = sky->GustText;
}

bool ApplyFetchResult(Observation& observation, const FetchResult& result, char windSpeedUnits)
{
    // Set before the name is checked, so a nameless slot still updates the temperature while the
    // name, lines and texts of the earlier fetch stay.
    observation.TemperatureF = result.temperatureF;
    observation.HaveObservation = true;
    if (result.stationName.isEmpty()) {
        return false;
    }
    observation.StationName = result.stationName.left(SettingTextLength);
    // Must precede the time and sky parsing, which both read these lines.
    observation.ReportLines = SplitReportLines(result.reportText);
    if (const std::optional<DateTime> observed = ParseObservationTime(observation.ReportLines)) {
        observation.ObservedUtc = *observed;
        observation.HaveObservedTime = true;
    }
    ApplySkyConditions(observation, windSpeedUnits);
    return true;
}

}  // namespace nimbrel
