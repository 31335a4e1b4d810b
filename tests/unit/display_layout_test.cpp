/*
 * Checks the geometry of the display: font size and top for the time line, and the position of the
 * clock and temperature panels within Panel1 and of Panel1 on the screen. A table gives exact
 * pixels for chosen settings and screens, then a sweep over many widths checks that the panels
 * stay inside Panel1. The helper Shown builds the settings for both.
 */
#include "display/display_layout.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

TEST(TimeLineFontTest, FollowsTheLengthOfTheTime)
{
    // Up to five characters share the largest font; from six on, each further character shrinks it
    // and moves the top down, to keep the longer text in its place.
    const struct {
        int characters, points, top;
    } cases[] = {{4, 120, 55}, {5, 120, 55}, {6, 72, 88},   {7, 64, 92},
                 {8, 56, 97},  {9, 48, 105}, {10, 40, 115}, {11, 32, 130}};
    for (const auto& c : cases) {
        const TimeLineFont font = TimeLineFontForLength(c.characters);
        EXPECT_EQ(font.points, c.points) << c.characters;
        EXPECT_EQ(font.top, c.top) << c.characters;
    }
}

TEST(TimeLineFontTest, PointsBecomePixelsAtNinetySixDotsPerInch)
{
    // A point is 1/72 inch, so pixels are points * 96 / 72, rounded to the nearest: 56 points give
    // 74.67 and so 75, 32 give 42.67 and so 43.
    const struct {
        int points, pixels;
    } cases[] = {{120, 160}, {56, 75}, {32, 43}, {9, 12}, {72, 96}};
    for (const auto& c : cases) {
        EXPECT_EQ(PointsToPixels(c.points), c.pixels) << c.points;
    }
}

Settings Shown(bool radar, bool clock, bool temperature, bool centre)
{
    Settings settings;
    settings.ShowRadar = radar;
    settings.ShowClock = clock;
    settings.ShowTemperature = temperature;
    settings.CenterDisplay = centre;
    return settings;
}

// One row of the table. Panel lefts and tops are relative to Panel1, whose own position is on the
// screen; an empty top means that the panel is not shown.
struct LayoutCase {
    const char* name;
    Settings settings;
    QSize screen;
    int panelLeft;
    int panel1Width;
    QPoint panel1Position;
    std::optional<int> clockTop;
    std::optional<int> temperatureTop;
};

class DisplayLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DisplayLayoutTest, PlacesThePanels)
{
    const LayoutCase& c = GetParam();
    const DisplayLayout layout = ComputeDisplayLayout(c.settings, c.screen);
    EXPECT_EQ(layout.panelLeft, c.panelLeft);
    EXPECT_EQ(layout.panel1Width, c.panel1Width);
    EXPECT_EQ(layout.panel1Position, c.panel1Position);
    // An empty optional never equals 0, so a hidden panel that was given a top of 0 would fail
    // here.
    EXPECT_EQ(layout.clockPanelTop, c.clockTop);
    EXPECT_EQ(layout.temperaturePanelTop, c.temperatureTop);
}

const QSize Wide{1920, 1080};
const QSize Small{1280, 1024};

