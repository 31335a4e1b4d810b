// The main timer: the clock, the panels' minute updates and the periodic refresh; and the layout.
#include <QLabel>
#include <QScopeGuard>

#include "display/clock_format.h"
#include "display/display_layout.h"
#include "display/form1.h"

namespace nimbrel {

// One tick redraws the clock if due, does the minute's updates, and then either starts a refresh
// or marks one as due, not both.
void TForm1::MainTimerTimer()
{
    // A tick never runs inside another one, whatever a step of it lets run.
    if (guard_.Stopping() || inTick_) {
        return;
    }
    inTick_ = true;
    // Clears the flag on every way out, the early return for the preview included; left set, it
    // would block all later ticks.
    const auto leave = qScopeGuard([this] { inTick_ = false; });
    const Settings& settings = CurrentSettings();
    const DateTime t = clock_();
    const int minute = MinuteOfHour(t);
    const bool newMinute = schedule_.IsNewMinute(minute);
    // Without seconds the clock is redrawn only when the minute changes.
    if (settings.ShowSecs || newMinute) {
        DrawMainClock(t);
    }
    // A preview tick ends with the clock: it notes no minute and starts no refresh.
    if (state_.saverMode == SaverMode::Preview) {
        return;
    }
    if (newMinute) {
        schedule_.NoteMinute(minute);
        if (radarView_->RadarAvailable()) {
            ShowRadarTime(RadarFrameCount - 1);
        }
        DisplayTemperature();
    }
    if (schedule_.RefreshDue()) {
        StartRefresh();
    } else if (schedule_.UpdateDue(clock_(), settings.UpdateMinutes)) {
        ExpireRefresh(t);
    }
}

void TForm1::StartRefresh()
{
    const Settings& settings = CurrentSettings();
    schedule_.BeginRefresh();
    mainTimer_->setInterval(RefreshWaitingInterval);
    if (settings.ShowRadar) {
        schedule_.NoteRefreshTime(clock_());
        LoadingLab->show();
    }
    if (settings.ShowTemperature) {
        RunWeather(true, 1);
    }
    // Tested between the weather and the radar, so that a refused connection spares the radar's
    // attempt.
    if (temperatureView_->ConnectionRefused()) {
        // No more downloads, but the clock goes on and input still closes the saver.
        ShowConnectionRefused();
        schedule_.StopDownloads();
    } else if (settings.ShowRadar) {
        RunRadar(true, settings.AnimateRadar);
    }
}

// The next tick starts a refresh.
void TForm1::ExpireRefresh(DateTime t)
{
    schedule_.RequestRefresh(t);
    mainTimer_->setInterval(RefreshStartingInterval);
    radarView_->StopAnimation();
    const QImage& newest = radarView_->Picture().RadarFrame(RadarFrameCount - 1);
    // The animation is halted on the newest frame, the last index; if that frame is still null,
    // the picture stays as it is.
    if (!newest.isNull()) {
        ShowRadarBMP(&newest);
    }
}

QString TForm1::GetTimeString(DateTime t) const { return clockView_->TimeText(t); }

void TForm1::DrawMainClock(DateTime t) { clockView_->Draw(t); }

void TForm1::UpdateSize()
{
    SetDisplayPosition();
    clockView_->FitTimeLine(clock_());
}

void TForm1::SetDisplayPosition()
{
    const DisplayControlSizes sizes{ClockPanel->width(), Image1->width(), Panel1->height()};
    const DisplayLayout layout =
        ComputeDisplayLayout(CurrentSettings(), PrimaryScreenSize(), sizes);
    LastRadarLab1->setVisible(layout.lastRadarVisible);
    HintLab->setVisible(layout.hintVisible);
    // The layout may give no top for a panel; value_or then keeps its present one, so a panel at y
    // 40 stays at 40 and only its left edge moves.
    ClockPanel->move(layout.panelLeft, layout.clockPanelTop.value_or(ClockPanel->y()));
    TemperaturePanel->move(layout.panelLeft,
                           layout.temperaturePanelTop.value_or(TemperaturePanel->y()));
    Panel1->setGeometry(QRect(layout.panel1Position, QSize(layout.panel1Width, Panel1->height())));
}

}  // namespace nimbrel
