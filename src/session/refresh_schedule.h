#pragma once

#include "util/date_time.h"

namespace nimbrel {

// The main timer's interval: the tick that starts a refresh, and the ticks between refreshes.
inline constexpr int RefreshStartingInterval = 100;  // ms
inline constexpr int RefreshWaitingInterval = 1000;  // ms

// When the main timer redraws and refreshes: a refresh is due at the first tick and again every
// "UpdateMinutes"; once a connection was refused, no refresh downloads anything any more.
class RefreshSchedule {
public:
    // True when the minute differs from the one last noted.
    bool IsNewMinute(int minute) const { return minute != lastMinute_; }
    void NoteMinute(int minute) { lastMinute_ = minute; }

    bool RefreshDue() const { return refreshDue_; }
    void BeginRefresh() { refreshDue_ = false; }
    void NoteRefreshTime(DateTime t) { lastRefreshTime_ = t; }
    DateTime LastRefreshTime() const { return lastRefreshTime_; }
    // "UpdateMinutes" have passed since the last refresh time.
    bool UpdateDue(DateTime now, int updateMinutes) const;
    // Due again at the next tick, counted from t.
    void RequestRefresh(DateTime t);

    void StopDownloads() { downloadsStopped_ = true; }
    bool DownloadsStopped() const { return downloadsStopped_; }

private:
    int lastMinute_ = 0;
    bool refreshDue_ = true;
    DateTime lastRefreshTime_ = 0;
    bool downloadsStopped_ = false;
};

}  // namespace nimbrel
