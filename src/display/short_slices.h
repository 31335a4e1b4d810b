#pragma once

#include <QList>
#include <QRegion>

namespace nimbrel {

// The rectangles of `region`, each cut across into slices no taller than `rows`.
QList<QRect> ShortSlices(const QRegion& region, int rows);

}  // namespace nimbrel