// Off centre, Panel1 sits in the middle of the screen: (1920 - 1020) / 2 = 450, and on the
// 800-pixel screen (800 - 1020) / 2 = -110. With neither clock nor temperature it shrinks to 650,
// and centring gives (1920 - 650) / 2 = 635. Without the radar, centring puts the panels in
// mid-screen: on the wide screen 140 + 620 = 760 leaves room for 400 pixels around the middle at
// 960. The temperature moves up from 310 to 0 when the clock is hidden. The lambda turns each name
// into the test's suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayLayoutTest,
    ::testing::Values(
        LayoutCase{
            "AllShownCentred", Shown(true, true, true, true), Wide, 620, 1020, {0, 100}, 0, 310},
        LayoutCase{"AllShownNotCentred",
                   Shown(true, true, true, false),
                   Wide,
                   620,
                   1020,
                   {450, 217},
                   0,
                   310},
        LayoutCase{"ClockOnlyNotCentred",
                   Shown(true, true, false, false),
                   Wide,
                   620,
                   1020,
                   {450, 217},
                   0,
                   std::nullopt},
        LayoutCase{"TemperatureOnlyNotCentred",
                   Shown(true, false, true, false),
                   Wide,
                   620,
                   1020,
                   {450, 217},
                   std::nullopt,
                   0},
        LayoutCase{"RadarOnlyCentred",
                   Shown(true, false, false, true),
                   Wide,
                   620,
                   650,
                   {635, 100},
                   std::nullopt,
                   std::nullopt},
        LayoutCase{"RadarOnlyNotCentred",
                   Shown(true, false, false, false),
                   Wide,
                   620,
                   650,
                   {0, 217},
                   std::nullopt,
                   std::nullopt},
        LayoutCase{
            "NoRadarCentred", Shown(false, true, true, true), Small, 440, 1020, {0, 100}, 0, 310},
        LayoutCase{"NoRadarCentredOnAWideScreen",
                   Shown(false, true, true, true),
                   Wide,
                   620,
                   1020,
                   {140, 100},
                   0,
                   310},
        LayoutCase{"NoRadarNotCentred",
                   Shown(false, true, false, false),
                   Small,
                   0,
                   1020,
                   {130, 189},
                   0,
                   std::nullopt},
        LayoutCase{"ScreenNarrowerThanThePanel",
                   Shown(true, true, true, false),
                   QSize(800, 600),
                   620,
                   1020,
                   {-110, -22},
                   0,
                   310}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the screen, the panels lie inside Panel1, so its picture never cuts them; without the
// radar, on any screen as wide as Panel1, they also lie on the screen.
TEST(DisplayLayoutTest, PanelsLieInsidePanel1AtEverySize)
{
    const int panelWidth = DisplayControlSizes().clockPanelWidth;
    // Screens from 640 to 3840 pixels wide in the shape 16:9, so 640 comes with a height of 360.
    for (int width = 640; width <= 3840; width += 40) {
        for (const bool radar : {false, true}) {
            for (const bool centre : {false, true}) {
                const QSize screen(width, width * 9 / 16);
                const DisplayLayout layout =
                    ComputeDisplayLayout(Shown(radar, true, true, centre), screen);
                // panelLeft counts from Panel1's edge, so Panel1's own x is added to get the place
                // on the screen.
                const int screenLeft = layout.panel1Position.x() + layout.panelLeft;
                EXPECT_GE(layout.panelLeft, 0) << width << radar << centre;
                EXPECT_LE(layout.panelLeft + panelWidth, layout.panel1Width)
                    << width << radar << centre;
                // A screen narrower than Panel1 is left out, since Panel1 then starts left of the
                // screen, as with -110 in the table.
                if (!radar && width >= layout.panel1Width) {
                    EXPECT_GE(screenLeft, 0) << width << centre;
                    EXPECT_LE(screenLeft + panelWidth, width) << width << centre;
                }
            }
        }
    }
}

TEST(DisplayLayoutTest, BottomTextAndHintsNeedTheRadar)
{
    for (const bool radar : {false, true}) {
        for (const bool wanted : {false, true}) {
            // Clock, temperature and centring stay on, so the results can differ only through the
            // radar and the wanted flag.
            Settings settings = Shown(radar, true, true, true);
            settings.ShowBottomText = wanted;
            settings.ShowHints = wanted;
            const DisplayLayout layout = ComputeDisplayLayout(settings, Wide);
            EXPECT_EQ(layout.lastRadarVisible, radar && wanted);
            EXPECT_EQ(layout.hintVisible, radar && wanted);
        }
    }
}

}  // namespace
}  // namespace nimbrel
