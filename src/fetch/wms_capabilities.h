#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace nimbrel {

// A document of a web map service (OGC WMS 1.3.0) is read only this far: a hostile server's
// answer cannot make the reader hold more.
inline constexpr int WmsMaxLayers = 2000;
inline constexpr int WmsMaxTimesPerLayer = 5000;

// One named layer of a WMS_Capabilities document.
struct WmsLayer {
    QString name;
    QString title;
    std::vector<QDateTime> times;  // UTC, oldest first, no repeats: the values of its time dimension
    QString legendUrl;             // its first style's LegendURL; empty without one
};

struct WmsCapabilities {
    std::vector<WmsLayer> layers;

    // The layer of that name; its name may carry a workspace ("kokx:kokx_sr_bref").
    const WmsLayer* Layer(const QString& name) const;
};

// What a capabilities answer says: the layers, or why it could not be read.
struct WmsCapabilitiesReading {
    std::optional<WmsCapabilities> capabilities;
    QString failure;
    bool serviceException = false;  // the service answered, with an error document
};

// Reads a WMS_Capabilities document (1.3.0; the 1.1.1 Extent of a time dimension is read too).
// A layer inherits the time dimension of the layer around it, as WMS 1.3.0 (7.2.4.8) has it.
WmsCapabilitiesReading ReadWmsCapabilities(const QByteArray& xml);

// The instants of a WMS time extent (WMS 1.3.0 Annex C): a comma-separated list whose items are
// single ISO 8601 instants or start/end/period intervals. An interval stands for start,
// start + period, ... up to end; without a period (a continuous interval) for its two ends. Only
// the newest `limit` instants of each interval are kept; items that cannot be read are left out.
// UTC, oldest first, no repeats.
std::vector<QDateTime> ReadWmsTimeExtent(const QString& extent, int limit = WmsMaxTimesPerLayer);

// The text of a ServiceExceptionReport, which GeoServer sends with HTTP 200 instead of a picture
// or a document; nothing for any other answer.
std::optional<QString> WmsServiceException(const QByteArray& body);

}  // namespace nimbrel
