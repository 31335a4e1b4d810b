#pragma once

#include <QCache>
#include <QImage>
#include <QPair>
#include <QRegion>

namespace nimbrel {

// The side of the square tiles a picture's change is told in: a few rectangles, each close to
// the pixels that changed.
inline constexpr int ChangedTileSize = 16;

// Where `after` differs from `before`, as the tiles holding a changed pixel; side by side tiles
// of a band of rows make one rectangle. Pictures of other sizes, formats or colour tables differ
// everywhere.
QRegion ChangedTiles(const QImage& before, const QImage& after);

// The changed tiles of the last few pairs of pictures: an animation shows the same pairs over
// and over, and comparing two frames costs more than repainting what changed between them.
class ChangedTilesMemory {
public:
    QRegion Between(const QImage& before, const QImage& after);

private:
    // By the pictures' cache keys, which change whenever a picture does.
    QCache<QPair<qint64, qint64>, QRegion> known_{RememberedPairs};
    static constexpr int RememberedPairs = 32;
};

}  // namespace nimbrel
