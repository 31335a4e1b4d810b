// The clock and the places of the panels.
#include <QLabel>

#include <QScreen>

#include "display/display_layout.h"
#include "display/form1.h"
#include "display/monitor_choice.h"
#include "display/radar_picture.h"
#include "display/scaled_panel_view.h"
#include "display/window_fit.h"

namespace nimbrel {

void TForm1::DrawMainClock(DateTime t) { clockView_->Draw(t); }

void TForm1::UpdateSize()
{
    SetDisplayPosition();
    clockView_->FitTimeLine(session_.CurrentTime());
    FitDisplay();
}

bool TForm1::ScalesToScreen() const { return CurrentSettings().ScaleToScreen; }

QSize TForm1::LayoutScreenSize() const
{
    return ScalesToScreen() ? DesignDisplaySize : PrimaryScreenSize();
}

// A hack's window shows the display scaled down without "Fit to Screen" too: the host's
// preview is far smaller than the layout.
void TForm1::FitDisplay()
{
    if (panelView_ == nullptr || !displayShown_ ||
        (!ScalesToScreen() && state_.saverMode != SaverMode::Hack && !panelView_->Holds())) {
        return;
    }
    if (!panelView_->Holds()) {
        panelView_->Hold(Panel1, Image1);
    }
    const QRect area = DisplayAreaInWindow();
    const WindowFit fit = ScalesToScreen() ? FillArea(area, Panel1->size())
                          : state_.saverMode == SaverMode::Hack
                              ? FitDisplayToWindow(size(), Panel1->geometry())
                              : WindowFit{};
    panelView_->Follow(fit.scaled ? fit.picture : Panel1->geometry(), area);
}

// The saver over several monitors shows it on the chosen one's part of its window; any other
// window is all the display's.
QRect TForm1::DisplayAreaInWindow() const
{
    if (!ScalesToScreen() || state_.saverMode != SaverMode::FullScreen) {
        return rect();
    }
    const QRect window(mapToGlobal(QPoint(0, 0)), size());
    return DisplayArea(window, ChosenMonitor(CurrentSettings().Monitor)->geometry());
}

void TForm1::SetDisplayPosition()
{
    const DisplayControlSizes sizes{ClockPanel->width(), Image1->width(), Panel1->height()};
    const DisplayLayout layout =
        ComputeDisplayLayout(CurrentSettings(), LayoutScreenSize(), sizes);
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
