#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "geo_box.h"

namespace nimbrel::map_service {

// A layer's time dimension as WMS 1.3.0 (Annex C) writes it: the default and the values.
struct TimeDimension {
    QString defaultValue;
    QString values;  // comma-separated instants, oldest first
};

// One named layer of a capabilities document.
struct CapabilitiesLayer {
    QString name;
    QString title;
    QString abstract;
    GeoBox box;
    bool opaque = false;
    std::optional<TimeDimension> time;
    QString styleName;
    QString styleTitle;
    QSize legendSize;
    QString legendUrl;
};

// What a capabilities document says of the service as a whole.
struct CapabilitiesService {
    QString title;
    QString abstract;
    QString onlineResource;  // the address every operation is asked at, ending in "?" or "&"
    QString schemaUrl;       // of capabilities_1_3_0.xsd
    QStringList capabilitiesFormats;
    QStringList mapFormats;
    QStringList legendFormats;
    QStringList exceptionFormats;
    QString rootLayerTitle;
    QString fees;
    QString accessConstraints;
};

// The WMS_Capabilities document of WMS 1.3.0 (namespace http://www.opengis.net/wms): the service,
// the operations GetCapabilities, GetMap and GetLegendGraphic, and the layers under one root
// layer; each layer in EPSG:4326 and CRS:84 with a bounding box for both (EPSG:4326 latitude
// first, as 1.3.0 orders its axes).
QByteArray CapabilitiesDocument(const CapabilitiesService& service,
                                const std::vector<CapabilitiesLayer>& layers);

}  // namespace nimbrel::map_service
