#include "alerts_feed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointF>

#include "fetch/radar_site_geo.h"

namespace nimbrel::radar_data {

namespace {

constexpr int EasternOffset = -5 * 3600;

QString Time(const QDateTime& utc, int minutesFromNow)
{
    return utc.addSecs(60LL * minutesFromNow).toOffsetFromUtc(EasternOffset).toString(Qt::ISODate);
}

// A closed ring: a box `size` degrees wide and high with its lower-left corner at `at`.
QJsonArray Box(QPointF at, double size)
{
    QJsonArray ring;
    for (const QPointF corner :
         {at, at + QPointF(size, 0), at + QPointF(size, size), at + QPointF(0, size), at}) {
        ring.append(QJsonArray{corner.x(), corner.y()});
    }
    return ring;
}

QJsonObject Polygon(QPointF at, double size)
{
    return {{"type", "Polygon"}, {"coordinates", QJsonArray{Box(at, size)}}};
}

struct Alert {
    const char* event;
    const char* status;
    const char* messageType;
    int expiresInMinutes;
    QJsonValue geometry;
};

QJsonObject Feature(const Alert& alert, const QDateTime& now, int number)
{
    const QString id = QStringLiteral("urn:oid:2.49.0.1.840.0.offline.%1").arg(number);
    return {{"id", id},
            {"type", "Feature"},
            {"geometry", alert.geometry},
            {"properties", QJsonObject{{"id", id},
                                       {"sent", Time(now, -10)},
                                       {"effective", Time(now, -10)},
                                       {"expires", Time(now, alert.expiresInMinutes)},
                                       {"status", alert.status},
                                       {"messageType", alert.messageType},
                                       {"event", alert.event},
                                       {"senderName", "NWS Offline Weather Server"}}}};
}

}  // namespace

QByteArray ActiveAlertsFeed(int siteIndex, const QDateTime& now)
{
    const ScaledPosition corner = GetScaleLonLat(siteIndex);
    const double pixel = static_cast<double>(corner.xScale);
    const QPointF site(static_cast<double>(corner.longitude) + 300 * pixel,
                       static_cast<double>(corner.latitude) - 275 * pixel);
    const double size = 40 * pixel;
    const QJsonObject severe{
        {"type", "MultiPolygon"},
        {"coordinates", QJsonArray{QJsonArray{Box(site + QPointF(-150 * pixel, 60 * pixel), size)},
                                   QJsonArray{Box(site + QPointF(-20, 20), size)}}}};
    const Alert alerts[] = {
        {"Tornado Warning", "Actual", "Alert", 35,
         Polygon(site + QPointF(60 * pixel, 20 * pixel), size)},
        {"Severe Thunderstorm Warning", "Actual", "Update", 45, severe},
        {"Tornado Warning", "Actual", "Cancel", 35, Polygon(site, size)},
        {"Tornado Warning", "Actual", "Alert", -5, Polygon(site, size)},
        {"Tornado Warning", "Test", "Alert", 35, Polygon(site, size)},
        {"Tornado Warning", "Actual", "Alert", 35, Polygon(site + QPointF(20, -20), size)},
        {"Flash Flood Warning", "Actual", "Alert", 35, QJsonValue::Null},
    };
    QJsonArray features;
    int number = 0;
    for (const Alert& alert : alerts) {
        features.append(Feature(alert, now, ++number));
    }
    const QJsonObject collection{{"type", "FeatureCollection"},
                                 {"title", "Current watches, warnings, and advisories"},
                                 {"features", features}};
    return QJsonDocument(collection).toJson(QJsonDocument::Indented);
}

}  // namespace nimbrel::radar_data
