/*
 * Checks that ChangedTiles finds where two pictures differ, in tiles of 16 by 16 pixels, and that
 * ChangedTilesMemory gives the same kind of answer over repeated calls. Table rows paint red
 * pixels on a copy of a green picture and compare the region. Other tests cover pictures that
 * cannot be compared pixel by pixel, and a picture altered between calls.
 */
#include <gtest/gtest.h>

#include "display/changed_tiles.h"

namespace nimbrel {
namespace {

QImage Plain(QSize size = {600, 550}, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(Qt::darkGreen);
    return image;
}

struct Change {
    const char* name;
    std::vector<QPoint> changedPixels;
    QRegion expected;
};

class ChangedTilesTest : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedTilesTest, CoversTheChangedPixelsTileByTile)
{
    const QImage before = Plain();
    QImage after = before;
    for (const QPoint& pixel : GetParam().changedPixels) {
        after.setPixelColor(pixel, Qt::red);
    }
    EXPECT_EQ(ChangedTiles(before, after), GetParam().expected) << GetParam().name;
}

// Pixel 37,20 lies in the tile at 32,16. Column 599 lies in the tile at 592, which is only 8 wide
// because the picture ends at 600. Columns 15 and 16 fall in neighbouring tiles, which join into
// one rectangle 32 wide.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedTilesTest,
    ::testing::Values(
        Change{"nothing", {}, QRegion()},
        Change{"one pixel", {{37, 20}}, QRegion(32, 16, 16, 16)},
        Change{"first and short last tile", {{0, 0}, {599, 3}},
               QRegion(0, 0, 16, 16) + QRegion(592, 0, 8, 16)},
        Change{"two tiles of a band", {{10, 33}, {40, 47}},
               QRegion(0, 32, 16, 16) + QRegion(32, 32, 16, 16)},
        Change{"tiles side by side make one", {{15, 5}, {16, 9}}, QRegion(0, 0, 32, 16)},
        Change{"two bands apart", {{5, 1}, {300, 100}},
               QRegion(0, 0, 16, 16) + QRegion(288, 96, 16, 16)},
        Change{"the short last band", {{599, 549}}, QRegion(592, 544, 8, 6)}));

TEST(ChangedTiles, PicturesOfAnotherSizeFormatOrColourTableDifferEverywhere)
{
    const QImage frame = Plain();
    // The expected region is the union of both pictures' areas, as neither size contains the
    // other.
    EXPECT_EQ(ChangedTiles(frame, Plain({650, 500})),
              QRegion(0, 0, 650, 500) + QRegion(0, 0, 600, 550));
    EXPECT_EQ(ChangedTiles(QImage(), frame), QRegion(frame.rect()));
    EXPECT_EQ(ChangedTiles(Plain({600, 550}, QImage::Format_RGB888), frame),
              QRegion(frame.rect()));

    // The same indices, other colours.
    QImage indexed(600, 550, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 100, 0), qRgb(255, 0, 0)});
    indexed.fill(0);
    QImage recoloured = indexed.copy();
    // Only entry 0 changes, and the picture is filled with it. The pixel bytes stay equal, so
    // comparing them alone would find nothing.
    recoloured.setColorTable({qRgb(0, 0, 100), qRgb(255, 0, 0)});
    EXPECT_EQ(ChangedTiles(indexed, recoloured), QRegion(frame.rect()));
}

TEST(ChangedTilesMemory, APictureChangedInPlaceIsComparedAfresh)
{
    ChangedTilesMemory memory;
    const QImage before = Plain();
    QImage after = before;
    after.setPixelColor(37, 20, Qt::red);
    EXPECT_EQ(memory.Between(before, after), QRegion(32, 16, 16, 16));
    EXPECT_EQ(memory.Between(before, after), QRegion(32, 16, 16, 16)) << "the pair again";

    // The same QImage object now holds other pixels. An answer kept for the pair must not be given
    // again; the new one has the old tile and the one at 288,96.
    after.setPixelColor(300, 100, Qt::red);
    EXPECT_EQ(memory.Between(before, after), QRegion(32, 16, 16, 16) + QRegion(288, 96, 16, 16));
}

}  // namespace
}  // namespace nimbrel
