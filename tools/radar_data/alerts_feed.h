#pragma once

#include <QByteArray>
#include <QDateTime>

namespace nimbrel::radar_data {

// The active alerts around a site at `now`, written as the NWS alerts service writes them: a
// GeoJSON-LD FeatureCollection with "@context", "title" and "updated" at the top, ids as URLs,
// every property the service sends, times in the issuing office's own UTC offset and Polygon
// geometries with two-decimal coordinates. A Tornado Warning and a Severe Thunderstorm Warning
// lie over the site's picture; five count for nothing there: a cancelled and an expired Tornado
// Warning, a test, one far away and one without geometry. `farAwayAlerts` more warnings far from
// every site make the answer of a day of outbreaks, about 2 KB each. Times follow `now`.
QByteArray ActiveAlertsFeed(int siteIndex, const QDateTime& now, int farAwayAlerts = 0);

// The answer of the service when no alert is in force.
QByteArray NoActiveAlertsFeed(const QDateTime& now);

}  // namespace nimbrel::radar_data
