#pragma once

#include <QLocale>
#include <QString>

#include "util/date_time.h"

namespace nimbrel {

// What "/" and ":" of a date-time pattern become.
struct DateTimeSeparators {
    QChar date = u'/';
    QChar time = u':';
};

// The date separator of the locale's short date format; the time separator is always ":".
DateTimeSeparators SeparatorsOf(const QLocale& locale);

// A date-time written by a pattern, letters in any case:
//   yyyy year; mmmm month name; mm month, or minute right after an hour; dddd weekday name;
//   dd, d day; hh, h hour (12-hour when the pattern holds AM/PM or A/P); nn minute; ss second;
//   AM/PM, A/P the half of the day; "/" and ":" the separators; anything else is copied.
QString FormatDateTimeText(const QString& pattern, DateTime t,
                           const QLocale& locale = QLocale::system());
QString FormatDateTimeText(const QString& pattern, DateTime t, const QLocale& locale,
                           DateTimeSeparators separators);

}  // namespace nimbrel
