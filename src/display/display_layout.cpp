/*
 * Computes where the clock, temperature and radar parts go for a given screen size, without
 * touching a widget. ComputeDisplayLayout first sets the panels' left edge and Panel1's width,
 * because the placing helpers read them, then places Panel1 for the side panels or for the radar
 * alone. The font helpers at the end are separate arithmetic.
 */
#include "display/display_layout.h"

namespace nimbrel {

namespace {

inline constexpr int RadarPanelLeft = 620;
inline constexpr int FullPanelWidth = 1020;
inline constexpr int ImageMargin = 50;
inline constexpr int TopMargin = 100;
inline constexpr int TemperaturePanelTop = 310;

// "Half" of a size difference, truncated toward zero as the layout has always done.
int Half(int value) { return value / 2; }

void PlacePanelsShown(const Settings& settings, QSize screen, int panelHeight,
                      DisplayLayout& layout)
{
    if (settings.CenterDisplay) {
        layout.panel1Position = {0, TopMargin};
        layout.clockPanelTop = 0;
        layout.temperaturePanelTop = TemperaturePanelTop;
        return;
    }
    // On a 1920x1080 screen with a panel height of 645 this gives x = 900 / 2 = 450 and y = 435 /
    // 2 = 217.
    layout.panel1Position = {Half(screen.width() - layout.panel1Width),
                             Half(screen.height() - panelHeight)};
    if (settings.ShowClock && settings.ShowTemperature) {
        layout.clockPanelTop = 0;
        layout.temperaturePanelTop = TemperaturePanelTop;
    } else if (settings.ShowClock) {
        layout.clockPanelTop = 0;
    } else {
        // The caller comes here only with at least one panel shown, so this is temperature alone,
        // moved up to the top.
        layout.temperaturePanelTop = 0;
    }
}

void PlaceRadarOnly(const Settings& settings, QSize screen, int panelHeight, DisplayLayout& layout)
{
    layout.panel1Position = settings.CenterDisplay
                                ? QPoint(Half(screen.width() - layout.panel1Width), TopMargin)
                                : QPoint(0, Half(screen.height() - panelHeight));
}

// Panels centred on a screen much wider than Panel1 would start beyond its right edge and be
// cut off; Panel1 moves right instead, so the panels keep their place on the screen.
void KeepPanelsInsidePanel1(int clockPanelWidth, DisplayLayout& layout)
{
    // Centred without radar on a 1920 wide screen, panelLeft is 760 and the overhang 760 + 400 -
    // 1020 = 140. Panel1 moves from 0 to 140 and panelLeft drops to 620, which still adds up to
    // 760.
    const int overhang = layout.panelLeft + clockPanelWidth - layout.panel1Width;
    if (overhang > 0) {
        layout.panel1Position.rx() += overhang;
        layout.panelLeft -= overhang;
    }
}

}  // namespace

DisplayLayout ComputeDisplayLayout(const Settings& settings, QSize screen,
                                   const DisplayControlSizes& sizes)
{
    DisplayLayout layout;
    layout.lastRadarVisible = settings.ShowBottomText && settings.ShowRadar;
    layout.hintVisible = settings.ShowHints && settings.ShowRadar;
    if (settings.ShowRadar) {
        layout.panelLeft = RadarPanelLeft;
    } else if (settings.CenterDisplay) {
        layout.panelLeft = Half(screen.width() - sizes.clockPanelWidth);
    }
    const bool panelsShown = settings.ShowClock || settings.ShowTemperature;
    layout.panel1Width = panelsShown ? FullPanelWidth : sizes.imageWidth + ImageMargin;
    if (panelsShown) {
        PlacePanelsShown(settings, screen, sizes.panel1Height, layout);
        KeepPanelsInsidePanel1(sizes.clockPanelWidth, layout);
    } else {
        PlaceRadarOnly(settings, screen, sizes.panel1Height, layout);
    }
    return layout;
}

TimeLineFont TimeLineFontForLength(int characters)
{
    if (characters <= 5) {
        return {120, 55};
    }
    // Longer texts get a smaller font set lower: 8 characters give 56 points and a top of 55 + 42
    // = 97.
    const int points = 120 - 8 * characters;
    return {points, 55 + static_cast<int>(120.0 / points * 20)};
}

// Adding 36, half the divisor, rounds to the nearest pixel: 11 points are 14.67 pixels and give
// 15.
int PointsToPixels(int points) { return (points * 96 + 36) / 72; }

}  // namespace nimbrel
