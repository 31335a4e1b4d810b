/*
 * Unpacks the directory resource into text lines and answers questions from them: which countries
 * have stations, which station is nearest to a position, and what name and position belong to a
 * code. LoadBigList has to fill the list first; the searches take that list as an argument and
 * scan it from its start on each call. The country list and the nearest search skip lines whose
 * code is not of station length, while StationOfCode compares the code alone.
 */
#include "directory/station_directory.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <set>
#include <optional>

#include "platform/raw_inflate.h"
#include "util/geodesy.h"
#include "util/text_helpers.h"

namespace nimbrel {
namespace {

// Far above the few megabytes of the directory, so a damaged stream cannot fill the memory.
constexpr qsizetype MaxDirectoryBytes = 64 * 1024 * 1024;
// More than any great-circle distance on Earth, which is at most about 12,450 miles, so the first
// station with a position replaces this starting value.
constexpr double FarthestMiles = 25000;

std::optional<QByteArray> ReadPacked(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return platform::InflateRaw(file.readAll(), MaxDirectoryBytes);
}

bool HasStationCode(QStringView line)
{
    return DirectoryFieldView(4, line).size() == StationCodeLength;
}

// Country names by their case-folded spelling, looked up without making a copy of each line's.
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const
    {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

void LoadBigList(DirectoryState& directory, const QString& resource)
{
    if (directory.DirectoryLoaded) {
        return;
    }
    const std::optional<QByteArray> text = ReadPacked(resource);
    if (!text) {
        std::fprintf(stderr, "nimbrel: the station directory %s cannot be unpacked\n",
                     qUtf8Printable(resource));
        return;
    }
    directory.StationDirectory = SplitLines(QString::fromUtf8(*text));
    // When no line comes out the flag stays false, and the next call reads the resource again.
    directory.DirectoryLoaded = !directory.StationDirectory.isEmpty();
}

QStringList GetCountryNames(const QStringList& directory)
{
    std::set<QString, CaseInsensitiveLess> countries;  // the first spelling stays
    for (const QString& line : directory) {
        const QStringView country = DirectoryFieldView(3, line);
        if (HasStationCode(line) && country != u"US" && !countries.contains(country)) {
            countries.insert(country.toString());
        }
    }
    // The loop left "US" out, so its display name goes in front here, outside the sorted order of
    // the others.
    QStringList names{UnitedStatesName};
    names.append(QStringList(countries.begin(), countries.end()));
    return names;
}

QString CountryName(const QString& country)
{
    return country == u"US" ? UnitedStatesName : country;
}

NearStation NearestStation(const QStringList& directory, GeoPosition origin)
{
    NearStation best{nullptr, FarthestMiles};
    for (const QString& line : directory) {
        if (!HasStationCode(line)) {
            continue;
        }
        const std::optional<GeoPosition> position = ParseStationPosition(line);
        if (!position) {
            continue;
        }
        const double miles = GreatCircleMiles(position->latitude, position->longitude,
                                              origin.latitude, origin.longitude);
        if (miles < best.miles) {
            // This points into the caller's list, so the result holds only while that list is
            // neither changed nor destroyed.
            best = {&line, miles};
        }
    }
    return best;
}

QString FindClosest(const QStringList& directory, GeoPosition origin)
{
    const NearStation nearest = NearestStation(directory, origin);
    return nearest.line ? DirectoryField(4, *nearest.line) : QString();
}

StationRecord StationOfCode(const QStringList& directory, const QString& code)
{
    // Both values start as the upper-case code, "kjfk" as "KJFK", and stay so when no line
    // matches; a match replaces only the name and, if the line has one, the position.
    StationRecord station{code.toUpper(), code.toUpper()};
    const auto line = std::find_if(directory.begin(), directory.end(), [&code](const QString& l) {
        return DirectoryField(4, l).trimmed().compare(code, Qt::CaseInsensitive) == 0;
    });
    if (line == directory.end()) {
        return station;
    }
    station.name = DirectoryField(1, *line);
    if (const std::optional<GeoPosition> position = ParseStationPosition(*line)) {
        station.latitude = position->latitude;
        station.longitude = position->longitude;
    }
    return station;
}

}  // namespace nimbrel
