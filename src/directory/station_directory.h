#pragma once

#include <QString>
#include <QStringList>

#include "directory/directory_line.h"
#include "settings/settings.h"

namespace nimbrel {

// The built-in directory of stations and places: one line each, read once per run.
struct DirectoryState {
    QStringList StationDirectory;
    bool DirectoryLoaded = false;  // read, and holding at least one line
    GeoPosition PlacePosition;     // the place chosen last; the origin of FindClosest
};

inline const QString DirectoryResource = QStringLiteral(":/OUTLIST");
// The country box's name for the lines whose country is "US".
inline const QString UnitedStatesName = QStringLiteral("United States");

// Reads and unpacks the directory unless it is loaded already. A resource that cannot be read or
// unpacked leaves DirectoryLoaded false and says so once on standard error.
void LoadBigList(DirectoryState& directory, const QString& resource = DirectoryResource);

// The country box's items: "United States" first, then the countries of the stations (lines with
// a 4-character code, "US" left out) sorted and without duplicates, both regardless of case.
QStringList GetCountryNames(const QStringList& directory);

// A line's country (field 3) as the country box names it.
QString CountryName(const QString& country);

// The directory line of a station and how far it is from a position.
struct NearStation {
    const QString* line = nullptr;  // within the directory searched
    double miles = 0;
};

// The station nearest to origin; only lines with a 4-character code and a position count, and of
// equally near ones the first wins. The line is null when there is none.
NearStation NearestStation(const QStringList& directory, GeoPosition origin);

// The code of the station nearest to origin, as NearestStation finds it; empty when there is none.
QString FindClosest(const QStringList& directory, GeoPosition origin);

// A station for slot 1 by its code: name and position from the first line with that code (in
// either case); a code the directory lacks is its own name, without a position.
StationRecord StationOfCode(const QStringList& directory, const QString& code);

}  // namespace nimbrel
