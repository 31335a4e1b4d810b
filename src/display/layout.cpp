/*
 * Places the display's panels and sizes the clock text. Both steps recompute from the current
 * settings, screen size or clock, so they can be run again after any of these change.
 */
#include <QLabel>

#include "display/display_layout.h"
#include "display/form1.h"

namespace nimbrel {

void TForm1::UpdateSize()
{
    SetDisplayPosition();
    const TimeLineFont timeFont =
        TimeLineFontForLength(static_cast<int>(GetTimeString(clock()).size()));
    // Starts from the label's own font, so family and weight stay and just the pixel size changes.
    QFont font = Label4->font();
    font.setPixelSize(PointsToPixels(timeFont.points));
    Label4->setFont(font);
    Label4->move(Label4->x(), timeFont.top);
}

void TForm1::SetDisplayPosition()
{
    const DisplayControlSizes sizes{ClockPanel->width(), Image1->width(), Panel1->height()};
    const DisplayLayout layout =
        ComputeDisplayLayout(CurrentSettings(), PrimaryScreenSize(), sizes);
    LastRadarLab1->setVisible(layout.lastRadarVisible);
    HintLab->setVisible(layout.hintVisible);
    // A layout without a top for this panel leaves it at its present height on the screen; the
    // left edge is always set.
    ClockPanel->move(layout.panelLeft, layout.clockPanelTop.value_or(ClockPanel->y()));
    TemperaturePanel->move(layout.panelLeft,
                           layout.temperaturePanelTop.value_or(TemperaturePanel->y()));
    Panel1->setGeometry(QRect(layout.panel1Position, QSize(layout.panel1Width, Panel1->height())));
}

}  // namespace nimbrel
