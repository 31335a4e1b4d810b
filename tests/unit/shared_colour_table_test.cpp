/*
 * Checks that a set of frames is brought to one common colour table of at most 256 entries without
 * changing a pixel, or is left alone when that cannot be done. Frames with a known number of
 * colours are made here, passed to ShareOneColourTable, which works on them in place, and compared
 * with copies kept from before. Null frames may stand among them and stay null.
 */
#include "session/shared_colour_table.h"

#include <gtest/gtest.h>

#include <array>

namespace nimbrel {
namespace {

// A frame of `colours` colours, each in a column band of its own, from `first` on.
QImage Banded(int colours, int first = 0, QImage::Format format = QImage::Format_RGB32)
{
    QImage frame(600, 550, format);
    frame.fill(Qt::black);
    for (int x = 0; x < frame.width(); ++x) {
        // Integer division makes the bands: with 100 colours over 600 columns each is 6 wide, and
        // column 599 gets number 99.
        const int colour = first + x * colours / frame.width();
        for (int y = 0; y < frame.height(); ++y) {
            // Red holds the number modulo 256 and green the rest, so colours stay distinct beyond
            // 255: number 256 is red 0, green 1.
            frame.setPixel(x, y, qRgb(colour % 256, colour / 256, 50));
        }
    }
    return frame;
}

bool SamePixels(const QImage& a, const QImage& b)
{
    // Equal pixels may have different indices or formats, so both images are turned into plain RGB
    // before they are compared.
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST(ShareOneColourTable, FramesOfFewColoursShareOneTableWithTheirPixelsKept)
{
    // The frames use colours 0 to 99 and 50 to 149. The 50 they share are counted once, which
    // gives the 150 expected below.
    const std::array<QImage, 3> before{Banded(100), QImage(), Banded(100, 50)};
    std::array<QImage, 3> frames = before;
    ShareOneColourTable(frames);

    EXPECT_TRUE(frames[1].isNull());
    for (std::size_t i : {0U, 2U}) {
        EXPECT_EQ(frames[i].format(), QImage::Format_Indexed8) << i;
        EXPECT_TRUE(SamePixels(frames[i], before[i])) << i;
    }
    EXPECT_EQ(frames[0].colorTable(), frames[2].colorTable());
    EXPECT_EQ(frames[0].colorCount(), 150);
}

TEST(ShareOneColourTable, FramesStayAsTheyAreWhenNoTableHoldsThem)
{
    struct Case {
        const char* name;
        std::array<QImage, 2> frames;
    };
    // An indexed image has room for 256 colours. The second case holds 0 to 199 and 57 to 256,
    // each frame within the limit but together one over it. In the third every pixel is opaque, so
    // the format with alpha is enough to rule sharing out.
    const Case cases[] = {
        {"257 colours in one frame", {Banded(257), Banded(10)}},
        {"257 colours together", {Banded(200), Banded(200, 57)}},
        {"transparency", {Banded(10), Banded(10, 0, QImage::Format_ARGB32)}},
    };
    for (const Case& c : cases) {
        std::array<QImage, 2> frames = c.frames;
        ShareOneColourTable(frames);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // The cache key changes when an image is replaced or written to, so equal keys show
            // more than equal pixels: the frame was not touched.
            EXPECT_EQ(frames[i].cacheKey(), c.frames[i].cacheKey()) << c.name << ", frame " << i;
        }
    }
}

TEST(ShareOneColourTable, FramesSharingATableAlreadyJoinFramesRedrawn)
{
    std::array<QImage, 2> frames{Banded(100), Banded(100)};
    ShareOneColourTable(frames);
    // Colours 120 to 219 join the 0 to 99 already in the table, 220 in all. The first frame is
    // indexed by now and the new one is not, so the call meets both forms at once.
    const QImage redrawn = Banded(100, 120);
    frames[1] = redrawn;
    ShareOneColourTable(frames);

    EXPECT_EQ(frames[0].colorTable(), frames[1].colorTable());
    EXPECT_TRUE(SamePixels(frames[0], Banded(100)));
    EXPECT_TRUE(SamePixels(frames[1], redrawn));
}

// The same as indices into a table of its own, as a still is decoded.
QImage IndexedBanded(int colours, int first = 0)
{
    return Banded(colours, first).convertToFormat(QImage::Format_Indexed8);
}

TEST(ShareOneColourTable, IndexedFramesOfOneTableAreLeftAsTheyAre)
{
    const QImage frame = IndexedBanded(100);
    // The copy has pixel data and a cache key of its own but an equal table, so the tables must be
    // compared by their contents to see that nothing is left to do.
    std::array<QImage, 3> frames{frame, QImage(), frame.copy()};
    const std::array<QImage, 3> before = frames;
    ShareOneColourTable(frames);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].cacheKey(), before[i].cacheKey()) << i;
    }
}

TEST(ShareOneColourTable, IndexedFramesOfTablesOfTheirOwnShareOne)
{
    const std::array<QImage, 2> before{IndexedBanded(100), IndexedBanded(100, 50)};
    // If the two tables were equal from the start, the test would prove nothing about merging
    // them.
    ASSERT_NE(before[0].colorTable(), before[1].colorTable());
    std::array<QImage, 2> frames = before;
    ShareOneColourTable(frames);

    EXPECT_EQ(frames[0].colorTable(), frames[1].colorTable());
    EXPECT_EQ(frames[0].colorCount(), 150);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(SamePixels(frames[i], before[i])) << i;
    }
}

}  // namespace
}  // namespace nimbrel
