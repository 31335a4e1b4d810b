/*
 * Checks the station list that LoadBigList puts into a DirectoryState: its size, the form of its
 * lines, and chosen stations, places and provinces. A line is text split by semicolons, with
 * fields counted from 1: name, region, country, station code, latitude, longitude and a last
 * number. The list is loaded once and shared by the tests, which only read it. They find lines
 * with LineWith or walk the whole list, then put them through the directory's own parsing and
 * search functions.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "directory/place_list.h"
#include "directory/region_tables.h"
#include "directory/station_directory.h"

namespace nimbrel {
namespace {

class BuiltInDirectory : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tens of thousands of lines are not
    // loaded again for each test.
    static void SetUpTestSuite() { LoadBigList(directory_); }

    // The first line whose field `n` is `value`; empty when there is none.
    static QString LineWith(int n, const QString& value, const QString& region = {})
    {
        // The match is exact, case included, and the earliest line wins. A name can occur in
        // several regions, so callers that look up a place by name can pass the region too.
        for (const QString& line : directory_.StationDirectory) {
            if (DirectoryField(n, line) == value &&
                (region.isEmpty() || DirectoryField(2, line) == region)) {
                return line;
            }
        }
        return {};
    }

    // Inline, so this static member needs no definition outside the class.
    static inline DirectoryState directory_;
};

TEST_F(BuiltInDirectory, HoldsTheStationsAndPlaces)
{
    // Stops here if loading failed, since first() below needs a list that is not empty.
    ASSERT_TRUE(directory_.DirectoryLoaded);
    // An exact count: adding or removing a line of the list means changing it here.
    EXPECT_EQ(directory_.StationDirectory.size(), 41882);
    const QStringList countries = GetCountryNames(directory_.StationDirectory);
    EXPECT_EQ(countries.size(), 203);
    // The lines themselves hold "US"; GetCountryNames gives the full name in its place and puts it
    // first.
    EXPECT_EQ(countries.first(), u"United States");
    EXPECT_EQ(countries.count(u"Canada"_qs), 1);
    EXPECT_FALSE(countries.contains(u"US"_qs));
}

TEST_F(BuiltInDirectory, EveryLineHasANameACountryAndAPosition)
{
    for (const QString& text : directory_.StationDirectory) {
        const std::optional<DirectoryLine> line = ParseDirectoryLine(text);
        // The optional must hold a value before the checks below dereference it.
        ASSERT_TRUE(line.has_value()) << qPrintable(text);
        EXPECT_FALSE(line->name.isEmpty()) << qPrintable(text);
        EXPECT_FALSE(line->country.isEmpty()) << qPrintable(text);
        EXPECT_TRUE(line->position.has_value()) << qPrintable(text);
    }
}

TEST_F(BuiltInDirectory, KnowsSeattleCalgaryAndTheStationsWhosePositionsTheListGetsWrong)
{
    // Positions are degrees and minutes, with seconds where known: 47-27N is 47 + 27/60 = 47.45
    // degrees. In 45-70N and 29-95N the minutes exceed 59, which is why they cannot be read.
    const struct {
        const char* code;
        const char* line;
    } cases[] = {
        {"KSEA", "Seattle-Tacoma International Airport;WA;US;KSEA;47-27N;122-19W;131"},
        {"CYYC", "Calgary International;AB;Canada;CYYC;51-07N;114-01W;1077"},
        // Their own coordinates (45-70N 118-83W, 29-95N) do not read; their upper-air sites'
        // do.
        {"KPDT", "Pendleton Municipal Airport;OR;US;KPDT;45-41-22N;118-50-18W;455"},
        {"KBPT", "Southeast Texas Rgnl Airport;TX;US;KBPT;29-57-27N;094-01-21W;5"},
    };
    for (const auto& c : cases) {
        // Compares the whole line, so a change to any field shows; an unknown code gives an empty
        // line and fails as well.
        EXPECT_EQ(LineWith(4, QString::fromUtf8(c.code)), QString::fromUtf8(c.line)) << c.code;
    }
}

TEST_F(BuiltInDirectory, OffersOnlyStationsThatPublishReports)
{
    // Meigs Field closed in 2003; the radar sites (Birmingham's is KBMX) report no observations.
    for (const char* name : {"Chicago / Meigs", "Chicago Weather Service Forecast Office"}) {
        const QString line = LineWith(1, QString::fromUtf8(name), u"IL"_qs);
        // Without this, a name the list lacks could pass the next check, as its empty line has no
        // station code either.
        ASSERT_FALSE(line.isEmpty()) << name;
        // A blank code keeps the entry in the list as a place without offering it as a station.
        EXPECT_TRUE(DirectoryField(4, line).isEmpty()) << qPrintable(line);
    }
    for (const QString& line : directory_.StationDirectory) {
        EXPECT_FALSE(DirectoryField(1, line).endsWith(u"Nexrad"_qs, Qt::CaseInsensitive))
            << qPrintable(line);
    }
    const struct {
        const char* place;
        const char* region;
        const char* nearest;
    } cases[] = {
        {"Pendleton", "OR", "KPDT"},
        {"Beaumont", "TX", "KBPT"},
        {"Chicago", "IL", "KMDW"},  // not KCGX
        {"Calera", "AL", "KEET"},   // not KBMX
    };
    for (const auto& c : cases) {
        const QString line = LineWith(1, QString::fromUtf8(c.place), QString::fromUtf8(c.region));
        // The search starts from the place's own position in the list, so a wrong position there
        // can also change which station is found.
        const std::optional<GeoPosition> position = ParseStationPosition(line);
        ASSERT_TRUE(position.has_value()) << c.place;
        EXPECT_EQ(FindClosest(directory_.StationDirectory, *position), QString::fromUtf8(c.nearest))
            << c.place;
    }
}

TEST_F(BuiltInDirectory, FilesEachCanadianStationUnderTheProvinceItLiesIn)
{
    const struct {
        const char* name;
        const char* province;
    } cases[] = {
        {"Iqaluit", "NU"},
        {"Resolute", "NU"},
        {"Cambridge Bay", "NU"},
        {"Rankin Inlet", "NU"},
        {"Baker Lake", "NU"},
        {"Sanikiluaq Airport", "NU"},
        {"Dawson Creek Airport", "BC"},
        {"Chatham Can-Mil", "NB"},
        {"Point Escuminac Meteorological Aeronautical Presentation System", "NB"},
        {"Southend Automatic Weather Reporting System", "SK"},
        {"Collins Bay Automatic Weather Reporting System", "SK"},
        {"Peawanuck Meteorological Aeronautical Presentation System", "ON"},
    };
    for (const auto& c : cases) {
        // Looks up by name alone, because the region is what is being tested.
        const QString line = LineWith(1, QString::fromUtf8(c.name));
        EXPECT_EQ(DirectoryField(3, line), u"Canada") << c.name;
        EXPECT_EQ(DirectoryField(2, line), QString::fromUtf8(c.province)) << c.name;
    }
    // The Northwest Territories lie west of 102 degrees west; Nunavut takes all east of them.
    constexpr double NunavutBorderLongitude = -102;
    for (const QString& line : directory_.StationDirectory) {
        if (DirectoryField(2, line) == u"NT") {
            // West is negative, so a longitude of -114 passes and -95 fails; exactly -102 fails
            // too.
            EXPECT_LT(ParseStationPosition(line)->longitude, NunavutBorderLongitude)
                << qPrintable(line);
        }
    }
}

TEST_F(BuiltInDirectory, NoTwoEntriesOfAStateOrProvinceReadTheSame)
{
    const QString illinois = RegionCode(StateTable(), 14);
    // The row number is tied to the table's order, so this stops the test if the rows have moved.
    ASSERT_EQ(illinois, u"IL");
    EXPECT_EQ(RegionPlaces(directory_.StationDirectory, illinois).names.count(u"Chicago"_qs), 1);
    for (const auto* table : {&StateTable(), &ProvinceTable()}) {
        for (int row = 0; row < int(table->size()); ++row) {
            const QString region = RegionCode(*table, row);
            // A new set for each region: the same name may stand in two regions, but not twice in
            // one.
            QSet<QString> seen;
            for (const QString& name : RegionPlaces(directory_.StationDirectory, region).names) {
                // Spaces at the ends and letter case are ignored, so "Chicago " and "CHICAGO"
                // would count as one reading.
                const QString reading = name.trimmed().toCaseFolded();
                EXPECT_FALSE(seen.contains(reading)) << qPrintable(region + ": " + name);
                seen.insert(reading);
            }
        }
    }
}

}  // namespace
}  // namespace nimbrel
