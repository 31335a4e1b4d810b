#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <map>

#include "radar_tree.h"

namespace nimbrel::radar_data {

// The Last-Modified time of a served file, by its path.
using FileTimes = std::map<QString, QDateTime>;

struct RadarStillsOptions {
    QStringList sites{QStringLiteral("OKX")};  // three-letter codes, upper case
    QDateTime newest;                          // UTC time of still 0
    int minutesApart = 5;
};

// What today's NWS radar server keeps for the sites, with the time of each still.
struct RadarStillFiles {
    RadarFiles files;
    FileTimes times;
};

inline constexpr int StillStripHeight = 24;

// One still as the server draws it: the site's map with the storms of that time step, a title
// strip (the site and the time) at the top and a legend strip at the bottom, each 24 pixels high.
QImage StillImage(const QString& site, int step, const QDateTime& utc);

// Ten stills a site, "/ridge/standard/ICAO_N.gif" with N = 0 the newest, five minutes apart; the
// storms move as in the classic tree, whose newest time step still 0 shows.
RadarStillFiles MakeRadarStills(const RadarStillsOptions& options);

}  // namespace nimbrel::radar_data
