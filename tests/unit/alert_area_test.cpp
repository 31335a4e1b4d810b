/*
 * Checks whether alert polygons reach a box on the map, and where one radar site's picture lies.
 * Table rows pair a polygon with the expected answer, and one parameterised test puts them to
 * PolygonMeetsBox with the same fixed box. A polygon's first ring is its outline and later rings
 * are holes in it. SitePictureBox is tested apart, from a known corner and scale.
 */
#include "fetch/alerts/alert_area.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

// Points are longitude first, and the fifth repeats the first to close the ring.
GeoRing Square(double west, double south, double east, double north)
{
    return {{west, south}, {east, south}, {east, north}, {west, north}, {west, south}};
}

struct AreaCase {
    const char* name;
    GeoPolygon polygon;
    bool meets;
};

void PrintTo(const AreaCase& c, std::ostream* out) { *out << c.name; }

class PolygonMeetsBoxTest : public testing::TestWithParam<AreaCase> {};

TEST_P(PolygonMeetsBoxTest, CountsAreasThatReachTheBox)
{
    const GeoBox box{-10, -5, 10, 5};
    EXPECT_EQ(PolygonMeetsBox(GetParam().polygon, box), GetParam().meets);
}

// The triangle's slanted side runs along longitude + latitude = 29, while the box's nearest
// corner, 10 + 5, gives only 15, so just the bounds overlap. The open ring reaches the box only
// through its implied closing side, from 20,-8 to -20,8 through 0,0. The 1e308 square's width,
// 2e308, overflows a double, and latitude 91 makes a polygon count as missing the box even where
// it covers it.
INSTANTIATE_TEST_SUITE_P(
    Areas, PolygonMeetsBoxTest,
    testing::Values(AreaCase{"overlapping a side", {Square(5, 0, 15, 10)}, true},
                    AreaCase{"far off", {Square(50, 50, 60, 60)}, false},
                    AreaCase{"inside the box", {Square(-1, -1, 1, 1)}, true},
                    AreaCase{"holding the whole box", {Square(-20, -20, 20, 20)}, true},
                    AreaCase{"touching a side", {Square(10, 0, 20, 4)}, true},
                    AreaCase{"its bounds overlap, its area does not",
                             {{{9, 20}, {30, 20}, {30, -1}, {9, 20}}},
                             false},
                    AreaCase{"the box within a hole",
                             {Square(-30, -30, 30, 30), Square(-20, -20, 20, 20)},
                             false},
                    AreaCase{"a hole narrower than the box",
                             {Square(-30, -30, 30, 30), Square(-5, -20, 5, 20)},
                             true},
                    AreaCase{"a ring left open", {{{-20, 8}, {20, 8}, {20, -8}}}, true},
                    AreaCase{"no rings", {}, false},
                    AreaCase{"spanning 1e308", {Square(-1e308, -1e308, 1e308, 1e308)}, false},
                    AreaCase{"past the pole", {Square(-5, 0, 5, 91)}, false}),
    [](const testing::TestParamInfo<AreaCase>& info) { return std::to_string(info.index); });

TEST(SitePictureBox, SpansTheSitesPictureFromItsUpperLeftCorner)
{
    const GeoBox box = SitePictureBox(28);  // ftg, Denver: 0.009360628995028 degrees a pixel
    EXPECT_DOUBLE_EQ(box.west, -107.348506552956);
    EXPECT_DOUBLE_EQ(box.north, 42.355491957231);
    // The picture is 600 pixels wide and 550 high, so it spans about 5.616 degrees by 5.148; the
    // products round, hence the tolerance.
    EXPECT_NEAR(box.east, -107.348506552956 + 600 * 0.009360628995028, 1e-9);
    EXPECT_NEAR(box.south, 42.355491957231 - 550 * 0.009360628995028, 1e-9);
}

}  // namespace
}  // namespace nimbrel
