#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace nimbrel {

// Thrown by ExtractField for a text longer than MaxFieldTextLength characters.
class FieldRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

inline constexpr int MaxFieldTextLength = 255;

// Field n (numbered from 1; field 0 is always empty) of text; one delimiter character separates two
// fields, and only a single delimiter at the very start is passed over without opening a field.
QString ExtractField(int n, const QString& text, const QString& delimiters);
// The same with one delimiter, as a view into text: for readers that look at many fields.
QStringView ExtractFieldView(int n, QStringView text, QChar delimiter);

// The characters of text that occur in set, in their order.
QString KeepChars(const QString& text, const QString& set);

// The digits of text without leading zeros; "0" when none remain.
QString DigitsOnly(const QString& text);

// Upper-cases a..z at the start and after a space or control character; lower-cases nothing.
QString CapitalizeWords(const QString& text);

// The lines of a text broken at CR, LF or CR LF; a break at the very end opens no further line.
QStringList SplitLines(const QString& text);

// Removes spaces and control characters (codes below 33) from both ends.
QString TrimControls(const QString& text);

// The text with each control character (C0, DEL and C1) written as \xHH, so that printing it
// makes a terminal act on nothing and every character still shows.
QString EscapeControlCharacters(const QString& text);

// The text without its control characters (C0, DEL and C1: escape sequences, NUL), which a
// terminal would act on and which would cut a printed line. Every text that comes from the network
// passes through here before it is shown or printed.
QString DropControlCharacters(const QString& text);

}  // namespace nimbrel
