/*
 * Remembers drawn screen parts in two stages: the first drawing leaves only a key, the second
 * stores a copy of the pixels. Find also tracks which pictures are in use, and drops both stages
 * of the one unused longest once there are more than RadarFrameCount.
 */
#include "display/drawn_parts.h"

#include <QHashFunctions>

#include "session/radar_feed.h"

namespace nimbrel {

size_t qHash(const DrawnPart& drawn, size_t seed)
{
    return qHashMulti(seed, drawn.picture, drawn.box.width(), drawn.box.height(), drawn.around,
                      drawn.part.x(), drawn.part.y(), drawn.part.width(), drawn.part.height(),
                      drawn.placement);
}

const QImage* DrawnParts::Find(const DrawnPart& drawn)
{
    const qsizetype recent = recentPictures_.indexOf(drawn.picture);
    if (recent >= 0) {
        recentPictures_.move(recent, recentPictures_.size() - 1);
    } else {
        recentPictures_.append(drawn.picture);
        // The animation shows the frames of one fetch.
        if (recentPictures_.size() > RadarFrameCount) {
            Forget(recentPictures_.takeFirst());
        }
    }
    return kept_.object(drawn);
}

void DrawnParts::Drawn(const DrawnPart& drawn, const QImage& pixels)
{
    // A part evicted from the cache has no key left here, so it must be drawn twice again to be
    // kept.
    if (drawnOnce_.remove(drawn)) {
        // The cache owns the copy and counts its cost in bytes, the unit SetCapacity sets.
        kept_.insert(drawn, new QImage(pixels), pixels.sizeInBytes());
    } else {
        drawnOnce_.insert(drawn);
    }
}

void DrawnParts::Forget(qint64 picture)
{
    const auto ofPicture = [picture](const DrawnPart& drawn) { return drawn.picture == picture; };
    drawnOnce_.removeIf(ofPicture);
    // keys() returns a separate list, so removing entries does not disturb the loop.
    for (const DrawnPart& drawn : kept_.keys()) {
        if (ofPicture(drawn)) {
            kept_.remove(drawn);
        }
    }
}

}  // namespace nimbrel
