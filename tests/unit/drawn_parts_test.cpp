/*
 * Checks a cache of drawn picture parts that keeps a part once it has been drawn twice. The tests
 * play the role of the view: they ask for a part with Find and, when it is missing, hand over
 * fresh pixels with Drawn. Parts leave the cache when enough other pictures have been shown or
 * when the capacity in bytes is exceeded.
 */
#include "display/drawn_parts.h"

#include <gtest/gtest.h>

#include "session/radar_feed.h"

namespace nimbrel {
namespace {

// The five values together form the key; a difference in any of them makes another part.
DrawnPart PartOf(qint64 picture, QRect part = QRect(10, 20, 30, 40))
{
    return {picture, QSize(600, 550), qRgb(0, 0, 0), part, QTransform::fromScale(1.5, 1.5)};
}

QImage Pixels()
{
    QImage pixels(30, 40, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    return pixels;
}

class DrawnPartsTest : public testing::Test {
protected:
    // One mebibyte holds over 200 of the 4800-byte test images, so capacity plays no role until a
    // test lowers it.
    DrawnPartsTest() { parts.SetCapacity(1 << 20); }

    // Draws the part the way the view does: from what is kept, or afresh.
    bool DrawnFromKept(const DrawnPart& drawn)
    {
        if (parts.Find(drawn) != nullptr) {
            return true;
        }
        parts.Drawn(drawn, Pixels());
        return false;
    }

    DrawnParts parts;
};

TEST_F(DrawnPartsTest, KeepsAPartDrawnASecondTime)
{
    EXPECT_FALSE(DrawnFromKept(PartOf(1)));
    EXPECT_FALSE(DrawnFromKept(PartOf(1))) << "drawn once, not kept";
    ASSERT_TRUE(DrawnFromKept(PartOf(1)));
    EXPECT_EQ(parts.Find(PartOf(1))->pixelColor(0, 0), QColor(Qt::red));

    DrawnPart moved = PartOf(1);
    moved.placement = QTransform::fromScale(2, 2);
    DrawnPart otherColour = PartOf(1);
    otherColour.around = qRgb(0, 0, 255);
    DrawnPart stretched = PartOf(1);
    stretched.box = QSize(480, 440);
    for (const DrawnPart& other :
         {PartOf(2), PartOf(1, QRect(10, 20, 30, 41)), moved, otherColour, stretched}) {
        EXPECT_EQ(parts.Find(other), nullptr) << "another picture, part, transform, colour or box";
    }
}

TEST_F(DrawnPartsTest, ForgetsThePicturesTheAnimationNoLongerShows)
{
    // Three rounds: the first draws, the second draws again and keeps, the third finds it.
    for (int loop = 0; loop < 3; ++loop) {
        DrawnFromKept(PartOf(1));
    }
    DrawnFromKept(PartOf(2));
    for (qint64 picture = 3; picture <= RadarFrameCount; ++picture) {
        DrawnFromKept(PartOf(picture));
    }
    ASSERT_NE(parts.Find(PartOf(1)), nullptr) << "one of the last frames drawn";

    for (qint64 picture = 11; picture < 11 + RadarFrameCount; ++picture) {
        DrawnFromKept(PartOf(picture));
    }
    EXPECT_EQ(parts.Find(PartOf(1)), nullptr) << "kept parts forgotten";
    // Had the earlier single drawing been remembered, this one would count as the second and the
    // part would be kept.
    DrawnFromKept(PartOf(2));
    EXPECT_EQ(parts.Find(PartOf(2)), nullptr) << "a part drawn once forgotten as well";
}

TEST_F(DrawnPartsTest, KeepsNoMoreThanItsCapacity)
{
    // Room for exactly one image, so keeping picture 2 must push out picture 1.
    parts.SetCapacity(Pixels().sizeInBytes());
    DrawnFromKept(PartOf(1));
    DrawnFromKept(PartOf(1));
    DrawnFromKept(PartOf(2));
    DrawnFromKept(PartOf(2));
    EXPECT_NE(parts.Find(PartOf(2)), nullptr);
    EXPECT_EQ(parts.Find(PartOf(1)), nullptr) << "the least recently drawn went";
}

}  // namespace
}  // namespace nimbrel
