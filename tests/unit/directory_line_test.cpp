/*
 * Checks the reading of semicolon-separated directory lines, from a single coordinate up to the
 * whole record. The fields are name, region, country, code, latitude, longitude and elevation, in
 * that order. A coordinate that cannot be read costs the line its position, while the other fields
 * are still returned.
 */
#include "directory/directory_line.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

TEST(ParseCoordinate, ReadsDegreesMinutesSecondsAndHemisphere)
{
    // Minutes count as sixtieths and seconds as 3600ths: 40-46-39N is 40 + 46/60 + 39/3600 =
    // 40.7775. S and W make the value negative, but a leading minus does not. Signs such as ° are
    // skipped, and minutes or seconds of 60 are accepted.
    const struct {
        const char* text;
        double degrees;
    } cases[] = {
        {"40-46-39N", 40.7775},   {"073-58W", -(73 + 58 / 60.0)}, {"12-30S", -12.5},
        {"45-30", 45.5},          {"170-00", 170},                {"10-60-60N", 11 + 1 / 60.0},
        {"40°-46'N", 40 + 46 / 60.0}, {"-40-30N", 40.5},          {"147-25-27e", 147.42416666666666},
        {"90-00S", -90},          {"180-00-00W", -180},           {"0-0-0", 0},
    };
    for (const auto& c : cases) {
        const std::optional<double> value = ParseCoordinate(QString::fromUtf8(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_NEAR(*value, c.degrees, 1e-9) << c.text;
    }
}

TEST(ParseCoordinate, RefusesOutOfRangeOverlongOrEmptyParts)
{
    // "4046N" is refused because without a dash it reads as 4046 degrees. N and S allow up to 90
    // degrees, other values up to 180.
    for (const char* text : {"91-00N", "181-00W", "4046N", "100-00S", "45-61N", "10-00-61E",
                             "99999999999-00E", "190", "", "N", "--W", " "}) {
        EXPECT_FALSE(ParseCoordinate(QString::fromUtf8(text)).has_value()) << text;
    }
    EXPECT_FALSE(ParseCoordinate(QString(300, u'1')).has_value());
    // Within the limit until upper-casing doubles every "ß".
    EXPECT_FALSE(ParseCoordinate(QStringLiteral("40-46-00N") + QString(200, QChar(0xDF))).has_value());
}

TEST(ParseStationPosition, NeedsBothCoordinates)
{
    const struct {
        const char* line;
        bool valid;
        double latitude, longitude;
    } cases[] = {
        {"Seattle;WA;US;KSEA;47-27N;122-19W;131", true, 47.45, -(122 + 19 / 60.0)},
        {"Honiara;;Solomon Islands;AGGH;09-25S;160-03E;8", true, -(9 + 25 / 60.0), 160.05},
        {"Nowhere;;;;;122-19W;", false, 0, 0},
        {"Nowhere;;;;47-27N;;", false, 0, 0},
        {"Far;;;;91-00N;122-19W;", false, 0, 0},
        {"Swapped;;;;122-19W;47-27N;", false, 0, 0},  // a longitude in the latitude's field
        {"Found;WA;US;W7N;122-19W;131", false, 0, 0},
        {"Short;;;", false, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<GeoPosition> position = ParseStationPosition(QString::fromUtf8(c.line));
        ASSERT_EQ(position.has_value(), c.valid) << c.line;
        if (c.valid) {
            EXPECT_NEAR(position->latitude, c.latitude, 1e-9) << c.line;
            EXPECT_NEAR(position->longitude, c.longitude, 1e-9) << c.line;
        }
    }
}

TEST(ParseDirectoryLine, ReadsEveryField)
{
    // Region and code are trimmed and upper-cased, the elevation may follow a space, and a field
    // after it is ignored.
    const std::optional<DirectoryLine> line =
        ParseDirectoryLine(QStringLiteral("Calgary International; ab ;Canada; cyyc;51-07N;114-01W; 1077;x"));
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->name, u"Calgary International");
    EXPECT_EQ(line->region, u"AB");
    EXPECT_EQ(line->country, u"Canada");
    EXPECT_EQ(line->code, u"CYYC");
    ASSERT_TRUE(line->position.has_value());
    EXPECT_NEAR(line->position->latitude, 51 + 7 / 60.0, 1e-9);
    EXPECT_EQ(line->elevationMetres, 1077);
}

TEST(ParseDirectoryLine, LeavesOutWhatIsMissing)
{
    // The longitude is empty and "high" is no number, so both optionals stay empty although the
    // line itself is accepted.
    const std::optional<DirectoryLine> place =
        ParseDirectoryLine(QStringLiteral("Abanda;AL;US;;32-31-59N;;high"));
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->code, QString());
    EXPECT_FALSE(place->position.has_value());
    EXPECT_FALSE(place->elevationMetres.has_value());
    // The limit is 255 characters; a line of nothing but empty fields still parses.
    EXPECT_FALSE(ParseDirectoryLine(QString(256, u';')).has_value());
    EXPECT_TRUE(ParseDirectoryLine(QString(255, u';')).has_value());
}

}  // namespace
}  // namespace nimbrel
