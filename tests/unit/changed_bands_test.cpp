/*
 * Checks that ChangedBands finds where two pictures differ, in bands 16 rows high. Each test row
 * paints a few red pixels on a copy of a green picture and gives the region expected. Within a
 * band the region runs from the leftmost changed column to the rightmost.
 */
#include <gtest/gtest.h>

#include "display/changed_bands.h"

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

class ChangedBandsTest : public ::testing::TestWithParam<Change> {};

TEST_P(ChangedBandsTest, CoversTheChangedPixelsBandByBand)
{
    const QImage before = Plain();
    // Shares its pixels with before until the first setPixelColor, which gives it its own copy.
    QImage after = before;
    for (const QPoint& pixel : GetParam().changedPixels) {
        after.setPixelColor(pixel, Qt::red);
    }
    EXPECT_EQ(ChangedBands(before, after), GetParam().expected) << GetParam().name;
}

// Row 20 lies in the band from 16 to 31. Columns 10 and 40 share a band and give 31 columns. Since
// 34 bands fill 544 rows, the last has 6.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedBandsTest,
    ::testing::Values(
        Change{"nothing", {}, QRegion()},
        Change{"one pixel", {{37, 20}}, QRegion(37, 16, 1, 16)},
        Change{"first and last column", {{0, 0}, {599, 3}}, QRegion(0, 0, 600, 16)},
        Change{"two pixels of a band", {{10, 33}, {40, 47}}, QRegion(10, 32, 31, 16)},
        Change{"two bands apart",
               {{5, 1}, {300, 100}},
               QRegion(5, 0, 1, 16) + QRegion(300, 96, 1, 16)},
        Change{"the short last band", {{599, 549}}, QRegion(599, 544, 1, 6)}));

TEST(ChangedBands, PicturesOfAnotherSizeOrFormatDifferEverywhere)
{
    const QImage frame = Plain();
    EXPECT_EQ(ChangedBands(frame, Plain({650, 500})),
              QRegion(0, 0, 650, 500) + QRegion(0, 0, 600, 550));
    EXPECT_EQ(ChangedBands(QImage(), frame), QRegion(frame.rect()));
    EXPECT_EQ(ChangedBands(Plain({600, 550}, QImage::Format_RGB888), frame),
              QRegion(frame.rect()));
}

}  // namespace
}  // namespace nimbrel
