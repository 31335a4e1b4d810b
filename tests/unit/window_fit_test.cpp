/*
 * Checks the geometry that decides where the panel is drawn in a window, on a monitor or in a
 * given area. FitDisplayToWindow leaves the layout alone when the panel lies inside the window,
 * and otherwise gives a rectangle for the panel alone, shrunk if need be. FillArea also enlarges,
 * and DisplayArea picks the part of a window that one monitor shows. The tables hold expected
 * rectangles worked out in whole pixels, rounded down.
 */
#include "display/window_fit.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

struct FitCase {
    const char* what;
    QSize window;
    QRect panel;  // as the layout puts it for the window's size
    bool scaled;
    // Left null where scaled is false, since the layout is then shown as it stands.
    QRect picture;
};

// GoogleTest finds this overload by the argument's type and names the case in its output, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.what; }

class WindowFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFitTest, ShowsTheLayoutWhenItFitsElseThePanelScaledAndCentred)
{
    const FitCase& c = GetParam();
    const WindowFit fit = FitDisplayToWindow(c.window, c.panel);
    EXPECT_EQ(fit.scaled, c.scaled);
    EXPECT_EQ(fit.picture, c.picture);
}

// The smaller of the two ratios sets the scale. For 725 x 407 the height decides: 1020 * 407 / 645
// is 643 rounded down, and (725 - 643) / 2 puts the left edge at 41. The scale stops at 1, so the
// 1100 x 700 window gets the panel at its own size, centred at (40, 27). There scaled is true
// although the size is unchanged: it means that the panel is drawn in place of the layout.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowFitTest,
    testing::Values(
        FitCase{"a full-HD screen", {1920, 1080}, {450, 217, 1020, 645}, false, {}},
        FitCase{"just the panel's size", {1020, 645}, {0, 0, 1020, 645}, false, {}},
        FitCase{
            "XScreenSaver's preview", {725, 407}, {-147, -119, 1020, 645}, true, {41, 0, 643, 407}},
        FitCase{"the smallest window", {320, 200}, {-350, -222, 1020, 645}, true, {2, 0, 316, 200}},
        FitCase{"tall and narrow", {400, 800}, {-310, 77, 1020, 645}, true, {0, 274, 400, 252}},
        FitCase{"the radar alone", {725, 407}, {37, -119, 650, 645}, true, {157, 0, 410, 407}},
        FitCase{"room enough, but the layout runs off the bottom",
                {1100, 700},
                {0, 100, 1020, 645},
                true,
                {40, 27, 1020, 645}},
        FitCase{"one pixel short", {1019, 645}, {0, 0, 1020, 645}, true, {0, 0, 1019, 644}},
        FitCase{"no window yet", {0, 0}, {0, 0, 1020, 645}, false, {}}));

struct FillCase {
    const char* what;
    QRect area;
    QSize panel;
    QRect picture;
};

void PrintTo(const FillCase& c, std::ostream* out) { *out << c.what; }

class FillAreaTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillAreaTest, ScalesThePanelToTheLargestSizeTheAreaHoldsCentred)
{
    const FillCase& c = GetParam();
    const WindowFit fit = FillArea(c.area, c.panel);
    // This holds even where the area has just the panel's size and the picture equals the area.
    EXPECT_TRUE(fit.scaled);
    EXPECT_EQ(fit.picture, c.picture);
}

// Full HD is limited by its height: 1020 * 1080 / 645 is 1707 rounded down, and half of the 213
// columns left over is 106. The second monitor is limited by its width, 645 * 1280 / 1020 being
// 809, and its picture keeps the area's offset of 1920.
INSTANTIATE_TEST_SUITE_P(
    Areas, FillAreaTest,
    testing::Values(
        FillCase{"full HD", {0, 0, 1920, 1080}, {1020, 645}, {106, 0, 1707, 1080}},
        FillCase{"4K", {0, 0, 3840, 2160}, {1020, 645}, {212, 0, 3415, 2160}},
        FillCase{"portrait", {0, 0, 1080, 1920}, {1020, 645}, {0, 619, 1080, 682}},
        FillCase{"the panel's own size", {0, 0, 1020, 645}, {1020, 645}, {0, 0, 1020, 645}},
        FillCase{"a small window", {0, 0, 725, 407}, {1020, 645}, {41, 0, 643, 407}},
        FillCase{"the radar alone", {0, 0, 1280, 1024}, {650, 645}, {124, 0, 1031, 1024}},
        FillCase{"the second monitor", {1920, 0, 1280, 1024}, {1020, 645}, {1920, 107, 1280, 809}}));

TEST(FillAreaTest, NothingToFillIsNoFit)
{
    EXPECT_FALSE(FillArea({0, 0, 0, 0}, {1020, 645}).scaled);
}

TEST(DisplayAreaTest, TheChosenMonitorsPartOfTheWindowElseTheWholeWindow)
{
    const QRect desktop(0, 0, 3200, 1080);
    EXPECT_EQ(DisplayArea(desktop, {0, 0, 1920, 1080}), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(DisplayArea(desktop, {1920, 0, 1280, 1024}), QRect(1920, 0, 1280, 1024));
    // The answer is in the window's own coordinates. A window that starts at 1920 on the desktop,
    // where the monitor also starts, has the monitor's part at its origin.
    EXPECT_EQ(DisplayArea({1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}), QRect(0, 0, 1280, 1024));
    // This window does not touch the monitor, so the whole window is used rather than an empty
    // area.
    EXPECT_EQ(DisplayArea({0, 0, 800, 600}, {1920, 0, 1280, 1024}), QRect(0, 0, 800, 600));
}

}  // namespace
}  // namespace nimbrel
