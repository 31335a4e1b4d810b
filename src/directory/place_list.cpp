/*
 * Builds the sorted place lists for a country or a region by filtering the directory's lines and
 * inserting each match where it belongs.
 */
#include "directory/place_list.h"

#include <algorithm>

#include "directory/directory_line.h"

namespace nimbrel {

namespace {

// The directory's own words for what tells a line apart from others of its name in its list.
constexpr int QualifierField = 8;

// Display text only: sorting goes by the bare name, so a qualifier cannot move an entry.
QString ShownName(const QString& name, const QString& line)
{
    const QString qualifier = DirectoryField(QualifierField, line).trimmed();
    return qualifier.isEmpty() ? name : name + QStringLiteral(" (") + qualifier + u')';
}

}  // namespace

void PlaceList::Insert(const QString& name, const QString& line)
{
    const auto before = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    const auto at = std::upper_bound(order_.begin(), order_.end(), name, before);
    // Taken as a number because the insertion on the next line invalidates `at`, and the same
    // index serves all three lists.
    const qsizetype index = at - order_.begin();
    order_.insert(index, name);
    names.insert(index, ShownName(name, line));
    lines.insert(index, line);
}

PlaceList CountryPlaces(const QStringList& directory, const QString& country)
{
    PlaceList places;
    for (const QString& line : directory) {
        // Only the line's side is upper-cased, so `country` must come in upper case to match.
        if (DirectoryField(3, line).toUpper() == country) {
            places.Insert(DirectoryField(1, line), line);
        }
    }
    return places;
}

PlaceList RegionPlaces(const QStringList& directory, const QString& regionCode)
{
    PlaceList places;
    if (regionCode.isEmpty()) {
        return places;
    }
    QString lastAdded;
    for (const QString& line : directory) {
        if (DirectoryField(2, line).trimmed().toUpper() != regionCode) {
            continue;
        }
        const QString name = DirectoryField(1, line).trimmed();
        // Compares with the last added name only: Salem, SALEM gives one entry, but Salem, Troy,
        // Salem gives two for Salem.
        if (name.isEmpty() || name.toUpper() == lastAdded.toUpper()) {
            continue;
        }
        places.Insert(name, line);
        lastAdded = name;
    }
    return places;
}

}  // namespace nimbrel
