/*
 * Checks the table that places each radar picture on the map and the arithmetic built on it. A row
 * holds the degrees per pixel and the position of the picture's top-left corner; from these the
 * centre of a picture and the pixel of a user's position are worked out. Longitudes are negative
 * in the west, and pixel rows count downwards as latitude falls. The tests start with single rows
 * and end with far positions tried against every site.
 */
#include "sites/radar_site_geo.h"

#include <gtest/gtest.h>

#include <QRect>
#include <cmath>
#include <numbers>

namespace nimbrel {
namespace {

// One scale serves both axes, as the rows use the same value for x and y. The longitude is signed,
// so row 43 in the east is positive.
struct PublishedRow {
    int index;
    long double degreesPerPixel;
    long double westLongitude;
    long double northLatitude;
};

class PublishedRowTest : public testing::TestWithParam<PublishedRow> {};

TEST_P(PublishedRowTest, StandsAsPublished)
{
    const ScaledPosition row = GetScaleLonLat(GetParam().index);
    // Exact comparison works because both sides are long double values. Literals without the L
    // suffix would be rounded to double first and could differ from the table.
    EXPECT_EQ(row.xScale, GetParam().degreesPerPixel);
    EXPECT_EQ(row.yScale, GetParam().degreesPerPixel);
    EXPECT_EQ(row.longitude, GetParam().westLongitude);
    EXPECT_EQ(row.latitude, GetParam().northLatitude);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PublishedRowTest,
    testing::Values(PublishedRow{0, 0.014696211381392L, -155.750514332163L, 64.760111763694L},
                    PublishedRow{7, 0.008594415838068L, -89.344024186568L, 35.531168032559L},
                    PublishedRow{28, 0.009360628995028L, -107.348506552956L, 42.355491957231L},
                    PublishedRow{43, 0.007397682883523L, 142.595398615057L, 15.483664020191L},
                    PublishedRow{119, 0.007566668590199L, -68.348214641557L, 20.195004974698L},
                    PublishedRow{154, 0.009845220392401L, -111.425640883011L, 45.768514889804L}));

TEST(RadarSiteGeoTest, ScalesLieBetweenGuamAndFairbanksAndOnlyGuamLiesEast)
{
    for (int i = 0; i < RadarSiteCount; ++i) {
        const ScaledPosition row = GetScaleLonLat(i);
        EXPECT_GE(row.xScale, 0.0073L) << i;
        EXPECT_LE(row.xScale, 0.0171L) << i;
        EXPECT_EQ(row.longitude > 0, i == 43) << i;
    }
    EXPECT_NEAR(static_cast<double>(GetScaleLonLat(2).xScale), 0.0170, 0.0001);  // Fairbanks
}

TEST(RadarSiteGeoTest, AnIndexOutsideTheTableTakesTheDefaultRow)
{
    // The indices are one below the table, one past it and far beyond it; each gets the default
    // row instead of an error.
    for (int index : {-1, RadarSiteCount, 100000}) {
        EXPECT_EQ(GetScaleLonLat(index).longitude, GetScaleLonLat(DefaultRadarSiteIndex).longitude);
    }
}

TEST(RadarSiteGeoTest, WHtoLonLatMovesTheCornerToTheCentre)
{
    long double longitude = -100;
    long double latitude = 40;
    // Both positions are changed in place, by half the picture: -100 + 300 * 0.01 = -97 and 40 -
    // 275 * 0.02 = 34.5.
    WHtoLonLat(600, 550, 0.01L, 0.02L, longitude, latitude);
    EXPECT_NEAR(static_cast<double>(longitude), -97.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(latitude), 34.5, 1e-12);
}

struct PixelCase {
    long double longitude;
    long double latitude;
    QPoint pixel;
};

class LonLatToXYTest : public testing::TestWithParam<PixelCase> {};

// Scale 0.5, corner at longitude 0 and latitude 0: a pixel is half a degree.
TEST_P(LonLatToXYTest, RoundsHalvesToTheEvenNeighbour)
{
    EXPECT_EQ(LonLatToXY(0.5L, 0.5L, 0, 0, GetParam().longitude, GetParam().latitude),
              GetParam().pixel);
}

INSTANTIATE_TEST_SUITE_P(Halves, LonLatToXYTest,
                         testing::Values(PixelCase{1.25L, -1.25L, {2, 2}},
                                         PixelCase{1.75L, -1.75L, {4, 4}},
                                         PixelCase{-0.25L, 0.25L, {0, 0}},
                                         PixelCase{-0.75L, 0.75L, {-2, -2}},
                                         PixelCase{1.3L, -1.2L, {3, 2}}));

TEST(GetUserLocationXYTest, PlacesTheUserInTheDenverPicture)
{
    // The user stands almost at the centre of row 28: the corner at -107.3485 plus 300 * 0.00936
    // is about -104.5403.
    EXPECT_EQ(GetUserLocationXY(28, 39.7833, -104.5403), QPoint(300, 275));
    // One degree north is 1 / 0.00936, about 107 pixels, so the row goes from 275 up to 168.
    EXPECT_EQ(GetUserLocationXY(28, 40.7833, -104.5403), QPoint(300, 168));
}

TEST(GetUserLocationXYTest, FarPositionsLieOffEveryPicture)
{
    constexpr double kmPerDegree = 111.32;
    constexpr double fourHundredMilesKm = 643.74;
    // A marker reaches this far from its middle, so the middle must lie at least that far outside
    // for no part of it to show.
    constexpr int markerHalf = 4;
    for (int i = 0; i < RadarSiteCount; ++i) {
        const ScaledPosition corner = GetScaleLonLat(i);
        // The site is in the middle of its picture, 300 pixels right of the corner and 275 below
        // it.
        const double siteLongitude = static_cast<double>(corner.longitude + 300 * corner.xScale);
        const double siteLatitude = static_cast<double>(corner.latitude - 275 * corner.yScale);
        // A degree of longitude shrinks with the cosine of the latitude, so the same distance
        // spans more degrees in the north. At row 28 it is about 7.5 degrees, or some 800 pixels
        // right of the centre.
        const double east =
            fourHundredMilesKm / (kmPerDegree * std::cos(siteLatitude * std::numbers::pi / 180));
        EXPECT_GE(GetUserLocationXY(i, siteLatitude, siteLongitude + east).x(),
                  RadarPictureWidth + markerHalf)
            << i;
        const QPoint nullIsland = GetUserLocationXY(i, 0, 0);
        // The picture is widened by the marker's reach on all four sides, so a position at
        // latitude and longitude zero can't show even the edge of a marker at any site.
        EXPECT_FALSE(QRect(-markerHalf, -markerHalf, RadarPictureWidth + 2 * markerHalf,
                           RadarPictureHeight + 2 * markerHalf)
                         .contains(nullIsland))
            << i;
    }
}

}  // namespace
}  // namespace nimbrel
