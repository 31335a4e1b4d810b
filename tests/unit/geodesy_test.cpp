/*
 * Checks trigonometry in degrees, the conversion of kilometres to miles, distances on a sphere and
 * the conversion of degrees, minutes and seconds. Expected values are textbook angles and simple
 * arcs, such as a quarter or half of the circumference. Tolerances are used where rounding is
 * unavoidable, and exact comparison where the result has to be exact.
 */
#include "util/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nimbrel {
namespace {

TEST(DegreeTrigonometry, WorksInDegrees)
{
    const struct {
        double value, expected;
    } sines[] = {{0, 0}, {30, 0.5}, {90, 1}, {-90, -1}, {150, 0.5}},
      cosines[] = {{0, 1}, {60, 0.5}, {180, -1}, {-60, 0.5}},
      arcCosines[] = {{1, 0}, {0.5, 60}, {0, 90}, {-1, 180}};
    for (const auto& c : sines) {
        EXPECT_NEAR(SinDeg(c.value), c.expected, 1e-12) << c.value;
    }
    for (const auto& c : cosines) {
        EXPECT_NEAR(CosDeg(c.value), c.expected, 1e-12) << c.value;
    }
    for (const auto& c : arcCosines) {
        EXPECT_NEAR(ArcCosDeg(c.value), c.expected, 1e-12) << c.value;
    }
}

TEST(KmToMiles, UsesTheStatuteMile)
{
    EXPECT_DOUBLE_EQ(KmToMiles(1.609344), 1);
    EXPECT_DOUBLE_EQ(KmToMiles(0), 0);
    // 111.195 km is one degree of arc on a sphere of radius 6371 km, the same 69.09 miles as in
    // the distance test below.
    EXPECT_NEAR(KmToMiles(111.195), 69.09, 0.005);
}

TEST(GreatCircleMiles, EqualPointsAreZeroApart)
{
    const double points[][2] = {
        {40.7833, -73.9667},    {0, 0}, {90, 0}, {-33.9461, 151.1772}, {64.8378, -147.7164},
        {12.345678, 98.7654321}};
    for (const auto& p : points) {
        // Exactly 0 is required. Rounding can push the cosine of a zero angle slightly above 1,
        // where an arc cosine would give NaN, and NaN fails this comparison.
        EXPECT_EQ(GreatCircleMiles(p[0], p[1], p[0], p[1]), 0) << p[0] << ' ' << p[1];
    }
}

TEST(GreatCircleMiles, MeasuresArcsOnTheMeanSphere)
{
    // Half the circumference is pi * 6371 km = 20015 km, or 12436.8 miles. Antipodes are the other
    // delicate end, with a cosine close to -1.
    const struct {
        double lat1, lon1, lat2, lon2, miles;
    } cases[] = {
        {40, -74, 41, -74, 69.09},  // one degree along a meridian
        {0, 0, 0, 180, 12436.8},    // antipodes on the equator
        {90, 0, -90, 0, 12436.8},   // pole to pole
        {40.7833, -73.9667, -40.7833, 106.0333, 12436.8},
        {0, 0, 0, 90, 6218.4},  // quarter circle
    };
    for (const auto& c : cases) {
        const double there = GreatCircleMiles(c.lat1, c.lon1, c.lat2, c.lon2);
        EXPECT_NEAR(there, c.miles, 0.05) << c.lat1 << ' ' << c.lon1;
        // Swapping the two points must not change the distance.
        EXPECT_DOUBLE_EQ(GreatCircleMiles(c.lat2, c.lon2, c.lat1, c.lon1), there);
    }
}

TEST(DmsToDegrees, AddsMinutesAndSecondsAsFractions)
{
    EXPECT_DOUBLE_EQ(DmsToDegrees(40, 46, 39), 40.7775);
    EXPECT_DOUBLE_EQ(DmsToDegrees(10, 60, 60), 10 + 1 + 1.0 / 60);
    EXPECT_DOUBLE_EQ(DmsToDegrees(0, 0, 0), 0);
}

TEST(TryDmsToDegrees, AcceptsPartsInRange)
{
    // The latitude flag picks the limit, 90 degrees when true and 180 when false. Minutes and
    // seconds may reach 60 but not 61, so 10, 60, 60 gives 11 + 1/60. A negative part is refused.
    const struct {
        int degrees, minutes, seconds;
        bool latitude;
        std::optional<double> expected;
    } cases[] = {
        {40, 46, 39, true, 40.7775},   {10, 60, 60, true, 11 + 1.0 / 60},
        {90, 0, 0, true, 90},          {91, 0, 0, true, std::nullopt},
        {180, 0, 0, false, 180},       {181, 0, 0, false, std::nullopt},
        {0, 61, 0, false, std::nullopt}, {0, 0, 61, false, std::nullopt},
        {-1, 0, 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto result = TryDmsToDegrees(c.degrees, c.minutes, c.seconds, c.latitude);
        // The assertion ends the test on a mismatch, so the result is not dereferenced while
        // empty.
        ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.degrees << ' ' << c.minutes;
        if (c.expected) {
            EXPECT_DOUBLE_EQ(*result, *c.expected) << c.degrees << ' ' << c.minutes;
        }
    }
}

}  // namespace
}  // namespace nimbrel
