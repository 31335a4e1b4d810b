#pragma once

#include <QString>
#include <QStringList>

namespace nimbrel {

// The location page's place list: entries kept in alphabetical order of their names (regardless
// of case), and beside each, index for index, the directory line it came from (PlaceLines).
struct PlaceList {
    QStringList names;  // as the list shows them
    QStringList lines;

    // Puts the name where the order wants it, after the names equal to it. A line that says what
    // tells it apart from others of its name (field 8) shows that in brackets after the name.
    void Insert(const QString& name, const QString& line);

private:
    QStringList order_;  // the names alone, which the order goes by
};

// Every line whose country (field 3, upper-cased) is `country`, duplicates included, each under
// its name as written.
PlaceList CountryPlaces(const QStringList& directory, const QString& country);

// Every line whose region (field 2, trimmed and upper-cased) is `regionCode`, under its trimmed
// name; a name equal (regardless of case) to the one listed just before it among these lines is
// left out, and so is an empty one. An empty code lists nothing.
PlaceList RegionPlaces(const QStringList& directory, const QString& regionCode);

}  // namespace nimbrel
