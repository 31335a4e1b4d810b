/*
 * Turns a date and time into the clock's texts by scanning a format string from left to right and
 * replacing the tokens it knows. ClockTimeText picks a time format from the settings' index, while
 * the top and bottom lines share ClockLine and differ only in the format used for other indexes.
 * MinuteOfHour works on the number directly, without decoding the whole date.
 */
#include "display/clock_format.h"

#include <cmath>

namespace nimbrel {

namespace {

const QString WeekdayFormat = QStringLiteral("dddd");
const QString MonthDayFormat = QStringLiteral("mmmm d");

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

int TwelveHour(int hour)
{
    // Hours 0 and 12 both leave 0 and become 12, while 13 becomes 1.
    const int hour12 = hour % 12;
    return hour12 == 0 ? 12 : hour12;
}

}  // namespace

QString FormatClockText(const QString& format, DateTime t, const QLocale& locale)
{
    const QString amPm = QStringLiteral("AM/PM");
    const QString aP = QStringLiteral("A/P");
    // The whole format is searched before the scan, because the marker usually follows the hour it
    // affects.
    const bool twelveHour =
        format.contains(amPm, Qt::CaseInsensitive) || format.contains(aP, Qt::CaseInsensitive);
    const DateTimeParts parts = DecodeDateTime(t);
    const bool morning = parts.hour < 12;
    // Near the end of the format mid returns fewer characters, which cannot equal the token, so no
    // bounds check is needed.
    const auto at = [&](int i, const QString& token) {
        return QStringView(format).mid(i, token.size()).compare(token, Qt::CaseInsensitive) == 0;
    };

    QString text;
    for (int i = 0; i < format.size();) {
        if (at(i, amPm)) {
            text += morning ? QStringLiteral("AM") : QStringLiteral("PM");
            i += amPm.size();
        } else if (at(i, aP)) {
            text += morning ? QStringLiteral("A") : QStringLiteral("P");
            // The weekday token must be tried before the single "d" below, or "dddd" would give
            // the day number four times. Inserted names go to the output and are not scanned, so
            // their letters are never taken for tokens.
            i += aP.size();
        } else if (at(i, WeekdayFormat)) {
            text += locale.dayName(parts.dayOfWeek, QLocale::LongFormat);
            i += WeekdayFormat.size();
        } else if (at(i, QStringLiteral("mmmm"))) {
            text += locale.monthName(parts.month, QLocale::LongFormat);
            i += 4;
        } else if (at(i, QStringLiteral("nn"))) {
            text += TwoDigits(parts.minute);
            i += 2;
        } else if (at(i, QStringLiteral("ss"))) {
            text += TwoDigits(parts.second);
            i += 2;
        } else if (at(i, QStringLiteral("h"))) {
            text += QString::number(twelveHour ? TwelveHour(parts.hour) : parts.hour);
            ++i;
        } else if (at(i, QStringLiteral("d"))) {
            text += QString::number(parts.day);
            ++i;
        } else {
            // Anything else is copied as it stands, such as colons, spaces and a single "m".
            text += format[i];
            ++i;
        }
    }
    return text;
}

QString ClockTimeText(DateTime t, int timeIndex, bool showSeconds)
{
    // The formats with seconds lie three places after those without: index 2 takes entry 1, or 4
    // with seconds.
    switch (timeIndex) {
        case 3:
            return FormatClockText(QLatin1String(ClockFormats[showSeconds ? 5 : 2]), t);
        case 2:
            return FormatClockText(QLatin1String(ClockFormats[showSeconds ? 4 : 1]), t);
        default: {
            const QString text =
                FormatClockText(QLatin1String(ClockFormats[showSeconds ? 3 : 0]), t);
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
            return FormatClockText(WeekdayFormat, t, locale);
        case 1:
            return FormatClockText(MonthDayFormat, t, locale);
        case 2:
            return {};
        default:
            return FormatClockText(otherFormat, t, locale);
    }
}

}  // namespace

QString TopClockLine(DateTime t, int dayIndex, const QLocale& locale)
{
    // Index 0 and any index outside 0 to 2 both give the weekday here.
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
    // The day's fraction becomes hours and the hour's fraction minutes: 0.26 is 6.24 hours, and
    // 0.24 of an hour is 14.4, so minute 14.
    const double hours = std::modf(t, &wholeDays) * 24;
    return static_cast<int>(std::modf(hours, &wholeHours) * 60);
}

}  // namespace nimbrel
