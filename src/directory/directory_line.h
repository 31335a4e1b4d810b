#pragma once

#include <QString>
#include <optional>

namespace nimbrel {

// Latitude and longitude in decimal degrees, north and east positive.
struct GeoPosition {
    double latitude = 0;
    double longitude = 0;
};

// The fields of one station-directory line the settings use.
struct DirectoryLine {
    QString name;     // field 1
    QString region;   // field 2 trimmed and upper-cased: the state or province code
    QString country;  // field 3; "US" for the United States
    QString code;     // field 4 trimmed and upper-cased; empty for a place without a station
    std::optional<GeoPosition> position;        // fields 5 and 6, when both parse
    std::optional<double> elevationMetres;      // field 7 in the system's number format
};

// Field n (from 1) of a directory line; a line longer than the field reader takes has no fields.
QString DirectoryField(int n, const QString& line);
QStringView DirectoryFieldView(int n, QStringView line);

// Signed degrees of a coordinate text such as 40-46-39N or 073-58W; nothing when it is invalid
// or holds no digit at all.
std::optional<double> ParseCoordinate(QStringView text);

// The position of a directory line, when both its latitude and its longitude parse.
std::optional<GeoPosition> ParseStationPosition(QStringView line);

// Every field of a directory line; nothing for a line longer than the field reader takes.
std::optional<DirectoryLine> ParseDirectoryLine(const QString& line);

}  // namespace nimbrel
