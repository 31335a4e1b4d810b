#include "directory/directory_line.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "util/geodesy.h"
#include "util/text_helpers.h"

namespace nimbrel {
namespace {

constexpr QChar LineDelimiter = u';';
constexpr QChar PartDelimiter = u'-';
constexpr qint64 LargestPart = 2147483647;  // a part with a larger number is no number

bool Fits(QStringView text) { return text.size() <= MaxFieldTextLength; }

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

std::optional<double> ParseElevation(const QString& text)
{
    bool ok = false;
    const double metres = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(metres) : std::nullopt;
}

// The number the digits of a part spell, whatever else it holds; 0 without digits.
std::optional<int> PartNumber(QStringView part)
{
    qint64 value = 0;
    for (const QChar c : part) {
        if (IsAsciiDigit(c)) {
            value = value * 10 + (c.unicode() - u'0');
            if (value > LargestPart) {
                return std::nullopt;
            }
        }
    }
    return int(value);
}

bool HasLetter(QStringView text, char letter)
{
    return text.contains(QLatin1Char(letter), Qt::CaseInsensitive);
}

// A coordinate whose letters are ASCII, or upper case already.
std::optional<double> ParseCoordinateText(QStringView text)
{
    const auto part = [text](int n) { return PartNumber(ExtractFieldView(n, text, PartDelimiter)); };
    const std::optional<int> degrees = part(1);
    const std::optional<int> minutes = part(2);
    const std::optional<int> seconds = part(3);
    if (!degrees || !minutes || !seconds) {
        return std::nullopt;
    }
    const bool latitude = HasLetter(text, 'N') || HasLetter(text, 'S');
    const std::optional<double> value = TryDmsToDegrees(*degrees, *minutes, *seconds, latitude);
    if (!value) {
        return std::nullopt;
    }
    const bool negative = HasLetter(text, 'W') || HasLetter(text, 'S');
    return negative ? -*value : *value;
}

}  // namespace

QStringView DirectoryFieldView(int n, QStringView line)
{
    return Fits(line) ? ExtractFieldView(n, line, LineDelimiter) : QStringView();
}

QString DirectoryField(int n, const QString& line) { return DirectoryFieldView(n, line).toString(); }

std::optional<double> ParseCoordinate(QStringView text)
{
    // A text without a digit would read as 0 degrees: an empty field is no position at all.
    if (!Fits(text) || !std::any_of(text.begin(), text.end(), IsAsciiDigit)) {
        return std::nullopt;
    }
    if (IsAscii(text)) {
        return ParseCoordinateText(text);
    }
    // Upper-casing other letters can bring out an S or a W (the long s is an S), and can lengthen
    // the text past what a field may hold ("ß" is "SS").
    const QString upper = text.toString().toUpper();
    return Fits(upper) ? ParseCoordinateText(upper) : std::nullopt;
}

std::optional<GeoPosition> ParseStationPosition(QStringView line)
{
    const std::optional<double> latitude = ParseCoordinate(DirectoryFieldView(5, line));
    const std::optional<double> longitude = ParseCoordinate(DirectoryFieldView(6, line));
    // A position off the globe (a longitude in the latitude's field) would send the closest
    // station search astray.
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
        return std::nullopt;
    }
    return GeoPosition{*latitude, *longitude};
}

std::optional<DirectoryLine> ParseDirectoryLine(const QString& line)
{
    if (!Fits(line)) {
        return std::nullopt;
    }
    return DirectoryLine{DirectoryField(1, line),
                         DirectoryField(2, line).trimmed().toUpper(),
                         DirectoryField(3, line),
                         DirectoryField(4, line).trimmed().toUpper(),
                         ParseStationPosition(line),
                         ParseElevation(DirectoryField(7, line))};
}

}  // namespace nimbrel
