#pragma once

#include <QImage>
#include <QRegion>

namespace nimbrel {

// The side of the square tiles a picture's change is told in: a few rectangles, each close to
// the pixels that changed.
inline constexpr int ChangedTileSize = 16;

// Where `after` differs from `before`, as the tiles holding a changed pixel; side by side tiles
// of a band of rows make one rectangle. Pictures of other sizes or formats differ everywhere.
QRegion ChangedTiles(const QImage& before, const QImage& after);

}  // namespace nimbrel
