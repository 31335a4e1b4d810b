/*
 * Checks the memory of the layout each radar server last answered in. Order puts the known layout
 * first and leaves the other two in the standing order of MapService, Stills and ClassicTree,
 * while Known gives the remembered layout or nothing. Answered replaces what was known, including
 * the layout that certain hosts start with before any answer.
 */
#include "fetch/radar/radar_layouts.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

using enum RadarLayout;

// The classic tree was retired: a server not heard from is asked for it last.
TEST(RadarLayoutMemory, AServerNotHeardFromIsAskedInTodaysLayoutsFirst)
{
    // The memory is const, so asking for a server's layout or order can't record anything about
    // it.
    const RadarLayoutMemory memory;
    EXPECT_EQ(memory.Known(QStringLiteral("radar.example")), std::nullopt);
    EXPECT_EQ(memory.Order(QStringLiteral("radar.example")),
              (std::array<RadarLayout, 3>{MapService, Stills, ClassicTree}));
}

TEST(RadarLayoutMemory, LaterFetchesGoStraightToTheLayoutTheServerAnsweredIn)
{
    RadarLayoutMemory memory;
    memory.Answered(QStringLiteral("https://radar.example"), Stills);
    EXPECT_EQ(memory.Order(QStringLiteral("https://radar.example")),
              (std::array<RadarLayout, 3>{Stills, MapService, ClassicTree}));
    // Spaces around the address, letter case and a closing slash don't make another server.
    EXPECT_EQ(memory.Order(QStringLiteral(" HTTPS://Radar.Example/ ")),
              (std::array<RadarLayout, 3>{Stills, MapService, ClassicTree}));
    // Each server keeps its own.
    EXPECT_EQ(memory.Order(QStringLiteral("mirror.example")),
              (std::array<RadarLayout, 3>{MapService, Stills, ClassicTree}));
    // The latest answer replaces the earlier Stills; a server has one known layout at a time.
    memory.Answered(QStringLiteral("https://radar.example"), ClassicTree);
    EXPECT_EQ(memory.Known(QStringLiteral("https://radar.example")), ClassicTree);
}

TEST(RadarLayoutMemory, AHostAndItsPlainUrlAreOneServer)
{
    RadarLayoutMemory memory;
    // An address without a scheme is taken as http, so what is learnt here holds for the http
    // address but not for https on the same host and port.
    memory.Answered(QStringLiteral("127.0.0.1:8080"), Stills);
    EXPECT_EQ(memory.Known(QStringLiteral("http://127.0.0.1:8080")), Stills);
    EXPECT_EQ(memory.Known(QStringLiteral("https://127.0.0.1:8080")), std::nullopt);
}

// Its classic tree was retired: the first fetch asks for the stills.
TEST(RadarLayoutMemory, TheNwsRadarHostKeepsStillsUntilItAnswersOtherwise)
{
    RadarLayoutMemory memory;
    // The starting layout holds for the host with http, with https or with no scheme, though
    // answers are kept apart by scheme.
    for (const char* server : {"https://radar.weather.gov", "radar.weather.gov",
                               "http://RADAR.weather.gov/"}) {
        EXPECT_EQ(memory.Known(QString::fromLatin1(server)), Stills) << server;
    }
    // The whole host name has to match; beginning with the known one is not enough.
    EXPECT_EQ(memory.Known(QStringLiteral("https://radar.weather.gov.example")), std::nullopt);
    // An answer outranks the starting layout. Stills then gets no second place for having been
    // known: it falls back behind MapService.
    memory.Answered(QStringLiteral("https://radar.weather.gov"), ClassicTree);
    EXPECT_EQ(memory.Order(QStringLiteral("https://radar.weather.gov")),
              (std::array<RadarLayout, 3>{ClassicTree, MapService, Stills}));
}

TEST(RadarLayoutMemory, TheNwsMapHostIsAMapServiceUntilItAnswersOtherwise)
{
    RadarLayoutMemory memory;
    EXPECT_TRUE(memory.IsMapService(QStringLiteral("https://opengeo.ncep.noaa.gov/geoserver")));
    // A geoserver path marks a map service on this local host too, before any answer, with or
    // without the closing slash.
    EXPECT_TRUE(memory.IsMapService(QStringLiteral("127.0.0.1:8080/geoserver/")));
    EXPECT_FALSE(memory.IsMapService(QStringLiteral("https://radar.weather.gov")));
    memory.Answered(QStringLiteral("https://opengeo.ncep.noaa.gov/geoserver"), Stills);
    EXPECT_TRUE(memory.KeepsStills(QStringLiteral("https://opengeo.ncep.noaa.gov/geoserver")));
}

TEST(RadarLayoutName, NamesEveryLayout)
{
    EXPECT_EQ(RadarLayoutName(MapService), QStringLiteral("map service"));
    EXPECT_EQ(RadarLayoutName(ClassicTree), QStringLiteral("classic tree"));
    EXPECT_EQ(RadarLayoutName(Stills), QStringLiteral("today's stills"));
}

}  // namespace
}  // namespace nimbrel
