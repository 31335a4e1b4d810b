#pragma once

#include <QByteArray>
#include <QDateTime>

namespace nimbrel::radar_data {

// The active alerts around a site at `now`, written as the NWS alerts service writes them (a
// GeoJSON FeatureCollection, times with their UTC offset): a Tornado Warning and a Severe
// Thunderstorm Warning (a MultiPolygon) over the site's picture, and five that count for nothing
// there: a cancelled and an expired Tornado Warning, a test, one far away and one without
// geometry. Their times follow `now`.
QByteArray ActiveAlertsFeed(int siteIndex, const QDateTime& now);

}  // namespace nimbrel::radar_data
