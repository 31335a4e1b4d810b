#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

#include "geo_box.h"
#include "wms_capabilities.h"

namespace nimbrel::map_service {

// One layer a map service offers, with the times it can draw (oldest first; none for a layer
// without a time dimension).
struct MapLayer {
    QString name;
    QString title;
    GeoBox box;
    bool opaque = false;
    QString styleName;
    std::vector<QDateTime> times;
};

// One WMS service: what it is called, its layers, and how it draws them. The WMS protocol around
// it (parameters, checks, errors, documents) is the same for every service (wms_answer.h).
class MapService {
public:
    virtual ~MapService() = default;

    // The service part of the capabilities, for a service asked at `serviceUrl` (without query).
    virtual CapabilitiesService Describe(const QString& serviceUrl) const = 0;
    virtual std::vector<MapLayer> Layers() const = 0;
    // Whether `requested`, a LAYERS or LAYER value, names `layer`.
    virtual bool Names(const QString& requested, const MapLayer& layer) const
    {
        return requested == layer.name;
    }
    // The address of a layer's legend, as its capabilities give it.
    virtual QString LegendUrl(const QString& serviceUrl, const MapLayer& layer) const = 0;
    // The layer over `box` at `size` at `time` (invalid for a layer without times), with
    // transparency where it shows nothing.
    virtual QImage Draw(const MapLayer& layer, const GeoBox& box, QSize size,
                        const QDateTime& time) const = 0;
    virtual QImage Legend(const MapLayer& layer) const = 0;
};

}  // namespace nimbrel::map_service
