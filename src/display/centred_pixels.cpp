#include "display/centred_pixels.h"

#include <QtMath>

namespace nimbrel {

namespace {

// Mapped edges carry rounding from the transforms; a centre this close to one is on it.
constexpr qreal OnEdge = 1e-6;

struct Span {
    int first;
    int last;
};

Span CentredIn(qreal from, qreal to, CentreOnEdge onEdge)
{
    // Pixel i's centre is i + 0.5.
    if (onEdge == CentreOnEdge::In) {
        return {qCeil(from - 0.5 - OnEdge), qFloor(to - 0.5 + OnEdge)};
    }
    return {qFloor(from - 0.5 + OnEdge) + 1, qCeil(to - 0.5 - OnEdge) - 1};
}

}  // namespace

QRect PixelsCentredIn(const QRectF& area, CentreOnEdge onEdge)
{
    const Span across = CentredIn(area.left(), area.right(), onEdge);
    const Span down = CentredIn(area.top(), area.bottom(), onEdge);
    return {QPoint(across.first, down.first), QPoint(across.last, down.last)};
}

}  // namespace nimbrel
