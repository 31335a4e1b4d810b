#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "display/panel_texts.h"
#include "fetch/fetch_threads.h"
#include "fetch/observation.h"
#include "fetch/observation_download.h"
#include "settings/settings.h"

namespace nimbrel {

// The controls of the current-conditions panel.
struct TemperatureControls {
    QWidget* panel = nullptr;
    std::array<QLabel*, 6> lines{};
};

// The current-conditions panel: starts observation fetches, keeps what they brought and shows it.
class TemperatureView {
public:
    // utcClock gives the current time in UTC; reports are aged by it.
    TemperatureView(const Settings& settings, bool compactScreen, TemperatureControls controls,
                    std::function<DateTime()> utcClock);

    void Run(bool tryAll, int stationNumber);
    void Display();
    bool DownloadsPending() const { return fetches_.Pending(); }
    // Stops the fetches under way; their results are dropped.
    void Abandon();

    // The slot the station keys step through, 1 to 5.
    int CurrentStation() const { return currentStation_; }
    int StepStation(int step);

    const nimbrel::Observation& Observation() const { return observation_; }
    // Puts an observation back as the one shown; one without conditions leaves the panel empty.
    void SetObservation(const nimbrel::Observation& observation);
    // Sky, weather and wind again, after the wind-speed unit changed.
    void RederiveSkyConditions();
    // The last download of any fetch ended with a refused connection.
    bool ConnectionRefused() const { return connectionRefused_->load(); }
    // Why the fetch that ended last brought no result; empty after a result.
    const QString& LastFetchFailure() const { return lastFetchFailure_; }
    // The flag itself, which the radar fetches set and clear too.
    const SharedFlag& ConnectionRefusedFlag() const { return connectionRefused_; }

private:
    void TakeFetchOutcome(const FetchOutcome& outcome);
    std::optional<ReportAge> AgeOfReport() const;

    const Settings& settings_;
    const bool compactScreen_;
    TemperatureControls controls_;
    std::function<DateTime()> utcClock_;
    nimbrel::Observation observation_;
    QString lastFetchFailure_;
    int currentStation_ = 1;
    // Fetch threads write it too, so it is shared: a late thread never writes freed memory.
    SharedFlag connectionRefused_ = std::make_shared<std::atomic<bool>>(false);
    FetchThreads fetches_;  // last: abandoned before the rest goes
};

}  // namespace nimbrel
