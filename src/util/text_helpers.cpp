/*
 * Picks fields out of delimited text and filters, trims, splits and recases strings. The functions
 * keep no state and leave their input unchanged. Both field readers share one scanner that differs
 * only in its delimiter test, and control characters are recognised in two ways: by code below 33
 * for trimming and word starts, by Unicode category for escaping and dropping.
 */
#include "util/text_helpers.h"

namespace nimbrel {
namespace {

bool IsControlOrSpace(QChar c) { return c.unicode() < 33; }

}  // namespace

namespace {

// Each pass steps over at most one delimiter and then reads up to the next. In "a,,b" field 2 is
// therefore empty and field 3 is "b", while in ",a" field 1 is "a".
template <class IsDelimiter>
QStringView FieldOf(int n, QStringView text, IsDelimiter isDelimiter)
{
    if (text.size() > MaxFieldTextLength) {
        throw FieldRangeError("ExtractField: text longer than 255 characters");
    }
    const qsizetype length = text.size();
    qsizetype i = 0;
    int field = 0;
    while (i < length && field != n) {
        if (isDelimiter(text[i])) {
            ++i;
        }
        // A delimiter at the very end opens no field: "a," has field 1 only.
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

}  // namespace

QString ExtractField(int n, const QString& text, const QString& delimiters)
{
    return FieldOf(n, text, [&delimiters](QChar c) { return delimiters.contains(c); }).toString();
}

// The result points into the caller's text, which must outlive it.
QStringView ExtractFieldView(int n, QStringView text, QChar delimiter)
{
    return FieldOf(n, text, [delimiter](QChar c) { return c == delimiter; });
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

// "007-40" keeps "00740" and returns "740"; text with no digits gives "0".
QString DigitsOnly(const QString& text)
{
    const QString digits = KeepChars(text, QStringLiteral("0123456789"));
    qsizetype firstNonZero = 0;
    while (firstNonZero < digits.size() && digits[firstNonZero] == u'0') {
        ++firstNonZero;
    }
    return firstNonZero == digits.size() ? QStringLiteral("0") : digits.sliced(firstNonZero);
}

// Only spaces and control characters start a word, so "new york-city" becomes "New York-city".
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

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype length = text.size();
    while (start < length) {
        qsizetype end = start;
        while (end < length && text[end] != u'\r' && text[end] != u'\n') {
            ++end;
        }
        lines.append(text.sliced(start, end - start));
        // CR is taken before LF so that CR LF counts as one break; "a\r\n\nb" gives "a", an empty
        // line and "b".
        if (end < length && text[end] == u'\r') {
            ++end;
        }
        if (end < length && text[end] == u'\n') {
            ++end;
        }
        start = end;
    }
    return lines;
}

QString TrimControls(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsControlOrSpace(text[start])) {
        ++start;
    }
    // Text made up wholly of such characters has start at end already, which stops this loop and
    // gives an empty result.
    while (end > start && IsControlOrSpace(text[end - 1])) {
        --end;
    }
    return text.sliced(start, end - start);
}

// ESC becomes \x1B and NUL \x00; a backslash already in the text is copied unchanged.
QString EscapeControlCharacters(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            escaped += QStringLiteral("\\x") +
                       QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Only the control character itself goes: ESC followed by "[2J" leaves "[2J". Line breaks and tabs
// go too, so text must be split into lines beforehand.
QString DropControlCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control) {
            kept.append(c);
        }
    }
    return kept;
}

}  // namespace nimbrel
