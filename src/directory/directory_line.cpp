#include "directory/directory_line.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

#include "util/geodesy.h"
#include "util/text_helpers.h"

namespace nimbrel {
namespace {

const QString LineDelimiter = QStringLiteral(";");
const QString PartDelimiter = QStringLiteral("-");

bool Fits(const QString& text) { return text.size() <= MaxFieldTextLength; }

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

std::optional<double> ParseElevation(const QString& text)
{
    bool ok = false;
    const double metres = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(metres) : std::nullopt;
}

}  // namespace

QString DirectoryField(int n, const QString& line)
{
    return Fits(line) ? ExtractField(n, line, LineDelimiter) : QString();
}

std::optional<double> ParseCoordinate(const QString& text)
{
    // A text without a digit would read as 0 degrees: an empty field is no position at all.
    if (!Fits(text) || !std::any_of(text.begin(), text.end(), IsAsciiDigit)) {
        return std::nullopt;
    }
    const QString upper = text.toUpper();
    const auto part = [&upper](int n) { return DigitsOnly(ExtractField(n, upper, PartDelimiter)); };
    const bool latitude = upper.contains(u'N') || upper.contains(u'S');
    const std::optional<double> degrees = TryDmsToDegrees(part(1), part(2), part(3), latitude);
    if (!degrees) {
        return std::nullopt;
    }
    const bool negative = upper.contains(u'W') || upper.contains(u'S');
    return negative ? -*degrees : *degrees;
}

std::optional<GeoPosition> ParseStationPosition(const QString& line)
{
    const std::optional<double> latitude = ParseCoordinate(DirectoryField(5, line));
    const std::optional<double> longitude = ParseCoordinate(DirectoryField(6, line));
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
