/*
 * Draws markers on a plain grey picture and looks at which pixels changed. GroundPicture()
 * supplies the picture and PaintedArea() measures the result, so the tests fix exact edges as well
 * as colours. DrawMarker is tested with its own painter, DrawUserLocation on whole radar-sized
 * frames.
 */
#include "session/location_marker.h"

#include <gtest/gtest.h>

#include "sites/radar_site_geo.h"

namespace nimbrel {
namespace {

const QColor Ground(0x40, 0x40, 0x40);

QImage GroundPicture(QSize size = {RadarPictureWidth, RadarPictureHeight})
{
    QImage picture(size, QImage::Format_RGB888);
    picture.fill(Ground);
    return picture;
}

// The smallest rectangle holding every pixel that differs from the ground.
QRect PaintedArea(const QImage& picture)
{
    // Starts as a null rectangle, which uniting ignores, so an untouched picture yields a null
    // result.
    QRect area;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) != Ground) {
                area |= QRect(x, y, 1, 1);
            }
        }
    }
    return area;
}

// x and y are the marker's centre; painted is the area expected to change.
struct MarkerCase {
    int x, y, width, height;
    QRect painted;
};

class DrawMarkerTest : public testing::TestWithParam<MarkerCase> {};

TEST_P(DrawMarkerTest, StaysInsideTheRectangleWithExclusiveRightAndBottomEdges)
{
    QImage picture = GroundPicture({40, 40});
    {
        // The inner block ends the painter before the picture is read.
        QPainter canvas(&picture);
        const MarkerCase& c = GetParam();
        DrawMarker(c.x, c.y, c.width, c.height, 2, canvas, true, Qt::black, Qt::white);
    }
    EXPECT_EQ(PaintedArea(picture), GetParam().painted);
    EXPECT_EQ(picture.pixelColor(GetParam().x, GetParam().y), QColor(Qt::white));
}

// Halves are rounded down on both sides of the centre. Width 8 at x = 10 covers pixels 6 to 13;
// width 9 has the same half, 4, and paints the same eight columns. Height 7 gives 3 each way, so
// six rows from 7.
INSTANTIATE_TEST_SUITE_P(Rectangles, DrawMarkerTest,
                         testing::Values(MarkerCase{10, 10, 8, 8, QRect(6, 6, 8, 8)},
                                         MarkerCase{10, 10, 9, 7, QRect(6, 7, 8, 6)},
                                         MarkerCase{20, 15, 12, 10, QRect(14, 10, 12, 10)}));

TEST(DrawMarkerTest, AnUnfilledMarkerLeavesItsMiddle)
{
    QImage picture = GroundPicture({40, 40});
    {
        QPainter canvas(&picture);
        DrawMarker(20, 20, 16, 16, 2, canvas, false, Qt::black, Qt::white);
    }
    // The outline still reaches the full 16 x 16 extent, from 12 to 27.
    EXPECT_EQ(PaintedArea(picture), QRect(12, 12, 16, 16));
    EXPECT_EQ(picture.pixelColor(20, 20), Ground);
}

TEST(DrawUserLocationTest, TheSiteDotIsTheSameWhiteDotOnEveryPicture)
{
    // With the user at 0, 0 only the site dot appears: eight pixels each way around (300, 275),
    // whichever site is chosen.
    for (int site : {0, 28, 43, 106, 154}) {
        QImage frame = GroundPicture();
        DrawUserLocation(site, frame, 0, 0);
        EXPECT_EQ(PaintedArea(frame), QRect(QPoint(296, 271), QPoint(303, 278))) << site;
        EXPECT_EQ(frame.pixelColor(300, 275), QColor(Qt::white)) << site;
    }
}

TEST(DrawUserLocationTest, TheUserDotIsRedAndCoversTheSiteDot)
{
    QImage frame = GroundPicture();
    // One degree north of the position used below, which falls on the site itself; the dot moves
    // up 107 pixels, from 275 to 168, in the same column.
    DrawUserLocation(28, frame, 40.7833, -104.5403);
    EXPECT_EQ(frame.pixelColor(300, 168), QColor(Qt::red));
    EXPECT_EQ(frame.pixelColor(300, 275), QColor(Qt::white));

    QImage onTop = GroundPicture();
    DrawUserLocation(28, onTop, 39.7833, -104.5403);
    EXPECT_EQ(onTop.pixelColor(300, 275), QColor(Qt::red));
    // The painted area has not grown, so the user dot stays within the outline of the site dot it
    // covers.
    EXPECT_EQ(PaintedArea(onTop), QRect(QPoint(296, 271), QPoint(303, 278)));
}

}  // namespace
}  // namespace nimbrel
