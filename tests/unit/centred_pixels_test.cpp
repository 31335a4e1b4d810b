#include "display/centred_pixels.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

struct CentredCase {
    QRectF area;
    CentreOnEdge onEdge;
    QRect pixels;
};

TEST(PixelsCentredIn, TakesThePixelsWhoseCentresTheAreaCovers)
{
    const CentredCase cases[] = {
        // Edges on the pixels' own edges: no centre is on them.
        {QRectF(QPointF(2, 3), QPointF(10, 12)), CentreOnEdge::In,
         QRect(QPoint(2, 3), QPoint(9, 11))},
        {QRectF(QPointF(2, 3), QPointF(10, 12)), CentreOnEdge::Out,
         QRect(QPoint(2, 3), QPoint(9, 11))},
        // Edges between the centres.
        {QRectF(QPointF(2.3, 3.7), QPointF(10.3, 12.7)), CentreOnEdge::In,
         QRect(QPoint(2, 4), QPoint(9, 12))},
        {QRectF(QPointF(2.3, 3.7), QPointF(10.3, 12.7)), CentreOnEdge::Out,
         QRect(QPoint(2, 4), QPoint(9, 12))},
        // Edges through the centres, give or take the transforms' rounding.
        {QRectF(QPointF(2.5, 3.5 + 1e-9), QPointF(10.5, 12.5 - 1e-9)), CentreOnEdge::In,
         QRect(QPoint(2, 3), QPoint(10, 12))},
        {QRectF(QPointF(2.5, 3.5 - 1e-9), QPointF(10.5, 12.5 + 1e-9)), CentreOnEdge::Out,
         QRect(QPoint(3, 4), QPoint(9, 11))},
        // Left of and above the origin.
        {QRectF(QPointF(-3.2, -0.6), QPointF(1.2, 0.4)), CentreOnEdge::Out,
         QRect(QPoint(-3, -1), QPoint(0, -1))},
    };
    for (const CentredCase& c : cases) {
        EXPECT_EQ(PixelsCentredIn(c.area, c.onEdge), c.pixels)
            << c.area.left() << ',' << c.area.top() << " to " << c.area.right() << ','
            << c.area.bottom() << (c.onEdge == CentreOnEdge::In ? " in" : " out");
    }
}

}  // namespace
}  // namespace nimbrel
