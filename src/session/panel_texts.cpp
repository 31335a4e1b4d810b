#include "session/panel_texts.h"

#include <cmath>

namespace nimbrel {

namespace {

constexpr QChar DegreeSign(0x00B0);
constexpr double MillisecondsPerMinute = 60000;
constexpr int SkyLine = 1;
constexpr int WeatherLine = 2;

// Every text below index moves one line up; the last line becomes empty.
void MoveUpInto(PanelTexts& texts, int index)
{
    for (int line = index; line < PanelLineCount - 1; ++line) {
        texts[line] = texts[line + 1];
    }
    texts[PanelLineCount - 1].clear();
}

void CloseGapAt(PanelTexts& texts, int index, int times)
{
    for (int pass = 0; pass < times; ++pass) {
        if (texts[index].isEmpty()) {
            MoveUpInto(texts, index);
        }
    }
}

// Empty sky and weather lines are closed up from below; empty lines further down stay.
void CloseTopGaps(PanelTexts& texts)
{
    CloseGapAt(texts, SkyLine, 4);
    CloseGapAt(texts, WeatherLine, 3);
}

}  // namespace

QString FormatDegrees(double value)
{
    // Written as a plain number, so that no temperature, however wild, overflows an integer;
    // adding 0 turns a rounded -0 into 0.
    const double whole = std::nearbyint(value) + 0.0;
    return QString::number(whole, 'f', 0) + DegreeSign;
}

qint64 ReportAgeMinutes(DateTime nowUtc, DateTime observedUtc)
{
    // Taken to the millisecond first, so that a whole number of minutes is not cut to one less.
    const auto milliseconds = std::llround((nowUtc - observedUtc) * MillisecondsPerDay);
    return static_cast<qint64>(milliseconds / static_cast<long long>(MillisecondsPerMinute));
}

PanelTexts TemperaturePanelTexts(const Observation& observation, char temperatureUnits,
                                 const std::optional<ReportAge>& age)
{
    const double degrees = temperatureUnits == 'C' ? (observation.TemperatureF - 32) * 5 / 9
                                                   : observation.TemperatureF;
    PanelTexts texts{FormatDegrees(degrees), observation.SkyText,     observation.WeatherText,
                     observation.WindText,   observation.StationName, QString()};
    for (QString& text : texts) {
        text.truncate(PanelTextLength);
    }
    if (age) {
        texts[PanelLineCount - 1] =
            QString::number(age->minutes) + QStringLiteral(" mins ago at ") + age->localTime;
    }
    CloseTopGaps(texts);
    return texts;
}

}  // namespace nimbrel
