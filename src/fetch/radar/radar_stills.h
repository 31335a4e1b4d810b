#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <vector>

#include "platform/http_client.h"

namespace nimbrel {

// Today's NWS radar server keeps ten stills per site, 0 the newest and 9 the oldest, each a
// 600 x 550 GIF with the map, a title strip and a legend strip drawn in. There is no listing and
// no georeference; a still's time is the Last-Modified of its answer.
inline constexpr int RadarStillCount = 10;
// The title strip at the top of a still, in pixels.
inline constexpr int RadarStillTitleHeight = 24;

// "/ridge/standard/KOKX_0.gif"
QString RadarStillPath(const QString& icao, int number);

struct RadarStill {
    QDateTime time;  // UTC: the answer's Last-Modified, else when it arrived
    QImage picture;  // 600 x 550, or smaller when the still had another shape
};

struct RadarStills {
    std::vector<RadarStill> stills;  // oldest first; empty when none came
    QString failure;                 // why the newest did not come; empty when it did
};

// A picture of another size than 600 x 550 scaled to fit within it, keeping its shape.
QImage FitRadarPicture(const QImage& picture);

// What a download does when the newest still does not come: a server known to keep stills may
// still have the older ones; one not heard from yet has shown it keeps none.
enum class MissingNewest { AskTheRest, EndDownload };

// The newest `count` stills of a site (N = 0 to count - 1) from `server`, a RadarServer setting
// (host, host:port or a URL base before /ridge/), with the caller's client (its proxy, limits and
// abort check). A still that does not come, or is no GIF, is left out; an abandoned request ends
// the download with the stills that came. Frames are replaced every few minutes, so when every
// still carries its time they are ordered by it; otherwise by their numbers.
RadarStills DownloadRadarStills(platform::HttpClient& client, const QString& server,
                                const QString& icao, int count = RadarStillCount,
                                MissingNewest missingNewest = MissingNewest::AskTheRest);

}  // namespace nimbrel
