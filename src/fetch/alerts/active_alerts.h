#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "fetch/alerts/alert_area.h"
#include "fetch/warning_kinds.h"

namespace nimbrel {

// The NWS event names of the four warning kinds.
inline constexpr const char* TornadoWarningEvent = "Tornado Warning";
inline constexpr const char* SevereThunderstormWarningEvent = "Severe Thunderstorm Warning";
inline constexpr const char* FlashFloodWarningEvent = "Flash Flood Warning";
inline constexpr const char* SpecialMarineWarningEvent = "Special Marine Warning";

// Until when the warnings of each kind are in force: the latest expiry among them. An invalid
// time for a kind not found.
struct WarningExpiries {
    QDateTime Tornado = {};
    QDateTime SevereThunderstorm = {};
    QDateTime Marine = {};
    QDateTime FlashFlood = {};
};

// A kind's flag and its expiry, for going through the four kinds.
struct WarningKindFields {
    bool WarningKinds::*kind;
    QDateTime WarningExpiries::*expires;
};
inline constexpr std::array<WarningKindFields, 4> WarningKindTable{{
    {&WarningKinds::Tornado, &WarningExpiries::Tornado},
    {&WarningKinds::SevereThunderstorm, &WarningExpiries::SevereThunderstorm},
    {&WarningKinds::Marine, &WarningExpiries::Marine},
    {&WarningKinds::FlashFlood, &WarningExpiries::FlashFlood},
}};

// Where one warning in force lies: its kind, its expiry and its polygons.
struct WarningArea {
    bool WarningKinds::*kind = nullptr;
    QDateTime expires;
    std::vector<GeoPolygon> polygons;
};

// What the alerts service says: the kinds of warning in force over the area, until when and where
// they lie, or why there was no answer or it could not be read.
struct AlertsOutcome {
    std::optional<WarningKinds> warnings;
    QString failure;  // "alerts from URL: timed out"; empty with warnings
    WarningExpiries expiries = {};
    std::vector<WarningArea> areas = {};  // each warning counted, where it lies
};

// Reads a GeoJSON FeatureCollection of alerts. A feature counts when its event is one of the four
// warnings, its status "Actual", its message type "Alert" or "Update", its expiry (ISO 8601) after
// `now`, and its Polygon, MultiPolygon or GeometryCollection of them meets `area`; a feature
// without geometry never counts.
AlertsOutcome ReadActiveAlerts(const QByteArray& json, const GeoBox& area, const QDateTime& now);

}  // namespace nimbrel
