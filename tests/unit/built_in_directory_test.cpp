#include <gtest/gtest.h>

#include "directory/station_directory.h"

namespace nimbrel {
namespace {

class BuiltInDirectory : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadBigList(directory_); }

    static QString LineOf(const QString& code)
    {
        for (const QString& line : directory_.StationDirectory) {
            if (DirectoryField(4, line) == code) {
                return line;
            }
        }
        return {};
    }

    static inline DirectoryState directory_;
};

TEST_F(BuiltInDirectory, HoldsTheStationsAndPlaces)
{
    ASSERT_TRUE(directory_.DirectoryLoaded);
    EXPECT_EQ(directory_.StationDirectory.size(), 42395);
    const QStringList countries = GetCountryNames(directory_.StationDirectory);
    EXPECT_EQ(countries.size(), 214);
    EXPECT_EQ(countries.first(), u"United States");
    EXPECT_EQ(countries.count(u"Canada"_qs), 1);
    EXPECT_FALSE(countries.contains(u"US"_qs));
}

TEST_F(BuiltInDirectory, EveryLineHasANameACountryAndAPosition)
{
    int withoutPosition = 0;
    for (const QString& text : directory_.StationDirectory) {
        const std::optional<DirectoryLine> line = ParseDirectoryLine(text);
        ASSERT_TRUE(line.has_value()) << qPrintable(text);
        EXPECT_FALSE(line->name.isEmpty()) << qPrintable(text);
        EXPECT_FALSE(line->country.isEmpty()) << qPrintable(text);
        withoutPosition += line->position ? 0 : 1;
    }
    EXPECT_LT(withoutPosition, 20);
}

TEST_F(BuiltInDirectory, KnowsSeattleAndCalgary)
{
    const struct {
        const char* code;
        const char* line;
    } cases[] = {
        {"KSEA", "Seattle-Tacoma International Airport;WA;US;KSEA;47-27N;122-19W;131"},
        {"CYYC", "Calgary International;AB;Canada;CYYC;51-07N;114-01W;1077"},
        {"CYVR", "Vancouver International Air-Port;BC;Canada;CYVR;49-11N;123-10W;3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineOf(QString::fromUtf8(c.code)), QString::fromUtf8(c.line)) << c.code;
    }
}

TEST_F(BuiltInDirectory, GivesAPlaceItsNearestStation)
{
    const std::optional<GeoPosition> tacoma =
        ParseStationPosition(QStringLiteral("Tacoma;WA;US;;47-15-08N;122-27-35W;98"));
    ASSERT_TRUE(tacoma.has_value());
    const QString code = FindClosest(directory_.StationDirectory, *tacoma);
    EXPECT_EQ(code, u"KTIW");
}

}  // namespace
}  // namespace nimbrel
