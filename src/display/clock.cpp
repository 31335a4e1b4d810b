/*
 * Drives the display from one timer: each tick may redraw the clock, update what changes by the
 * minute, and move the data refresh along. A refresh takes two ticks. The first stops the
 * animation, shows the newest radar frame and shortens the interval; the next restores the
 * interval and runs the weather and then the radar.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include "display/clock_format.h"
#include "display/colour.h"
#include "display/form1.h"
#include "startup/app_state.h"

namespace nimbrel {

namespace {

inline constexpr int StartingInterval = 100;  // ms: the tick that starts a refresh
inline constexpr int WaitingInterval = 1000;  // ms: between refreshes
inline constexpr int NewestFrame = 9;
inline constexpr double MinutesPerDay = 1440;

}  // namespace

void TForm1::MainTimerTimer()
{
    if (Stopping) {
        return;
    }
    const Settings& settings = CurrentSettings();
    const DateTime t = clock();
    const int minute = MinuteOfHour(t);
    // LastMinute is still the old value here and is updated further down, so the clock and the
    // once-a-minute work both see the new minute.
    if (settings.ShowSecs || minute != LastMinute) {
        DrawMainClock(t);
    }
    QCoreApplication::processEvents();
    if (state_.saverMode == SaverMode::Preview) {
        return;
    }
    if (minute != LastMinute) {
        LastMinute = minute;
        if (RadarAvailable) {
            ShowRadarTime(NewestFrame);
        }
        DisplayTemperature();
        QCoreApplication::processEvents();
    }
    if (RefreshDue) {
        // Cleared before events are processed below, so that a tick delivered during them does not
        // start the same refresh again.
        RefreshDue = false;
        mainTimer_->setInterval(WaitingInterval);
        if (settings.ShowRadar) {
            LastRefreshTime = clock();
            LoadingLab->show();
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (settings.ShowTemperature) {
            RunWeather(true, 1);
        }
        // Tested between the two fetches, so a refusal already known by then also keeps the radar
        // from starting.
        if (ConnectionRefused->load()) {
            // The display then stays as it is, clock included, until it is closed.
            ShowConnectionRefused();
            Stopping = true;
        } else if (settings.ShowRadar) {
            RunRadar(true, settings.AnimateRadar);
        }
    } else if (clock() > LastRefreshTime + settings.UpdateMinutes / MinutesPerDay) {
        LastRefreshTime = t;
        AnimationOn = false;
        radarTimer_->stop();
        const QImage& newest = state_.objects->RadarFrames[NewestFrame];
        if (!newest.isNull()) {
            ShowRadarBMP(newest);
        }
        RefreshDue = true;
        mainTimer_->setInterval(StartingInterval);
    }
}

QString TForm1::GetTimeString(DateTime t) const
{
    const Settings& settings = CurrentSettings();
    return ClockTimeText(t, settings.TimeIndex, settings.ShowSecs);
}

void TForm1::DrawMainClock(DateTime t)
{
    const Settings& settings = CurrentSettings();
    ClockPanel->setVisible(settings.ShowClock);
    Label4->setVisible(settings.ShowClock);
    Label2->setVisible(settings.ShowClock && settings.ShowDay);
    Label6->setVisible(settings.ShowClock && settings.ShowDate);
    // A compact screen gets the visibility above but no new colour or texts.
    if (CompactScreen) {
        return;
    }
    const QColor timeColour = ToQColor(settings.TimeColor);
    for (QLabel* label : {Label2, Label4, Label6}) {
        SetTextColour(label, timeColour);
    }
    Label2->setText(TopClockLine(t, settings.DayIndex));
    Label4->setText(GetTimeString(t));
    Label6->setText(BottomClockLine(t, settings.DateIndex));
}

}  // namespace nimbrel
