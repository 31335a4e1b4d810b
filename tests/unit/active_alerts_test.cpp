/*
 * Feeds ReadActiveAlerts with GeoJSON built in memory and checks which warning kinds it reports,
 * until when they last, and when it calls the answer a failure. The helpers build up in layers:
 * rings make polygons, polygons become the geometry of an Alert, and Collection turns a list of
 * alerts into the bytes a server would send. Area and Now are fixed, so no result depends on the
 * clock or the network.
 */
#include "fetch/alerts/active_alerts.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace nimbrel {
namespace {

const QDateTime Now(QDate(2025, 1, 21), QTime(12, 0), Qt::UTC);
// Longitude -75 to -72 and latitude 39 to 42.
const GeoBox Area{-75, 39, -72, 42};

// Five positions, longitude first: GeoJSON wants a ring closed, so the south-west corner comes
// both first and last.
QJsonArray Ring(double west, double south, double east, double north)
{
    QJsonArray ring;
    for (const auto& [x, y] :
         {std::pair{west, south}, {east, south}, {east, north}, {west, north}, {west, south}}) {
        ring.append(QJsonArray{x, y});
    }
    return ring;
}

// The first ring is the outline; further rings cut holes in it.
QJsonValue Polygon(QJsonArray rings)
{
    return QJsonObject{{"type", "Polygon"}, {"coordinates", rings}};
}

// Near lies wholly inside Area. Far ends at longitude -99 and latitude 31, well to the west and
// south of it.
const QJsonValue Near = Polygon({Ring(-74, 40, -73.5, 40.5)});
const QJsonValue Far = Polygon({Ring(-100, 30, -99, 31)});

// The defaults describe an alert that counts: a tornado warning inside Area, 45 minutes before its
// expiry. A case therefore names only the fields it changes, and has to name them in the order
// declared here.
struct Alert {
    const char* event = TornadoWarningEvent;
    const char* status = "Actual";
    const char* messageType = "Alert";
    const char* expires = "2025-01-21T12:45:00+00:00";
    QJsonValue geometry = Near;
};

QByteArray Collection(const std::vector<Alert>& alerts)
{
    QJsonArray features;
    for (const Alert& alert : alerts) {
        QJsonObject properties{
            {"event", alert.event}, {"status", alert.status}, {"messageType", alert.messageType}};
        // A null expiry leaves the property out altogether instead of writing a JSON null.
        if (alert.expires != nullptr) {
            properties.insert("expires", alert.expires);
        }
        features.append(QJsonObject{
            {"type", "Feature"}, {"geometry", alert.geometry}, {"properties", properties}});
    }
    return QJsonDocument(QJsonObject{{"type", "FeatureCollection"}, {"features", features}})
        .toJson();
}

// The kinds found, as letters: T tornado, S severe thunderstorm, F flash flood, M marine.
std::string Letters(const WarningKinds& kinds)
{
    // The order of the letters is fixed, so a case expects "TS" whichever alert comes first.
    return std::string(kinds.Tornado ? "T" : "") + (kinds.SevereThunderstorm ? "S" : "") +
           (kinds.FlashFlood ? "F" : "") + (kinds.Marine ? "M" : "");
}

struct FilterCase {
    const char* name;
    std::vector<Alert> alerts;
    // Letters as written by Letters; empty when no alert may count.
    const char* found;
};

void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

class ReadActiveAlertsTest : public testing::TestWithParam<FilterCase> {};

TEST_P(ReadActiveAlertsTest, CountsActualWarningsInForceOverTheArea)
{
    const AlertsOutcome reading = ReadActiveAlerts(Collection(GetParam().alerts), Area, Now);
    // Finding no warnings is still a successful reading: the optional holds a value with no kind
    // set, and the failure text stays empty.
    ASSERT_TRUE(reading.warnings) << reading.failure.toStdString();
    EXPECT_EQ(Letters(*reading.warnings), GetParam().found);
    EXPECT_TRUE(reading.failure.isEmpty());
}

// The far part comes first, so a reader that looked only at the first polygon would miss the near
// one.
const QJsonValue MultiPolygonNear{QJsonObject{
    {"type", "MultiPolygon"},
    {"coordinates",
     QJsonArray{QJsonArray{Ring(-100, 30, -99, 31)}, QJsonArray{Ring(-74, 40, -73.5, 40.5)}}}}};
// Reaches beyond Area on all sides, so none of its corners lies inside and no edges cross. Looking
// only for corners within Area would miss it.
const QJsonValue AroundTheArea = Polygon({Ring(-80, 35, -70, 45)});
// The outline surrounds Area, but so does the hole from -80 to -70 and 35 to 45, so no part of the
// warning touches Area.
const QJsonValue AreaInAHole = Polygon({Ring(-90, 30, -60, 50), Ring(-80, 35, -70, 45)});
// Positions off the globe, whose arithmetic loses every digit that places them.
const QJsonValue Huge = Polygon({Ring(-1e308, -1e308, 1e308, 1e308)});
// A double near 1e20 cannot hold the added 1, so the west and east sides fall on the same value.
const QJsonValue FarOutside = Polygon({Ring(1e20, 40, 1e20 + 1, 41)});
// The latitude of 95 is impossible. The other points lie in Area, yet the expected result is that
// the polygon does not count.
const QJsonValue NearWithOnePointOff = Polygon(
    {QJsonArray{QJsonArray{-74, 40}, QJsonArray{-73.5, 40}, QJsonArray{-73.5, 95},
                QJsonArray{-74, 40}}});

QJsonValue GeometryCollection(QJsonArray geometries)
{
    return QJsonObject{{"type", "GeometryCollection"}, {"geometries", geometries}};
}

// The expiry cases sit close around Now, 12:00 UTC. An alert expiring at exactly 12:00 no longer
// counts; 07:30-05:00 is 12:30 UTC and counts, while 06:30-05:00 is 11:30 UTC and does not.
// Collections are followed one level deep, so a polygon in a nested one is not found. The tests
// are named by index because GoogleTest allows no spaces in names; PrintTo supplies the readable
// one.
INSTANTIATE_TEST_SUITE_P(
    Filter, ReadActiveAlertsTest,
    testing::Values(
        FilterCase{"tornado warning", {Alert{}}, "T"},
        FilterCase{"updated severe thunderstorm warning",
                   {Alert{.event = SevereThunderstormWarningEvent, .messageType = "Update"}},
                   "S"},
        FilterCase{"flash flood warning", {Alert{.event = FlashFloodWarningEvent}}, "F"},
        FilterCase{"special marine warning", {Alert{.event = SpecialMarineWarningEvent}}, "M"},
        FilterCase{"two kinds", {Alert{}, Alert{.event = SevereThunderstormWarningEvent}}, "TS"},
        FilterCase{"cancelled", {Alert{.messageType = "Cancel"}}, ""},
        FilterCase{"expired", {Alert{.expires = "2025-01-21T11:59:00Z"}}, ""},
        FilterCase{"expiring now", {Alert{.expires = "2025-01-21T12:00:00Z"}}, ""},
        FilterCase{"expiring later, written in local time",
                   {Alert{.expires = "2025-01-21T07:30:00-05:00"}},
                   "T"},
        FilterCase{
            "expired, written in local time", {Alert{.expires = "2025-01-21T06:30:00-05:00"}}, ""},
        FilterCase{"no expiry", {Alert{.expires = nullptr}}, ""},
        FilterCase{"test", {Alert{.status = "Test"}}, ""},
        FilterCase{"exercise", {Alert{.status = "Exercise"}}, ""},
        FilterCase{"far off", {Alert{.geometry = Far}}, ""},
        FilterCase{"no geometry", {Alert{.geometry = QJsonValue::Null}}, ""},
        FilterCase{"a point",
                   {Alert{.geometry = QJsonObject{{"type", "Point"},
                                                  {"coordinates", QJsonArray{-73.7, 40.2}}}}},
                   ""},
        FilterCase{"multipolygon with a part near", {Alert{.geometry = MultiPolygonNear}}, "T"},
        FilterCase{"polygon around the whole area", {Alert{.geometry = AroundTheArea}}, "T"},
        FilterCase{"area within a hole", {Alert{.geometry = AreaInAHole}}, ""},
        FilterCase{"coordinates of 1e308", {Alert{.geometry = Huge}}, ""},
        FilterCase{"coordinates of 1e20", {Alert{.geometry = FarOutside}}, ""},
        FilterCase{"one latitude past the pole", {Alert{.geometry = NearWithOnePointOff}}, ""},
        FilterCase{"geometry collection with a polygon near",
                   {Alert{.geometry = GeometryCollection({Far, Near})}},
                   "T"},
        FilterCase{"geometry collection far off", {Alert{.geometry = GeometryCollection({Far})}},
                   ""},
        FilterCase{"collection in a collection",
                   {Alert{.geometry = GeometryCollection({GeometryCollection({Near})})}},
                   ""},
        FilterCase{"another event", {Alert{.event = "Tornado Watch"}}, ""},
        FilterCase{"no alerts", {}, ""}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::to_string(info.index); });

// The tornado warnings over Area end at 12:30 and 13:15, so 13:15 is expected; the one lasting
// until 14:00 is far off and must not extend it. The flash flood expiry 08:10-05:00 is 13:10 UTC.
// A kind without alerts keeps an invalid time.
TEST(ReadActiveAlerts, EachKindLastsUntilTheLatestExpiryAmongItsAlertsOverTheArea)
{
    const AlertsOutcome reading = ReadActiveAlerts(
        Collection({Alert{.expires = "2025-01-21T12:30:00Z"},
                    Alert{.expires = "2025-01-21T13:15:00Z"},
                    Alert{.expires = "2025-01-21T14:00:00Z", .geometry = Far},
                    Alert{.event = FlashFloodWarningEvent, .expires = "2025-01-21T08:10:00-05:00"}}),
        Area, Now);
    ASSERT_TRUE(reading.warnings);
    EXPECT_EQ(reading.expiries.Tornado, QDateTime(QDate(2025, 1, 21), QTime(13, 15), Qt::UTC));
    EXPECT_EQ(reading.expiries.FlashFlood, QDateTime(QDate(2025, 1, 21), QTime(13, 10), Qt::UTC));
    EXPECT_FALSE(reading.expiries.SevereThunderstorm.isValid());
}

TEST(ReadActiveAlerts, AnAnswerThatIsNoFeatureCollectionIsAFailure)
{
    // In turn: no JSON at all, an object of another type, a collection without its features, and
    // an array at the top level.
    for (const char* answer : {"<html>Service Unavailable</html>", "{\"type\": \"Feature\"}",
                               "{\"type\": \"FeatureCollection\"}", "[]"}) {
        const AlertsOutcome reading = ReadActiveAlerts(answer, Area, Now);
        // An unset optional sets a failure apart from an answer that holds no warnings.
        EXPECT_FALSE(reading.warnings) << answer;
        EXPECT_TRUE(reading.failure.contains(QStringLiteral("not a GeoJSON FeatureCollection")))
            << reading.failure.toStdString();
    }
}

}  // namespace
}  // namespace nimbrel
