#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "geo_box.h"
#include "radar_server.h"

namespace nimbrel::map_service {

// The offline stand-in of the NWS radar map service, GeoServer at
// https://opengeo.ncep.noaa.gov/geoserver: one virtual service a radar site at
// /geoserver/{site}/ows ({site} the lower-case ICAO identifier, "kokx"), speaking WMS 1.3.0.
struct RadarMapOptions {
    // The clock the volume scans follow.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
    // The layer kinds ("sr_bref", "bdsa", ...) a site offers, by site; a site not listed offers
    // all of RadarLayerKinds.
    std::map<QString, QStringList> siteLayers;
    // Sites the server has no workspace for.
    std::set<QString> absentSites;
};

inline constexpr int VolumeScanMinutes = 5;
inline constexpr int VolumeScanHoursKept = 2;

// The volume scans on offer at `now`, oldest first: every five minutes on the clock for the last
// two hours, the newest the last five-minute mark at or before `now`.
std::vector<QDateTime> VolumeScanTimes(const QDateTime& now);

// The area of a site's 600 x 550 pictures (short range) by the site's georeference: the corner
// of the georeference is the centre of the upper-left pixel. Long range is the box twice as wide
// and high around the same centre.
GeoBox SitePictureBox(int siteIndex);

// The answer to a request under /geoserver/: a site's WMS, or 404 for a site without a
// workspace.
radar_data::RoutedAnswer AnswerRadarMapService(const RadarMapOptions& options,
                                               const radar_data::RoutedRequest& request);

// Serves the map service under /geoserver/ from `server` (which logs each request).
void ServeRadarMapService(radar_data::RadarServer& server, RadarMapOptions options);

}  // namespace nimbrel::map_service
