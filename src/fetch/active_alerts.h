#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "fetch/alert_area.h"
#include "fetch/radar_layers.h"

namespace nimbrel {

// The NWS event names of the four warning kinds.
inline constexpr const char* TornadoWarningEvent = "Tornado Warning";
inline constexpr const char* SevereThunderstormWarningEvent = "Severe Thunderstorm Warning";
inline constexpr const char* FlashFloodWarningEvent = "Flash Flood Warning";
inline constexpr const char* SpecialMarineWarningEvent = "Special Marine Warning";

// What an answer of the alerts service says: the kinds of warning in force over the area, or why
// the answer could not be read.
struct AlertsReading {
    std::optional<WarningKinds> warnings;
    QString failure;  // empty with warnings
};

// Reads a GeoJSON FeatureCollection of alerts. A feature counts when its event is one of the four
// warnings, its status "Actual", its message type "Alert" or "Update", its expiry (ISO 8601) after
// `now`, and its Polygon or MultiPolygon meets `area`; a feature without geometry never counts.
AlertsReading ReadActiveAlerts(const QByteArray& json, const GeoBox& area, const QDateTime& now);

}  // namespace nimbrel
