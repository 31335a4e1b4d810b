/*
 * Finds the reporting station nearest to a position given on the command line. RunNearest has
 * ReadPosition check the text, loads the built-in directory and prints the line that
 * NearestStationText builds. Errors go to standard error with status 1, so standard output holds
 * nothing but a result.
 */
#include "commands/nearest_command.h"

#include <QLocale>
#include <cmath>
#include <cstdio>

#include "directory/station_directory.h"
#include "util/geodesy.h"

namespace nimbrel {

namespace {

constexpr double MaxLatitude = 90;
constexpr double MaxLongitude = 180;

std::optional<double> ReadDegrees(const QString& text)
{
    bool ok = false;
    // The C locale keeps the point as decimal sign whatever the user's language. Trimming allows a
    // space after the comma in a quoted argument.
    const double degrees = QLocale::c().toDouble(text.trimmed(), &ok);
    // "nan" can convert without an error and would pass the range test in ReadPosition, since
    // comparisons with it are false.
    return ok && std::isfinite(degrees) ? std::optional<double>(degrees) : std::nullopt;
}

PositionReading Unreadable(const QString& why) { return {std::nullopt, why}; }

}  // namespace

PositionReading ReadPosition(const QString& text)
{
    const QStringList parts = text.split(u',');
    // value() gives an empty string for a part that is not there, so "45.67" alone becomes
    // unreadable instead of an access past the end. The size test below also refuses a third part.
    const std::optional<double> latitude = ReadDegrees(parts.value(0));
    const std::optional<double> longitude = ReadDegrees(parts.value(1));
    if (parts.size() != 2 || !latitude || !longitude) {
        return Unreadable(
            QStringLiteral("'%1' is no position: expected LAT,LON in decimal degrees, "
                           "north and east positive (e.g. 45.67,-118.79)")
                .arg(text));
    }
    // The limits themselves are allowed: 90 and -180 pass.
    if (std::abs(*latitude) > MaxLatitude || std::abs(*longitude) > MaxLongitude) {
        return Unreadable(QStringLiteral("'%1' is off the globe: the latitude runs from -90 to 90 "
                                         "and the longitude from -180 to 180")
                              .arg(text));
    }
    return {GeoPosition{*latitude, *longitude}, QString()};
}

QString NearestStationText(const QStringList& directory, GeoPosition origin)
{
    const NearStation nearest = NearestStation(directory, origin);
    if (!nearest.line) {
        return {};
    }
    const QString& line = *nearest.line;
    // The order printed differs from the order in the directory line: field 4, the code, comes
    // first, then fields 1 to 3. The distance comes in miles and is printed in kilometres with one
    // decimal.
    return QStringList{DirectoryField(4, line).trimmed().toUpper(),
                       DirectoryField(1, line).trimmed(), DirectoryField(2, line).trimmed(),
                       CountryName(DirectoryField(3, line).trimmed()),
                       QString::number(MilesToKm(nearest.miles), 'f', 1)}
        .join(u'\t');
}

int RunNearest(const QString& position)
{
    const PositionReading reading = ReadPosition(position);
    if (!reading.position) {
        std::fprintf(stderr, "nimbrel: --nearest: %s\n", qUtf8Printable(reading.error));
        return 1;
    }
    DirectoryState directory;
    LoadBigList(directory);
    const QString text = NearestStationText(directory.StationDirectory, *reading.position);
    if (text.isEmpty()) {
        std::fputs("nimbrel: --nearest: the built-in directory has no station\n", stderr);
        return 1;
    }
    std::printf("%s\n", qUtf8Printable(text));
    return 0;
}

}  // namespace nimbrel
