#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "geo_box.h"

namespace nimbrel::map_service {

// The query of a WMS request. Parameter names are matched without regard to case, values as
// they stand (OGC WMS 1.3.0, 6.8.1).
class WmsQuery {
public:
    explicit WmsQuery(std::vector<std::pair<QString, QString>> items) : items_(std::move(items)) {}

    // The value of a parameter; nothing when it is absent.
    std::optional<QString> Value(const QString& name) const;
    // The value, or an empty text when it is absent.
    QString Text(const QString& name) const { return Value(name).value_or(QString()); }

private:
    std::vector<std::pair<QString, QString>> items_;
};

// The coordinate reference systems the offline services draw in: both are longitude and latitude
// on WGS 84 and differ in the order of the axes only.
enum class Crs { Epsg4326, Crs84 };

// "EPSG:4326" or "CRS:84" (either case); nothing for any other.
std::optional<Crs> ParseCrs(const QString& text);

// A BBOX value in the axis order of its CRS: EPSG:4326 takes latitude first
// (minLat,minLon,maxLat,maxLon), CRS:84 longitude first (minLon,minLat,maxLon,maxLat). Nothing
// unless it holds four numbers with each minimum below its maximum.
std::optional<GeoBox> ParseBbox(const QString& text, Crs crs);

// The BBOX value of a box in the axis order of a CRS: what a client sends.
QString BboxText(const GeoBox& box, Crs crs);

}  // namespace nimbrel::map_service
