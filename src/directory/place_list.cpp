#include "directory/place_list.h"

#include <algorithm>

#include "directory/directory_line.h"

namespace nimbrel {

void PlaceList::Insert(const QString& name, const QString& line)
{
    const auto before = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    const auto at = std::upper_bound(names.begin(), names.end(), name, before);
    const qsizetype index = at - names.begin();
    names.insert(index, name);
    lines.insert(index, line);
}

PlaceList CountryPlaces(const QStringList& directory, const QString& country)
{
    PlaceList places;
    for (const QString& line : directory) {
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
        if (name.isEmpty() || name.toUpper() == lastAdded.toUpper()) {
            continue;
        }
        places.Insert(name, line);
        lastAdded = name;
    }
    return places;
}

}  // namespace nimbrel
