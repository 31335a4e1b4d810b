/*
 * Turns the alerts service's JSON into the warnings in force over an area. ReadActiveAlerts checks
 * the document's outer shape, then passes each feature through three filters: event name, status
 * and expiry, and geometry. A feature that fails one is skipped without failing the answer, while
 * a broken outer shape makes the whole answer unreadable. Survivors set their kind's flag, extend
 * its latest expiry and add their polygons to the areas.
 */
#include "fetch/alerts/active_alerts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <optional>

namespace nimbrel {

namespace {

// Ties an event name to the member pointers through which its flag and expiry are written.
struct EventKind {
    const char* event;
    WarningKindFields fields;
};

// Paired with WarningKindTable by index, so reordering that table would make an event set another
// kind's fields.
constexpr std::array<EventKind, 4> EventKinds{{
    {TornadoWarningEvent, WarningKindTable[0]},
    {SevereThunderstormWarningEvent, WarningKindTable[1]},
    {SpecialMarineWarningEvent, WarningKindTable[2]},
    {FlashFloodWarningEvent, WarningKindTable[3]},
}};

// The match is exact and case-sensitive. The pointer leads into the constant table, so it stays
// valid; null means an event that is not counted.
const WarningKindFields* KindOf(const QString& event)
{
    for (const EventKind& entry : EventKinds) {
        if (event == QLatin1String(entry.event)) {
            return &entry.fields;
        }
    }
    return nullptr;
}

// A GeoJSON ring: positions of at least a longitude and a latitude; others are passed over.
// Nothing when a position lies off the globe: the whole geometry is then unreadable.
std::optional<GeoRing> RingOf(const QJsonArray& positions)
{
    GeoRing ring;
    for (const QJsonValue& position : positions) {
        // Longitude comes first, so it becomes x and latitude y; further values such as an
        // altitude are ignored. Something that is no array reads as an empty one and is passed
        // over.
        const QJsonArray pair = position.toArray();
        if (pair.size() >= 2 && pair[0].isDouble() && pair[1].isDouble()) {
            const QPointF point(pair[0].toDouble(), pair[1].toDouble());
            if (!IsOnTheGlobe(point)) {
                return std::nullopt;
            }
            ring.push_back(point);
        }
    }
    return ring;
}

// One unreadable ring discards the polygon, rather than leaving it with a boundary or hole
// missing.
std::optional<GeoPolygon> PolygonOf(const QJsonArray& rings)
{
    GeoPolygon polygon;
    for (const QJsonValue& ring : rings) {
        std::optional<GeoRing> read = RingOf(ring.toArray());
        if (!read) {
            return std::nullopt;
        }
        polygon.push_back(std::move(*read));
    }
    return polygon;
}

// The coordinates of each polygon of a Polygon or MultiPolygon, and of those in a
// GeometryCollection (one level deep: a collection in a collection is passed over).
QJsonArray PolygonCoordinates(const QJsonValue& geometry, bool inCollection = false)
{
    const QJsonObject object = geometry.toObject();
    const QString type = object.value(QLatin1String("type")).toString();
    const QJsonArray coordinates = object.value(QLatin1String("coordinates")).toArray();
    if (type == QLatin1String("Polygon")) {
        return QJsonArray{coordinates};
    }
    if (type == QLatin1String("MultiPolygon")) {
        // Already a list of polygons, the form the callers loop over.
        return coordinates;
    }
    QJsonArray polygons;
    if (type == QLatin1String("GeometryCollection") && !inCollection) {
        for (const QJsonValue& member : object.value(QLatin1String("geometries")).toArray()) {
            for (const QJsonValue& polygon : PolygonCoordinates(member, true)) {
                polygons.append(polygon);
            }
        }
    }
    return polygons;
}

// The polygons of a geometry; none for other geometries, for null and for a geometry with a
// position off the globe.
std::vector<GeoPolygon> PolygonsOf(const QJsonValue& geometry)
{
    std::vector<GeoPolygon> read;
    for (const QJsonValue& polygon : PolygonCoordinates(geometry)) {
        std::optional<GeoPolygon> one = PolygonOf(polygon.toArray());
        if (!one) {
            // Polygons read so far are dropped as well, so the feature meets no area and is
            // skipped.
            return {};
        }
        read.push_back(std::move(*one));
    }
    return read;
}

// The alert's expiry when it is in force; nothing otherwise.
std::optional<QDateTime> InForceUntil(const QJsonObject& properties, const QDateTime& now)
{
    const QString messageType = properties.value(QLatin1String("messageType")).toString();
    const QDateTime expires =
        QDateTime::fromString(properties.value(QLatin1String("expires")).toString(), Qt::ISODate);
    // A missing field reads as an empty string and fails its test. The expiry must be strictly
    // later: an alert expiring exactly at `now` is out.
    const bool inForce =
        properties.value(QLatin1String("status")).toString() == QLatin1String("Actual") &&
        (messageType == QLatin1String("Alert") || messageType == QLatin1String("Update")) &&
        expires.isValid() && expires > now;
    return inForce ? std::optional<QDateTime>(expires.toUTC()) : std::nullopt;
}

// One polygon meeting the box is enough; an empty list gives false, which is how features without
// usable geometry drop out.
bool MeetsArea(const std::vector<GeoPolygon>& polygons, const GeoBox& area)
{
    return std::any_of(polygons.begin(), polygons.end(),
                       [&area](const GeoPolygon& polygon) { return PolygonMeetsBox(polygon, area); });
}

AlertsOutcome Unreadable(const QString& why)
{
    return {std::nullopt,
            QStringLiteral("the answer is not a GeoJSON FeatureCollection (%1)").arg(why)};
}

}  // namespace

AlertsOutcome ReadActiveAlerts(const QByteArray& json, const GeoBox& area, const QDateTime& now)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        return Unreadable(error.errorString());
    }
    const QJsonObject collection = document.object();
    // A document whose root is an array gives an empty object here, so it is refused too. An empty
    // `features` array passes: it means no warnings, not a failure.
    if (collection.value(QLatin1String("type")).toString() != QLatin1String("FeatureCollection") ||
        !collection.value(QLatin1String("features")).isArray()) {
        return Unreadable(QStringLiteral("no features"));
    }
    WarningKinds warnings;
    WarningExpiries expiries;
    std::vector<WarningArea> areas;
    for (const QJsonValue& feature : collection.value(QLatin1String("features")).toArray()) {
        const QJsonObject properties =
            feature.toObject().value(QLatin1String("properties")).toObject();
        const WarningKindFields* kind = KindOf(properties.value(QLatin1String("event")).toString());
        if (kind == nullptr) {
            continue;
        }
        const std::optional<QDateTime> expires = InForceUntil(properties, now);
        if (!expires) {
            continue;
        }
        std::vector<GeoPolygon> polygons =
            PolygonsOf(feature.toObject().value(QLatin1String("geometry")));
        if (!MeetsArea(polygons, area)) {
            continue;
        }
        warnings.*(kind->kind) = true;
        QDateTime& latest = expiries.*(kind->expires);
        // The first alert of a kind finds no valid time and sets it; later ones only extend it.
        // Expiries of 18:00 and then 17:30 leave 18:00.
        if (!latest.isValid() || *expires > latest) {
            latest = *expires;
        }
        // Keeps this alert's own expiry, not the kind's latest, and all its polygons, including
        // those outside the area. They are moved, so this must follow the MeetsArea test.
        areas.push_back({kind->kind, *expires, std::move(polygons)});
    }
    return {warnings, QString(), expiries, std::move(areas)};
}

}  // namespace nimbrel
