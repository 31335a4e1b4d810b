#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

#include "sites/radar_site_geo.h"

namespace nimbrel {

// The two ways WMS 1.3.0 names longitude and latitude: EPSG:4326 takes latitude first in BBOX
// (its axis order in the EPSG register); CRS:84 takes longitude first.
enum class WmsAxisOrder { LatitudeFirst, LongitudeFirst };

// "EPSG:4326" or "CRS:84"
QString WmsCrsName(WmsAxisOrder order);

// The BBOX value of a box in that order: "south,west,north,east" or "west,south,east,north".
QString WmsBbox(const GeoBox& box, WmsAxisOrder order);

// `service=WMS&request=GetCapabilities` of a WMS endpoint (".../ows").
QString WmsCapabilitiesUrl(const QString& serviceUrl);

// One picture of a layer at a time, over a box, as a PNG, transparent unless said otherwise.
struct WmsMapRequest {
    QString layer;
    GeoBox box;
    QSize size;
    QDateTime time;  // none: the layer's default time
    WmsAxisOrder order = WmsAxisOrder::LatitudeFirst;
    bool transparent = true;
};
QString WmsGetMapUrl(const QString& serviceUrl, const WmsMapRequest& request);

// The legend of a layer as a PNG (GeoServer's GetLegendGraphic).
QString WmsLegendUrl(const QString& serviceUrl, const QString& layer);

// The time as a WMS TIME value: "2024-05-01T12:05:00.000Z".
QString WmsTimeText(const QDateTime& time);

// A PNG picture of a map service, or why it is none: a ServiceExceptionReport's text, or not a
// PNG, or a picture over the picture limits (refused on its header, before it is decoded).
struct WmsPicture {
    std::optional<QImage> picture;  // ARGB32 premultiplied
    QString failure;
    bool serviceException = false;
};
WmsPicture ReadWmsPicture(const QByteArray& body);

}  // namespace nimbrel
