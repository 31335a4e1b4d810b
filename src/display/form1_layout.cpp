// The clock and the places of the panels.
#include <QLabel>

#include "display/display_layout.h"
#include "display/form1.h"

namespace nimbrel {

void TForm1::DrawMainClock(DateTime t) { clockView_->Draw(t); }

void TForm1::UpdateSize()
{
    SetDisplayPosition();
    clockView_->FitTimeLine(session_.CurrentTime());
}

void TForm1::SetDisplayPosition()
{
    const DisplayControlSizes sizes{ClockPanel->width(), Image1->width(), Panel1->height()};
    const DisplayLayout layout =
        ComputeDisplayLayout(CurrentSettings(), PrimaryScreenSize(), sizes);
    LastRadarLab1->setVisible(layout.lastRadarVisible);
    HintLab->setVisible(layout.hintVisible);
    ClockPanel->move(layout.panelLeft, layout.clockPanelTop.value_or(ClockPanel->y()));
    TemperaturePanel->move(layout.panelLeft,
                           layout.temperaturePanelTop.value_or(TemperaturePanel->y()));
    Panel1->setGeometry(QRect(layout.panel1Position, QSize(layout.panel1Width, Panel1->height())));
}

// What the settings dialog changed shows at once, in the preview too.
void TForm1::UpdateDisplay()
{
    const Settings& settings = CurrentSettings();
    SetBackgroundColor(settings.BackgroundColor);
    Label2->setVisible(settings.ShowDay);
    Label6->setVisible(settings.ShowDate);
    UpdateSize();
    DrawMainClock(session_.CurrentTime());
    DisplayTemperature();
    PaintScreenBMP();
}

void TForm1::SetRadarVisibility(bool visible) { radarPanel_->SetRadarVisibility(visible); }

void TForm1::ShowWarnings(bool shown) { radarPanel_->ShowWarnings(shown); }

}  // namespace nimbrel
