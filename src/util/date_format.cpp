/*
 * Writes a date-time as text by walking a pattern from left to right and replacing each field it
 * recognises. The value is decoded into calendar parts once; a small context then carries those
 * parts, the locale, the 12-hour choice and whether an hour came last. Each step takes the first
 * table entry that matches the rest of the pattern, or else copies one character, swapping in the
 * date or time separator.
 */
#include "util/date_format.h"

#include <algorithm>
#include <iterator>

namespace nimbrel {

namespace {

enum class Field {
    AmPm, AP, Year, MonthName, WeekdayName, Hour2, Hour, Minute, MonthOrMinute, Day2, Day, Second
};

struct Token {
    QLatin1String text;
    Field field;
};

// Longest first, so that "dddd" is never read as two "dd".
constexpr Token Tokens[] = {
    {QLatin1String("am/pm"), Field::AmPm},       {QLatin1String("a/p"), Field::AP},
    {QLatin1String("yyyy"), Field::Year},        {QLatin1String("mmmm"), Field::MonthName},
    {QLatin1String("dddd"), Field::WeekdayName}, {QLatin1String("hh"), Field::Hour2},
    {QLatin1String("nn"), Field::Minute},        {QLatin1String("mm"), Field::MonthOrMinute},
    {QLatin1String("dd"), Field::Day2},          {QLatin1String("ss"), Field::Second},
    {QLatin1String("h"), Field::Hour},           {QLatin1String("d"), Field::Day},
};

// Pads with zeros on the left but never cuts: 5 at width 2 gives "05", and a longer number stays
// whole.
QString Digits(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

struct Context {
    const DateTimeParts& parts;
    const QLocale& locale;
    bool twelveHour;
    bool afterHour;  // "mm" right after an hour is the minute
};

// On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
int HourOf(const Context& c)
{
    if (!c.twelveHour) {
        return c.parts.hour;
    }
    const int hour = c.parts.hour % 12;
    return hour == 0 ? 12 : hour;
}

// A value that could not be decoded has all parts zero, so its numbers print as zeros and its
// month and weekday names come out empty.
QString FieldText(Field field, const Context& c)
{
    const bool morning = c.parts.hour < 12;
    switch (field) {
        case Field::AmPm:
            return morning ? QStringLiteral("AM") : QStringLiteral("PM");
        case Field::AP:
            return morning ? QStringLiteral("A") : QStringLiteral("P");
        case Field::Year:
            return Digits(c.parts.year, 4);
        case Field::MonthName:
            return c.locale.monthName(c.parts.month, QLocale::LongFormat);
        case Field::WeekdayName:
            return c.locale.dayName(c.parts.dayOfWeek, QLocale::LongFormat);
        case Field::Hour2:
            return Digits(HourOf(c), 2);
        case Field::Hour:
            return QString::number(HourOf(c));
        case Field::Minute:
            return Digits(c.parts.minute, 2);
        case Field::MonthOrMinute:
            return Digits(c.afterHour ? c.parts.minute : c.parts.month, 2);
        case Field::Day2:
            return Digits(c.parts.day, 2);
        case Field::Day:
            return QString::number(c.parts.day);
        case Field::Second:
            return Digits(c.parts.second, 2);
    }
    return {};
}

}  // namespace

DateTimeSeparators SeparatorsOf(const QLocale& locale)
{
    DateTimeSeparators separators;
    // A short format such as "dd.MM.yyyy" gives "."; if nothing qualifies, the default "/" stays.
    for (QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        // Quoted literals and spaces are decoration; the first other non-letter joins the fields.
        if (!c.isLetter() && !c.isSpace() && c != u'\'') {
            separators.date = c;
            break;
        }
    }
    return separators;
}

QString FormatDateTimeText(const QString& pattern, DateTime t, const QLocale& locale)
{
    return FormatDateTimeText(pattern, t, locale, SeparatorsOf(locale));
}

QString FormatDateTimeText(const QString& pattern, DateTime t, const QLocale& locale,
                           DateTimeSeparators separators)
{
    const DateTimeParts parts = DecodeDateTime(t);
    // The whole pattern is searched before the first field is written, because the hour usually
    // stands ahead of the AM/PM mark that changes it.
    Context context{parts, locale,
                    pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                        pattern.contains(QLatin1String("a/p"), Qt::CaseInsensitive),
                    false};
    QString text;
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = QStringView(pattern).sliced(i);
        const Token* token =
            std::find_if(std::begin(Tokens), std::end(Tokens), [rest](const Token& candidate) {
                return rest.startsWith(candidate.text, Qt::CaseInsensitive);
            });
        if (token == std::end(Tokens)) {
            // Copied characters leave afterHour alone, so in "dd/mm/yyyy hh:mm" the colon does not
            // stop the second "mm" from being the minute.
            const QChar c = pattern[i++];
            text += c == u'/' ? separators.date : c == u':' ? separators.time : c;
            continue;
        }
        text += FieldText(token->field, context);
        // Any other field clears the flag: in "hh:nn mm" the "mm" is the month again.
        context.afterHour = token->field == Field::Hour || token->field == Field::Hour2;
        i += token->text.size();
    }
    return text;
}

}  // namespace nimbrel
