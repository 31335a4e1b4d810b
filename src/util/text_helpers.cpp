#include "util/text_helpers.h"

#include <algorithm>
#include <iterator>

#include "util/date_time.h"

namespace nimbrel {
namespace {

bool IsControlOrSpace(QChar c) { return c.unicode() < 33; }

enum class PatternField { Year, Day, Hour, Minute, MonthOrMinute, Second };

struct PatternToken {
    QLatin1String text;
    PatternField field;
};

constexpr PatternToken PatternTokens[] = {
    {QLatin1String("yyyy"), PatternField::Year}, {QLatin1String("hh"), PatternField::Hour},
    {QLatin1String("nn"), PatternField::Minute}, {QLatin1String("mm"), PatternField::MonthOrMinute},
    {QLatin1String("dd"), PatternField::Day},    {QLatin1String("ss"), PatternField::Second},
};

QString Digits(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

QString FieldText(PatternField field, const DateTimeParts& parts, bool afterHour)
{
    switch (field) {
        case PatternField::Year:
            return Digits(parts.year, 4);
        case PatternField::Day:
            return Digits(parts.day, 2);
        case PatternField::Hour:
            return Digits(parts.hour, 2);
        case PatternField::Minute:
            return Digits(parts.minute, 2);
        case PatternField::MonthOrMinute:
            return Digits(afterHour ? parts.minute : parts.month, 2);
        case PatternField::Second:
            return Digits(parts.second, 2);
    }
    return {};
}

}  // namespace

QString ExtractField(int n, const QString& text, const QString& delimiters)
{
    if (text.size() > MaxFieldTextLength) {
        throw FieldRangeError("ExtractField: text longer than 255 characters");
    }
    const auto isDelimiter = [&delimiters](QChar c) { return delimiters.contains(c); };
    const qsizetype length = text.size();
    qsizetype i = 0;
    int field = 0;
    while (i < length && field != n) {
        if (isDelimiter(text[i])) {
            ++i;
        }
        if (i < length) {
            ++field;
        }
        const qsizetype start = i;
        while (i < length && !isDelimiter(text[i])) {
            ++i;
        }
        if (field == n) {
            return text.sliced(start, i - start);
        }
    }
    return {};
}

QString KeepChars(const QString& text, const QString& set)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (set.contains(c)) {
            kept.append(c);
        }
    }
    return kept;
}

QString DigitsOnly(const QString& text)
{
    const QString digits = KeepChars(text, QStringLiteral("0123456789"));
    qsizetype firstNonZero = 0;
    while (firstNonZero < digits.size() && digits[firstNonZero] == u'0') {
        ++firstNonZero;
    }
    return firstNonZero == digits.size() ? QStringLiteral("0") : digits.sliced(firstNonZero);
}

QString CapitalizeWords(const QString& text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result[i];
        const bool startsWord = i == 0 || IsControlOrSpace(result[i - 1]);
        if (startsWord && c >= u'a' && c <= u'z') {
            result[i] = QChar(c.unicode() - u'a' + u'A');
        }
    }
    return result;
}

QString TrimControls(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsControlOrSpace(text[start])) {
        ++start;
    }
    while (end > start && IsControlOrSpace(text[end - 1])) {
        --end;
    }
    return text.sliced(start, end - start);
}

DateTimeSeparators SeparatorsOf(const QLocale& locale)
{
    DateTimeSeparators separators;
    for (QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        // Quoted literals and spaces are decoration; the first other non-letter joins the fields.
        if (!c.isLetter() && !c.isSpace() && c != u'\'') {
            separators.date = c;
            break;
        }
    }
    return separators;
}

QString FormatDateTimeText(const QString& pattern, double dateTime)
{
    return FormatDateTimeText(pattern, dateTime, SeparatorsOf(QLocale::system()));
}

QString FormatDateTimeText(const QString& pattern, double dateTime, DateTimeSeparators separators)
{
    const DateTimeParts parts = DecodeDateTime(dateTime);
    QString text;
    bool afterHour = false;  // "mm" right after an hour field is the minute
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QStringView rest = QStringView(pattern).sliced(i);
        const PatternToken* token = std::find_if(
            std::begin(PatternTokens), std::end(PatternTokens),
            [rest](const PatternToken& t) { return rest.startsWith(t.text, Qt::CaseInsensitive); });
        if (token == std::end(PatternTokens)) {
            const QChar c = pattern[i];
            text += c == u'/' ? separators.date : c == u':' ? separators.time : c;
            ++i;
            continue;
        }
        text += FieldText(token->field, parts, afterHour);
        afterHour = token->field == PatternField::Hour;
        i += token->text.size();
    }
    return text;
}

}  // namespace nimbrel
