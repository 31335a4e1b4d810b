/*
 * Words the clock's time line and the lines above and below it, and takes the minute from a date
 * value. ClockTimeText picks a pattern from ClockFormats, while TopClockLine and BottomClockLine
 * share ClockLine and differ only in the format they hand it for an index outside 0 to 2. No state
 * is kept between calls.
 */
#include "session/clock_format.h"

#include <cmath>

namespace nimbrel {

namespace {

const QString WeekdayFormat = QStringLiteral("dddd");
const QString MonthDayFormat = QStringLiteral("mmmm d");

}  // namespace

QString ClockTimeText(DateTime t, int timeIndex, bool showSeconds)
{
    // ClockFormats holds three forms without seconds, then the same three with them, so
    // showSeconds moves the position by 3. Reordering that table breaks these numbers.
    switch (timeIndex) {
        case 3:
            return FormatDateTimeText(QLatin1String(ClockFormats[showSeconds ? 5 : 2]), t);
        case 2:
            return FormatDateTimeText(QLatin1String(ClockFormats[showSeconds ? 4 : 1]), t);
        default: {
            const QString text =
                FormatDateTimeText(QLatin1String(ClockFormats[showSeconds ? 3 : 0]), t);
            return timeIndex == 0 ? text.chopped(3) : text;  // without " AM" or " PM"
        }
    }
}

namespace {

// 0 the weekday, 1 month and day, 2 nothing; any other index takes the line's own choice.
QString ClockLine(DateTime t, int index, const QString& otherFormat, const QLocale& locale)
{
    switch (index) {
        case 0:
            return FormatDateTimeText(WeekdayFormat, t, locale);
        case 1:
            return FormatDateTimeText(MonthDayFormat, t, locale);
        case 2:
            return {};
        default:
            return FormatDateTimeText(otherFormat, t, locale);
    }
}

}  // namespace

QString TopClockLine(DateTime t, int dayIndex, const QLocale& locale)
{
    return ClockLine(t, dayIndex, WeekdayFormat, locale);
}

QString BottomClockLine(DateTime t, int dateIndex, const QLocale& locale)
{
    return ClockLine(t, dateIndex, MonthDayFormat, locale);
}

int MinuteOfHour(DateTime t)
{
    if (std::isnan(t)) {
        return 0;  // no minute to take, and no int to hold a NaN
    }
    double wholeDays = 0;
    double wholeHours = 0;
    // For a fraction of 0.53125 this gives 12.75 hours, and the 0.75 left over gives minute 45. An
    // infinite t has a zero fraction and so gives 0.
    const double hours = std::modf(t, &wholeDays) * 24;
    return static_cast<int>(std::modf(hours, &wholeHours) * 60);
}

}  // namespace nimbrel
