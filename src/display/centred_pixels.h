#pragma once

#include <QRect>
#include <QRectF>

namespace nimbrel {

// A shape drawn without smoothed edges fills the pixels whose centres it covers. A centre on
// the shape's edge may go either way: `In` counts it, for every pixel the draw may reach; `Out`
// leaves it out, for the pixels the draw surely fills.
enum class CentreOnEdge { In, Out };

QRect PixelsCentredIn(const QRectF& area, CentreOnEdge onEdge);

}  // namespace nimbrel
