/*
 * Checks how tornado and other warning polygons become marks in a picture laid over the radar, and
 * how those marks are read back. A test builds a square polygon around a position, wraps it in a
 * warning that is still valid, and draws it with the georeference of Denver's frame. The result is
 * then examined in two ways: the bounding box of the marked pixels gives the place, and
 * DetectWarningAreas gives the kind. The cases cover both ranges, a polygon outside the frame,
 * polygons that cross or cover it, and an expired warning.
 */
#include "session/warning_areas.h"

#include <gtest/gtest.h>

#include "session/map_frame_composition.h"
#include "session/warning_colours.h"

namespace nimbrel {
namespace {

constexpr int Denver = 28;  // ftg: 0.009360628995028 degrees a pixel

// A square of `half` degrees around a position, as the alerts give it: longitude first, closed.
GeoPolygon Around(double longitude, double latitude, double half)
{
    // The ring starts at the lower left, runs by the lower right and upper corners, and repeats
    // its first point to close itself.
    return {{{longitude - half, latitude - half}, {longitude + half, latitude - half},
             {longitude + half, latitude + half}, {longitude - half, latitude + half},
             {longitude - half, latitude - half}}};
}

WarningArea Tornado(GeoPolygon polygon)
{
    // It expires an hour from now, so it outlasts the test. A test that needs another expiry
    // overwrites the field afterwards.
    return {&WarningKinds::Tornado, QDateTime::currentDateTimeUtc().addSecs(3600),
            {std::move(polygon)}};
}

// The bounding box of the pixels that carry the tornado mark.
QRect Marked(const QImage& layer)
{
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel. A layer
    // without the mark therefore returns a null rectangle, which the tests take as nothing drawn.
    QRect marked;
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            // The colour must match exactly, so a pixel blended with its surroundings would not be
            // counted.
            if (layer.pixel(x, y) == WarningMark(&WarningKinds::Tornado)) {
                marked |= QRect(x, y, 1, 1);
            }
        }
    }
    return marked;
}

struct PlaceCase {
    int zoomOut;
    QPointF pixel;  // where 40.7833 N, 104.5403 W lies
};

class WarningPlaceTest : public testing::TestWithParam<PlaceCase> {};

// The place of the user-location edge case: (300, 168) in Denver's pictures, and half as far from
// the centre in the long-range box.
TEST_P(WarningPlaceTest, AWarningAroundAPlaceLandsOnItsPixel)
{
    const ScaledPosition georeference = FrameGeoreference(Denver, GetParam().zoomOut);
    // Five pixels expressed in degrees, about 0.047 at 0.00936 degrees a pixel. Taking it from the
    // georeference keeps the square about ten pixels wide at both ranges.
    const double half = 5 * static_cast<double>(georeference.xScale);
    const QImage layer = DrawWarningAreas({Tornado(Around(-104.5403, 40.7833, half))}, georeference,
                                          QDateTime::currentDateTimeUtc());
    const QRect marked = Marked(layer);
    // The centre of a null rectangle means nothing, so the test stops here if no pixel is marked.
    ASSERT_FALSE(marked.isNull());
    // QRect::center() gives a whole pixel, rounded down for an even width, and half a pixel more
    // is that pixel's middle. Columns 295 to 304 give 299, hence 299.5, which is within the
    // tolerance of 300.
    EXPECT_NEAR(marked.center().x() + 0.5, GetParam().pixel.x(), 1.0);
    EXPECT_NEAR(marked.center().y() + 0.5, GetParam().pixel.y(), 1.0);
    EXPECT_TRUE(DetectWarningAreas(layer).Tornado);
    EXPECT_FALSE(DetectWarningAreas(layer).SevereThunderstorm);
}

INSTANTIATE_TEST_SUITE_P(Ranges, WarningPlaceTest,
                         testing::Values(PlaceCase{1, {300, 168}}, PlaceCase{2, {300, 221.5}}));

TEST(WarningAreas, AWarningOutsideTheFrameDrawsNothing)
{
    // The square's nearest edge is about 14 degrees east of the place used above, some 1,500
    // pixels at this scale.
    const ScaledPosition georeference = FrameGeoreference(Denver);
    const QImage layer = DrawWarningAreas({Tornado(Around(-90, 40, 0.5))}, georeference,
                                          QDateTime::currentDateTimeUtc());
    EXPECT_TRUE(Marked(layer).isNull());
    EXPECT_FALSE(DetectWarningAreas(layer).Tornado);
}

TEST(WarningAreas, AWarningOverTheEdgeIsDrawnToTheEdge)
{
    const ScaledPosition georeference = FrameGeoreference(Denver);
    const GeoBox frame = FrameBox(georeference);
    // Around the upper-right corner, and one over the whole frame.
    EXPECT_EQ(Marked(DrawWarningAreas({Tornado(Around(frame.east, frame.north, 0.3))},
                                      georeference, QDateTime::currentDateTimeUtc()))
                  .topRight(),
              QPoint(RadarPictureWidth - 1, 0));
    // A square 20 degrees wide has its corners outside the frame on every side, so a drawing that
    // looked only for corners inside the frame would leave this picture empty.
    const QImage whole =
        DrawWarningAreas({Tornado(Around((frame.west + frame.east) / 2,
                                         (frame.south + frame.north) / 2, 10))},
                         georeference, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(Marked(whole), QRect(0, 0, RadarPictureWidth, RadarPictureHeight));
    EXPECT_TRUE(DetectWarningAreas(whole).Tornado);
}

TEST(WarningAreas, AnExpiredWarningDrawsNothing)
{
    // The same place is drawn by the test above, so only the expiry can account for an empty layer
    // here.
    WarningArea expired = Tornado(Around(-104.5403, 40.7833, 0.1));
    expired.expires = QDateTime::currentDateTimeUtc().addSecs(-60);
    EXPECT_TRUE(Marked(DrawWarningAreas({expired}, FrameGeoreference(Denver),
                                        QDateTime::currentDateTimeUtc()))
                    .isNull());
}

}  // namespace
}  // namespace nimbrel
