#include "commands/nearest_command.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

struct PositionCase {
    const char* text;
    std::optional<GeoPosition> position;
    const char* error;  // a part of the message when the text is no position
};

void PrintTo(const PositionCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ReadPositionTest : public testing::TestWithParam<PositionCase> {};

TEST_P(ReadPositionTest, ReadsDecimalDegreesNorthAndEastPositive)
{
    const PositionReading reading = ReadPosition(QString::fromUtf8(GetParam().text));
    ASSERT_EQ(reading.position.has_value(), GetParam().position.has_value())
        << qPrintable(reading.error);
    if (reading.position) {
        EXPECT_DOUBLE_EQ(reading.position->latitude, GetParam().position->latitude);
        EXPECT_DOUBLE_EQ(reading.position->longitude, GetParam().position->longitude);
    } else {
        EXPECT_TRUE(reading.error.contains(QString::fromUtf8(GetParam().error)))
            << qPrintable(reading.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadPositionTest,
    testing::Values(PositionCase{"45.6721,-118.7886", GeoPosition{45.6721, -118.7886}, ""},
                    PositionCase{" -33.9 , 151.2 ", GeoPosition{-33.9, 151.2}, ""},
                    PositionCase{"90,-180", GeoPosition{90, -180}, ""},
                    PositionCase{"90.01,0", std::nullopt, "off the globe"},
                    PositionCase{"0,180.5", std::nullopt, "off the globe"},
                    PositionCase{"45.5", std::nullopt, "is no position"},
                    PositionCase{"45.5,-118,3", std::nullopt, "is no position"},
                    PositionCase{"45,5;-118", std::nullopt, "is no position"},
                    PositionCase{"45°N,118°W", std::nullopt, "is no position"},
                    PositionCase{"nan,0", std::nullopt, "is no position"},
                    PositionCase{"inf,0", std::nullopt, "is no position"},
                    PositionCase{",", std::nullopt, "is no position"}));

TEST(NearestStationText, GivesCodeNameRegionCountryAndKilometres)
{
    const QStringList directory = {
        QStringLiteral("Pendleton;OR;US;;45-40-32N;118-49-11W;455"),
        QStringLiteral("Pendleton Municipal Airport;OR;US;KPDT;45-41-22N;118-50-18W;455"),
        QStringLiteral("Sydney Airport;;Australia;YSSY;33-57S;151-11E;6;YSSY"),
    };
    EXPECT_EQ(NearestStationText(directory, {45.6756, -118.8197}),
              u"KPDT\tPendleton Municipal Airport\tOR\tUnited States\t2.1");
    EXPECT_EQ(NearestStationText(directory, {-33.9, 151.2}),
              u"YSSY\tSydney Airport\t\tAustralia\t5.8");
    EXPECT_EQ(NearestStationText(directory.mid(0, 1), {45.6756, -118.8197}), QString());
}

}  // namespace
}  // namespace nimbrel
