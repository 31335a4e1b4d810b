#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <chrono>
#include <optional>

#include "fetch/radar/map_layer_sources.h"
#include "sites/radar_site_geo.h"

namespace nimbrel {

// A map layer does not change with the weather: a kept picture is used for this long before its
// service is asked again (and for ever while the service does not answer).
inline constexpr std::chrono::days MapLayerLifetime{30};

// A kept file larger than this is refused unread: far beyond any 600 x 550 PNG.
inline constexpr qint64 MapLayerFileMaxBytes = 4 * 1024 * 1024;

// $XDG_CACHE_HOME/nimbrel, else ~/.cache/nimbrel (a relative $XDG_CACHE_HOME is ignored, as the
// XDG base directories have it). Nothing in it is needed: it may be deleted at any time.
QString MapLayerCacheFolder();

// The file that keeps the picture of a layer from that service over that box: one per site, range
// and source. The name holds a digest of the three, never the service's own text.
QString MapLayerCacheFile(const QString& folder, MapLayerKind kind, const QString& server,
                          const GeoBox& box);

// A layer picture and when it was fetched.
struct KeptMapLayer {
    QImage picture;
    QDateTime fetched;  // UTC

    bool Fresh(const QDateTime& nowUtc) const;
};

// The picture kept in the file, when there is one that reads as a PNG of the frame's size within
// the picture limits; a damaged file is nothing, so the layer is fetched again and replaces it.
std::optional<KeptMapLayer> ReadKeptMapLayer(const QString& file);

// Keeps the picture in the file, whole or not at all. Throws std::runtime_error naming the file
// when the system refuses.
void KeepMapLayer(const QString& file, const QImage& picture);

}  // namespace nimbrel
