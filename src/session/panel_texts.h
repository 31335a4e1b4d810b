#pragma once

#include <QString>
#include <array>
#include <optional>

#include "fetch/observation/observation.h"
#include "util/date_time.h"

namespace nimbrel {

inline constexpr int PanelLineCount = 6;
inline constexpr int PanelTextLength = 25;  // the five upper lines are cut to this

// The texts of TempLab1 to TempLab6, top to bottom.
using PanelTexts = std::array<QString, PanelLineCount>;

// Whole degrees, halves to the even neighbour, with the degree sign: 72.5 gives "72°".
QString FormatDegrees(double value);

// Whole minutes from the observation to now (both UTC), truncated toward zero; negative when the
// report is from the future.
qint64 ReportAgeMinutes(DateTime nowUtc, DateTime observedUtc);

// How old the report is, and its time as the clock shows local times.
struct ReportAge {
    qint64 minutes = 0;
    QString localTime;
};

// The panel for an observation: temperature ('C' Celsius, anything else Fahrenheit), sky,
// weather, wind, station and the age line "N mins ago at TIME" (empty without an age, as long as
// no report has given a valid time), with gaps at the top closed.
PanelTexts TemperaturePanelTexts(const Observation& observation, char temperatureUnits,
                                 const std::optional<ReportAge>& age);

}  // namespace nimbrel
