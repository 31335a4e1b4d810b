#pragma once

#include <QLocale>
#include <QString>
#include <array>

#include "util/date_format.h"

namespace nimbrel {

// The clock's time formats, chosen by TimeIndex and ShowSecs.
inline constexpr std::array<const char*, 6> ClockFormats{
    "h:nn AM/PM", "h:nn A/P", "h:nn", "h:nn:ss AM/PM", "h:nn:ss A/P", "h:nn:ss",
};

// The time line: TimeIndex 3 a 24-hour clock, 2 with A/P, 0 with AM/PM dropped, others AM/PM.
QString ClockTimeText(DateTime t, int timeIndex, bool showSeconds);

// The line above the time by DayIndex (1 month and day, 2 nothing, others the weekday) and the
// line below it by DateIndex (0 the weekday, 2 nothing, others month and day).
QString TopClockLine(DateTime t, int dayIndex, const QLocale& locale = QLocale::system());
QString BottomClockLine(DateTime t, int dateIndex, const QLocale& locale = QLocale::system());

// The minute of the hour, taken from the fraction of the day as the clock has always done it;
// 0 for NaN.
int MinuteOfHour(DateTime t);

}  // namespace nimbrel
