/*
 * Drives the display's weather from one timer: a tick announces the clock, does the work of a new
 * minute, and then starts a refresh or checks whether one has fallen due. A periodic refresh takes
 * two ticks: ExpireRefresh marks it due and shortens the interval, and the next tick's
 * StartRefresh clears the mark and lengthens the interval again. The feeds report refusals and
 * successes by signal, and the session passes on at most one notice of each.
 */
#include "session/weather_session.h"

#include <QScopeGuard>

#include "session/clock_format.h"
#include "session/siren.h"

namespace nimbrel {

// Either side is enough: a desktop of 1920 by 600 counts as compact.
bool IsCompactScreen(QSize desktop) { return desktop.width() <= 800 || desktop.height() <= 600; }

// The feeds are built from `options_` and `schedule_`, so both must stay declared before them in
// the class. `options` itself has been moved from by then.
WeatherSession::WeatherSession(Settings& settings, SessionOptions options, QObject* parent)
    : QObject(parent),
      settings_(settings),
      options_(std::move(options)),
      conditions_(settings, options_.compactScreen, options_.clocks),
      radar_(settings, schedule_, options_.clocks)
{
    mainTimer_.setInterval(RefreshStartingInterval);
    connect(&mainTimer_, &QTimer::timeout, this, &WeatherSession::MainTimerTimer);
    connect(&conditions_, &ObservationFeed::ConnectionRefused, this,
            &WeatherSession::NoteConnectionRefused);
    connect(&radar_, &RadarFeed::ConnectionRefused, this, &WeatherSession::NoteConnectionRefused);
    connect(&conditions_, &ObservationFeed::ObservationChanged, this,
            &WeatherSession::NoteDownloadSucceeded);
    connect(&radar_, &RadarFeed::FramesRefreshed, this, &WeatherSession::NoteDownloadSucceeded);
    connect(&radar_, &RadarFeed::SirenDue, this, &PlaySiren);
}

void WeatherSession::Start()
{
    mainTimer_.start();
    // The timer alone would give its first tick only after 100 ms.
    QTimer::singleShot(0, this, &WeatherSession::MainTimerTimer);
}

void WeatherSession::MainTimerTimer()
{
    // A tick never runs inside another one, whatever a step of it lets run.
    if (stopping_ || inTick_) {
        return;
    }
    inTick_ = true;
    // Clears the flag on every way out, the early return below included; left set, it would block
    // all later ticks.
    const auto leave = qScopeGuard([this] { inTick_ = false; });
    const DateTime t = CurrentTime();
    const int minute = MinuteOfHour(t);
    const bool newMinute = schedule_.IsNewMinute(minute);
    if (settings_.ShowSecs || newMinute) {
        emit ClockDue(t);
    }
    // Without refreshes a tick ends after the clock: nothing ages and nothing is fetched from
    // here.
    if (!options_.refreshes) {
        return;
    }
    if (newMinute) {
        schedule_.NoteMinute(minute);
        // Frames kept from an earlier fetch age on screen too.
        if (radar_.RadarAvailable() || radar_.NewestFrame() >= 0) {
            radar_.ShowNewestRadarTime();
        }
        radar_.DropExpiredWarnings(ToQDateTime(options_.clocks.utc()));
        emit ConditionsAged();
    }
    // The mark is tested first, so an expiry set in the branch below is acted on by the next tick,
    // not this one. With a last refresh at 10:00:00 and six minutes, the first tick after 10:06:00
    // expires it.
    if (schedule_.RefreshDue()) {
        StartRefresh();
    } else if (schedule_.UpdateDue(CurrentTime(), settings_.UpdateMinutes)) {
        ExpireRefresh(t);
    }
}

void WeatherSession::StartRefresh()
{
    schedule_.BeginRefresh();
    mainTimer_.setInterval(RefreshWaitingInterval);
    if (settings_.ShowRadar) {
        // With the radar off the time stays as it was, which after an expiry is the one
        // ExpireRefresh noted.
        schedule_.NoteRefreshTime(CurrentTime());
        radar_.ShowLoading();
    }
    // Servers that refused the last time are asked again: a network that comes back later (a
    // laptop waking before its network) brings the weather back by itself.
    if (settings_.ShowTemperature) {
        RunWeather(true, 1);
    }
    if (settings_.ShowRadar) {
        RunRadar(true, settings_.AnimateRadar);
    }
}

// The next tick starts a refresh.
void WeatherSession::ExpireRefresh(DateTime t)
{
    schedule_.RequestRefresh(t);
    mainTimer_.setInterval(RefreshStartingInterval);
    // Until the refresh begins, the newest frame stands still on screen.
    radar_.StopAnimation();
    radar_.ShowNewestFrame();
}

void WeatherSession::SetRefreshDue(bool due)
{
    if (due) {
        // Passing the stored time back leaves it unchanged, so only the mark is set.
        schedule_.RequestRefresh(schedule_.LastRefreshTime());
    } else {
        // Used here only to clear the mark; no download starts.
        schedule_.BeginRefresh();
    }
    mainTimer_.setInterval(due ? RefreshStartingInterval : RefreshWaitingInterval);
}

void WeatherSession::RunWeather(bool tryAll, int stationNumber)
{
    conditions_.Run(tryAll, stationNumber);
}

void WeatherSession::RunRadar(bool refresh, bool animate) { radar_.Run(refresh, animate); }

bool WeatherSession::DownloadsPending() const
{
    return conditions_.DownloadsPending() || radar_.DownloadsPending();
}

// Whether a refresh is due is not part of the snapshot, so restoring one leaves that mark alone.
SessionSnapshot WeatherSession::TakeSnapshot() const
{
    return {conditions_.Observation(), schedule_.LastRefreshTime(), radar_.AnimationOn()};
}

void WeatherSession::RestoreSnapshot(const SessionSnapshot& snapshot)
{
    conditions_.SetObservation(snapshot.observation);
    schedule_.NoteRefreshTime(snapshot.lastRefreshTime);
    radar_.SetAnimationOn(snapshot.animationOn);
    radar_.SetRadarTimerInterval();
}

void WeatherSession::Stop()
{
    // Nothing resets this, so a tick already queued when the timer stops returns at once.
    stopping_ = true;
    mainTimer_.stop();
    radar_.Stop();
}

void WeatherSession::NoteConnectionRefused()
{
    if (!refusedNoticeGiven_) {
        refusedNoticeGiven_ = true;
        emit ConnectionRefused();
    }
}

void WeatherSession::NoteDownloadSucceeded()
{
    // A success counts only after a refusal was announced, and neither flag is reset: refused,
    // refused, success, success gives one notice of each, and later refusals stay silent.
    if (refusedNoticeGiven_ && !restoredTold_) {
        restoredTold_ = true;
        emit ConnectionRestored();
    }
}

}  // namespace nimbrel

#include "moc_weather_session.cpp"  // in this object of its own (src/CMakeLists.txt says why)
