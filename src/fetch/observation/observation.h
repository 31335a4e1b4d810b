#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "util/date_time.h"

namespace nimbrel {

// The current conditions of the station fetched last; written on the window thread only.
struct Observation {
    double TemperatureF = 0;
    QString SkyText;
    QString WeatherText;
    QString WindText;
    QString GustText;
    DateTime ObservedUtc = 0;
    bool HaveObservedTime = false;  // a report has given a valid ObservedUtc
    QString StationName;            // at most 128 characters
    QStringList ReportLines;
    bool HaveObservation = false;
};

// What one successful fetch brings back, applied to the observation as a whole.
struct FetchResult {
    int slot = 1;  // 1 to 5
    double temperatureF = 0;
    QString stationName;  // the slot's name, as it was when the fetch started
    QString reportText;
};

// A fetch's end: its result, or why the last station tried gave none.
struct FetchOutcome {
    std::optional<FetchResult> result;
    QString failure;  // without control characters; empty with a result
};

// Sky, weather, wind and gust texts from the observation's report lines; nothing changes when
// there are none. Run again when the wind-speed unit changes.
void ApplySkyConditions(Observation& observation, char windSpeedUnits);

// Takes over a fetch's result. A slot without a name brings its temperature alone; then the
// result is false and the panel needs no redraw.
bool ApplyFetchResult(Observation& observation, const FetchResult& result, char windSpeedUnits);

}  // namespace nimbrel
