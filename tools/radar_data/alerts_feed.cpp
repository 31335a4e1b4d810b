/*
 * Builds the JSON of a weather alerts feed around a radar site, with fixed texts and with times
 * counted from a given moment. ActiveAlertsFeed places polygons from the site's scale, lists them
 * in a table of Alert rows and passes each row with a running number to Feature, which adds the
 * ids and the properties. Collection wraps the features in the outer object for the full and the
 * empty feed alike. The same site, moment and count give the same bytes, as nothing is random or
 * read from the clock.
 */
#include "alerts_feed.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>
#include <cmath>
#include <numbers>

#include "sites/radar_site_geo.h"

namespace nimbrel::radar_data {

namespace {

constexpr const char* AlertsBase = "https://api.weather.gov/alerts/";
constexpr int SecondsPerHour = 3600;
constexpr int PolygonCorners = 7;  // real warning polygons have 4 to 21 points

// "2026-12-16T05:10:00-05:00": the office's own offset, as the service writes it, and UTC as
// "+00:00", never "Z".
QString Time(const QDateTime& utc, int minutesFromNow, int offsetHours)
{
    // With `utc` at 10:10, -10 minutes and an offset of -5 hours the text ends in
    // "T05:00:00-05:00".
    QString text = utc.addSecs(60LL * minutesFromNow)
                       .toOffsetFromUtc(offsetHours * SecondsPerHour)
                       .toString(Qt::ISODate);
    // Qt writes "Z" for an offset of zero.
    if (text.endsWith(u'Z')) {
        text.chop(1);
        text += QStringLiteral("+00:00");
    }
    return text;
}

// 40.8671 becomes 40.87; halves are rounded away from zero.
double TwoDecimals(double value) { return std::round(value * 100) / 100; }

// A closed ring of PolygonCorners points, irregular like a drawn warning, around `centre`.
QJsonArray Ring(QPointF centre, double radius)
{
    QJsonArray ring;
    // The corners go counterclockwise in steps of a seventh of a turn. Even ones lie at the full
    // radius and odd ones at 0.8 of it; as the count is odd, the last corner and the first are
    // both at the full radius.
    for (int corner = 0; corner < PolygonCorners; ++corner) {
        const double angle = 2 * std::numbers::pi * corner / PolygonCorners;
        const double reach = radius * (corner % 2 == 0 ? 1.0 : 0.8);
        ring.append(QJsonArray{TwoDecimals(centre.x() + reach * std::cos(angle)),
                               TwoDecimals(centre.y() + reach * std::sin(angle))});
    }
    // GeoJSON wants the first point repeated at the end, so the ring has eight entries.
    ring.append(ring.first());
    return ring;
}

QJsonObject Polygon(QPointF centre, double radius)
{
    return {{"type", "Polygon"}, {"coordinates", QJsonArray{Ring(centre, radius)}}};
}

// One row of the feed before it becomes JSON. The texts are plain pointers, so they must outlive
// the row, as string literals do.
struct Alert {
    const char* event;
    const char* status;
    const char* messageType;
    // Counted from `now`; a negative value means the alert has already expired.
    int expiresInMinutes;
    // A polygon object, or null for an alert without geometry.
    QJsonValue geometry;
    int officeOffsetHours;  // -4 (EDT) to -10 (HST)
    const char* office;     // "NWS Upton NY"
};

// Hashing the number gives 40 hex digits that look like a real id yet stay the same from run to
// run. Different numbers are what keeps the ids apart.
QString Urn(int number)
{
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::number(number), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("urn:oid:2.49.0.1.840.0.%1.001.1").arg(QString::fromLatin1(digest));
}

// Goes by the start of the event name alone, so a Flash Flood Warning is "Severe" as well.
QString Severity(const QString& event)
{
    return event.startsWith(QLatin1String("Tornado")) ? QStringLiteral("Extreme")
                                                      : QStringLiteral("Severe");
}

// Only the event, status, message type, office, ids and times vary; area, zones and codes are the
// same for each alert, whatever its office.
QJsonObject Properties(const Alert& alert, const QDateTime& now, const QString& urn,
                       const QString& url)
{
    const int offset = alert.officeOffsetHours;
    const QString event = QString::fromLatin1(alert.event);
    const QString office = QString::fromLatin1(alert.office);
    // An alert starts ten minutes before `now`, so even the one that expired five minutes ago
    // begins before it ends. Times use the office's offset except eventEndingTime, which is in
    // UTC.
    return {{"@id", url},
            {"@type", "wx:Alert"},
            {"id", urn},
            {"areaDesc", "Nassau, NY; Queens, NY; Kings, NY"},
            {"geocode", QJsonObject{{"SAME", QJsonArray{"036059", "036081", "036047"}},
                                    {"UGC", QJsonArray{"NYC059", "NYC081", "NYC047"}}}},
            {"affectedZones", QJsonArray{"https://api.weather.gov/zones/county/NYC059"}},
            {"references", QJsonArray{}},
            {"sent", Time(now, -10, offset)},
            {"effective", Time(now, -10, offset)},
            {"onset", Time(now, -10, offset)},
            {"expires", Time(now, alert.expiresInMinutes, offset)},
            {"ends", Time(now, alert.expiresInMinutes, offset)},
            {"status", alert.status},
            {"messageType", alert.messageType},
            {"category", "Met"},
            {"severity", Severity(event)},
            {"certainty", "Observed"},
            {"urgency", "Immediate"},
            {"event", event},
            {"sender", "w-nws.webmaster@noaa.gov"},
            {"senderName", office},
            {"headline", event + QStringLiteral(" issued by ") + office},
            {"description", QStringLiteral("At %1, a %2 was located near the radar site.\n\n"
                                           "HAZARD...Damaging winds.\n\nSOURCE...Radar indicated.")
                                .arg(Time(now, -10, offset), event.toLower())},
            {"instruction", "TAKE COVER NOW! Move to a basement or an interior room on the "
                            "lowest floor of a sturdy building."},
            {"response", "Shelter"},
            {"parameters",
             QJsonObject{{"AWIPSidentifier", QJsonArray{"TOROKX"}},
                         {"WMOidentifier", QJsonArray{"WFUS51 KOKX 161010"}},
                         {"BLOCKCHANNEL", QJsonArray{"EAS", "NWEM", "CMAS"}},
                         {"VTEC", QJsonArray{"/O.NEW.KOKX.TO.W.0001.000000T0000Z-000000T0000Z/"}},
                         {"eventEndingTime", QJsonArray{Time(now, alert.expiresInMinutes, 0)}}}}};
}

// The URL serves as the feature's id and as "@id" in its properties, while "id" there is the bare
// URN.
QJsonObject Feature(const Alert& alert, const QDateTime& now, int number)
{
    const QString urn = Urn(number);
    const QString url = QLatin1String(AlertsBase) + urn;
    return {{"id", url},
            {"type", "Feature"},
            {"geometry", alert.geometry},
            {"properties", Properties(alert, now, urn, url)}};
}

// Declares the "wx" prefix that "wx:Alert" in the properties relies on.
QJsonArray Context()
{
    return {"https://geojson.org/geojson-ld/geojson-context.jsonld",
            QJsonObject{{"@version", "1.1"},
                        {"wx", "https://api.weather.gov/ontology#"},
                        {"@vocab", "https://api.weather.gov/ontology#"}}};
}

QByteArray Collection(const QJsonArray& features, const QDateTime& now)
{
    // QJsonObject sorts its keys, so the order here does not show in the output.
    const QJsonObject collection{
        {"@context", Context()},
        {"type", "FeatureCollection"},
        {"features", features},
        {"title", "Current watches, warnings, and advisories"},
        {"updated", Time(now, 0, 0)}};
    return QJsonDocument(collection).toJson(QJsonDocument::Indented);
}

}  // namespace

QByteArray ActiveAlertsFeed(int siteIndex, const QDateTime& now, int farAwayAlerts)
{
    const ScaledPosition corner = GetScaleLonLat(siteIndex);
    const double pixel = static_cast<double>(corner.xScale);
    // The corner is the upper left one, so the site lies east and south of it. With a scale of
    // 0.01 degrees per pixel and a corner at -75, 43 the site is at -72, 40.25.
    const QPointF site(static_cast<double>(corner.longitude) + 300 * pixel,
                       static_cast<double>(corner.latitude) - 275 * pixel);
    const double radius = 20 * pixel;
    // Far from every site's picture: the middle of the Pacific.
    const QPointF pacific(-150, 10);
    // The first two rows lie beside the site, 80 pixels east and 40 north, and 130 west and 80
    // north. The cancelled, expired and test rows sit right on it, so only their type, expiry or
    // status can rule them out. The shift of 20 is in degrees, not pixels. Each row has its own
    // UTC offset, which covers -4 to -10.
    const Alert alerts[] = {
        {"Tornado Warning", "Actual", "Alert", 35,
         Polygon(site + QPointF(80 * pixel, 40 * pixel), radius), -5, "NWS Upton NY"},
        {"Severe Thunderstorm Warning", "Actual", "Update", 45,
         Polygon(site + QPointF(-130 * pixel, 80 * pixel), radius), -4, "NWS Upton NY"},
        {"Tornado Warning", "Actual", "Cancel", 35, Polygon(site, radius), -6, "NWS Norman OK"},
        {"Tornado Warning", "Actual", "Alert", -5, Polygon(site, radius), -7, "NWS Denver CO"},
        {"Tornado Warning", "Test", "Alert", 35, Polygon(site, radius), -8, "NWS Seattle WA"},
        {"Tornado Warning", "Actual", "Alert", 35, Polygon(site + QPointF(20, -20), radius), -9,
         "NWS Anchorage AK"},
        {"Flash Flood Warning", "Actual", "Alert", 35, QJsonValue::Null, -10, "NWS Honolulu HI"},
    };
    QJsonArray features;
    // Runs on through both loops, so no two alerts share an id: the table takes 1 to 7 and the
    // extra ones start at 8.
    int number = 0;
    for (const Alert& alert : alerts) {
        features.append(Feature(alert, now, ++number));
    }
    const Alert farAway{"Severe Thunderstorm Warning", "Actual", "Alert", 40,
                        Polygon(pacific, 0.2), -10, "NWS Honolulu HI"};
    // The extra alerts differ in their ids only; zero or a negative count adds none.
    for (int extra = 0; extra < farAwayAlerts; ++extra) {
        features.append(Feature(farAway, now, ++number));
    }
    return Collection(features, now);
}

// "features" is still present, as an empty array.
QByteArray NoActiveAlertsFeed(const QDateTime& now) { return Collection({}, now); }

}  // namespace nimbrel::radar_data
