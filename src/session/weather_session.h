#pragma once

#include <QObject>
#include <QSize>
#include <QTimer>

#include "session/observation_feed.h"
#include "session/radar_feed.h"
#include "session/refresh_schedule.h"
#include "session/session_clocks.h"
#include "settings/settings.h"

namespace nimbrel {

// A desktop this small shows the clock and the radar but no conditions.
bool IsCompactScreen(QSize desktop);

// How a session runs.
struct SessionOptions {
    SessionClocks clocks;
    bool compactScreen = false;
    // The main timer refreshes the weather; a preview starts its fetches itself.
    bool refreshes = true;
};

// What the settings dialog's Cancel puts back of the weather on show.
struct SessionSnapshot {
    nimbrel::Observation observation;
    DateTime lastRefreshTime = 0;
    bool animationOn = false;
};

// The weather on show, without any window: the main timer with its refresh schedule, the current
// conditions and the radar. Windows draw what its signals and those of its feeds tell them.
class WeatherSession : public QObject {
    Q_OBJECT

public:
    WeatherSession(Settings& settings, SessionOptions options, QObject* parent = nullptr);

    ObservationFeed& Conditions() { return conditions_; }
    const ObservationFeed& Conditions() const { return conditions_; }
    RadarFeed& Radar() { return radar_; }
    const RadarFeed& Radar() const { return radar_; }
    const Settings& CurrentSettings() const { return settings_; }
    bool CompactScreen() const { return options_.compactScreen; }
    DateTime CurrentTime() const { return options_.clocks.local(); }

    // The clock, the minute's updates and the periodic refresh.
    QTimer* MainTimer() { return &mainTimer_; }
    // The ticks begin. The first comes as soon as the event loop runs, not an interval later,
    // so that the first refresh starts at once.
    void Start();
    void MainTimerTimer();
    bool RefreshDue() const { return schedule_.RefreshDue(); }
    // Due: the next tick refreshes; not due: the refresh waits for its interval.
    void SetRefreshDue(bool due);
    DateTime LastRefreshTime() const { return schedule_.LastRefreshTime(); }

    void RunWeather(bool tryAll, int stationNumber);
    void RunRadar(bool refresh, bool animate);
    bool DownloadsPending() const;

    SessionSnapshot TakeSnapshot() const;
    void RestoreSnapshot(const SessionSnapshot& snapshot);

    // For good: the timers stop and nothing more is fetched or shown.
    void Stop();
    bool Stopping() const { return stopping_; }

signals:
    // The clock shows t.
    void ClockDue(DateTime t);
    // The conditions aged by a minute.
    void ConditionsAged();
    // No server of a kind answered because connections were refused; once per run.
    void ConnectionRefused();
    // A download succeeded after that: the notice has had its day.
    void ConnectionRestored();

private:
    void StartRefresh();
    void ExpireRefresh(DateTime t);
    void NoteConnectionRefused();
    void NoteDownloadSucceeded();

    Settings& settings_;
    const SessionOptions options_;
    bool inTick_ = false;
    bool stopping_ = false;
    bool refusedNoticeGiven_ = false;
    bool restoredTold_ = false;
    RefreshSchedule schedule_;
    QTimer mainTimer_;
    ObservationFeed conditions_;
    RadarFeed radar_;
};

}  // namespace nimbrel
