/*
 * Looks up request parameters and converts CRS names and BBOX values to and from the types used
 * for drawing. ParseBbox and BboxText mirror each other, so a change of axis order in one must be
 * made in both.
 */
#include "wms_query.h"

#include <QStringList>
#include <array>

namespace nimbrel::map_service {

// When a name occurs twice, the first item wins.
std::optional<QString> WmsQuery::Value(const QString& name) const
{
    for (const auto& [itemName, value] : items_) {
        if (itemName.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<Crs> ParseCrs(const QString& text)
{
    if (text.compare(QStringLiteral("EPSG:4326"), Qt::CaseInsensitive) == 0) {
        return Crs::Epsg4326;
    }
    if (text.compare(QStringLiteral("CRS:84"), Qt::CaseInsensitive) == 0) {
        return Crs::Crs84;
    }
    return std::nullopt;
}

std::optional<GeoBox> ParseBbox(const QString& text, Crs crs)
{
    // split() keeps empty parts, so "1,,2,3" has four and fails at the empty number.
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    std::array<double, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[static_cast<qsizetype>(i)].trimmed().toDouble(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    // "40,-75,42,-73" in EPSG:4326 becomes west -75, south 40, east -73, north 42.
    const GeoBox box = crs == Crs::Crs84
                           ? GeoBox{numbers[0], numbers[1], numbers[2], numbers[3]}
                           : GeoBox{numbers[1], numbers[0], numbers[3], numbers[2]};
    // Written as a negation so that NaN, for which each comparison is false, is refused too.
    if (!(box.west < box.east && box.south < box.north)) {
        return std::nullopt;
    }
    return box;
}

QString BboxText(const GeoBox& box, Crs crs)
{
    const auto number = [](double value) { return QString::number(value, 'g', 15); };
    if (crs == Crs::Crs84) {
        return QStringList{number(box.west), number(box.south), number(box.east),
                           number(box.north)}
            .join(u',');
    }
    return QStringList{number(box.south), number(box.west), number(box.north), number(box.east)}
        .join(u',');
}

}  // namespace nimbrel::map_service
