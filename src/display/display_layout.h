#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

#include "settings/settings.h"

namespace nimbrel {

// The display's own size, for which its layout was made: the screen it is laid out for when it
// is drawn scaled to the screen.
inline constexpr QSize DesignDisplaySize{1020, 645};

// Design sizes of the controls the layout works with.
struct DisplayControlSizes {
    int clockPanelWidth = 400;
    int imageWidth = 600;
    int panel1Height = 645;
};

// Where SetDisplayPosition puts things; a panel top that is empty stays as it was.
struct DisplayLayout {
    bool lastRadarVisible = false;
    bool hintVisible = false;
    int panelLeft = 0;  // of ClockPanel and TemperaturePanel, inside Panel1
    int panel1Width = 0;
    QPoint panel1Position;
    std::optional<int> clockPanelTop;
    std::optional<int> temperaturePanelTop;
};

// The placing of the display on a primary screen of the given size.
DisplayLayout ComputeDisplayLayout(const Settings& settings, QSize screen,
                                   const DisplayControlSizes& sizes = {});

// The time line's font size (points) and top (pixels) for a time text of so many characters.
struct TimeLineFont {
    int points = 0;
    int top = 0;
};
TimeLineFont TimeLineFontForLength(int characters);

// Points to pixels at the 96 dots per inch the design sizes assume, rounded.
int PointsToPixels(int points);

}  // namespace nimbrel
