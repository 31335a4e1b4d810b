/*
 * Cuts a two-rectangle region into slices of limited height, then adds them up again to prove that
 * nothing is lost or covered twice.
 */
#include <gtest/gtest.h>

#include "display/short_slices.h"

namespace nimbrel {
namespace {

TEST(ShortSlices, CutTallRectanglesAcrossAndMakeTheRegionAgain)
{
    const QRegion region = QRegion(0, 0, 50, 10) + QRegion(100, 40, 30, 150);
    const QList<QRect> slices = ShortSlices(region, 64);

    QRegion together;
    for (const QRect& slice : slices) {
        EXPECT_LE(slice.height(), 64);
        EXPECT_TRUE((together & slice).isEmpty()) << "slices do not overlap";
        together += slice;
    }
    EXPECT_EQ(together, region);
    // At most 64 high, the 150 high rectangle needs three slices, since two reach 128.
    EXPECT_EQ(slices.size(), 4) << "the short rectangle whole, the tall one in three";
}

}  // namespace
}  // namespace nimbrel
