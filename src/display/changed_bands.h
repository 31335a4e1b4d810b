#pragma once

#include <QImage>
#include <QRegion>

namespace nimbrel {

// Rows of the picture taken together when finding what changed: fewer, larger rectangles, each
// still narrow where the change is.
inline constexpr int ChangedBandHeight = 16;

// Where `after` differs from `before`: for each band of rows, the columns from its first to its
// last changed pixel. Pictures of other sizes or formats differ everywhere.
QRegion ChangedBands(const QImage& before, const QImage& after);

}  // namespace nimbrel
