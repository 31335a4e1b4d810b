#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "util/date_time.h"

namespace nimbrel {

// The text after a label (forward) up to the end of its line, or the word before it (backward),
// trimmed; empty when the label is missing. Labels match in any case. Occurrence 2 reads at the
// second match, any other value at the first.
QString ExtractWeatherString(int occurrence, const QString& keyword, const QString& report,
                             bool forward);

// The Fahrenheit figure of the line that begins with "TEMPERATURE:"; nothing when it does not read
// as a number.
std::optional<double> ExtractTemp(const QString& report);

// The UTC time after the first "/" of the second line ("... / 2008.12.14 2251 UTC"; 2400 is
// midnight at the end of that day); nothing when the lines hold no valid time.
std::optional<DateTime> ParseObservationTime(const QStringList& lines);

// The report's lines (ended by CR LF, CR or LF) without its last two, which carry nothing shown,
// and without control characters.
QStringList SplitReportLines(const QString& text);

// The display texts read from a report's lines.
struct SkyConditions {
    QString SkyText;
    QString WeatherText;
    QString WindText;
    QString GustText;
};

// Sky, weather, wind and gust texts, each read from the line that begins with its label ("Wind:"
// holds the speed, the gust and the direction); windSpeedUnits 'K' shows km/h, anything else mph.
// Without a sky line the sky text is the visibility ("Visibility: > 7 Mile(s)"), or empty.
// Nothing when there are no lines (the texts held so far stay).
std::optional<SkyConditions> ExtractSkyConditions(const QStringList& reportLines,
                                                  char windSpeedUnits);

}  // namespace nimbrel
