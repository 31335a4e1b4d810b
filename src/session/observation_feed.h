#pragma once

#include <QObject>
#include <chrono>
#include <optional>

#include "fetch/fetch_threads.h"
#include "fetch/observation/observation.h"
#include "fetch/observation/observation_download.h"
#include "fetch/observation/observation_fetch_receiver.h"
#include "fetch/shared_flag.h"
#include "session/panel_texts.h"
#include "session/session_clocks.h"
#include "settings/settings.h"

namespace nimbrel {

// The current conditions: starts observation fetches, keeps the observation they brought and
// words it for the temperature panel. On a compact screen, where no panel shows, nothing is
// fetched.
class ObservationFeed : public QObject, private ObservationFetchReceiver {
    Q_OBJECT

public:
    ObservationFeed(const Settings& settings, bool compactScreen, SessionClocks clocks,
                    QObject* parent = nullptr);

    void Run(bool tryAll, int stationNumber);
    bool DownloadsPending() const { return fetches_.Pending(); }
    // How long a fetch may take; until shortly before the next refresh is due unless set.
    void SetFetchTimeLimit(std::chrono::milliseconds limit) { fetchTimeLimit_ = limit; }
    // Stops the fetches under way; their results are dropped.
    void Abandon();

    // The slot the station keys step through, 1 to 5.
    int CurrentStation() const { return currentStation_; }
    int StepStation(int step);

    const nimbrel::Observation& Observation() const { return observation_; }
    // Puts an observation back as the one shown.
    void SetObservation(const nimbrel::Observation& observation);
    // Sky, weather and wind again, after the wind-speed unit changed.
    void ExtractSkyConditions();
    // The panel's six lines; nothing while there is no observation to show.
    std::optional<PanelTexts> PanelLines() const;
    // Why the fetch that ended last brought no result; empty after a result.
    const QString& LastFetchFailure() const { return lastFetchFailure_; }

signals:
    // A fetch has started: the panel says it is loading.
    void FetchStarted();
    // The observation shown is another one (or, after SetObservation, none).
    void ObservationChanged();
    // A fetch brought nothing because the server refused the connection.
    void ConnectionRefused();
    // The newest fetch is over, with or without an observation (see LastFetchFailure).
    void FetchFinished();

private:
    void ObservationFetched(FetchId fetch, const FetchOutcome& outcome) override;
    void TakeFetchOutcome(const FetchOutcome& outcome);
    std::optional<ReportAge> AgeOfReport() const;

    const Settings& settings_;
    const bool compactScreen_;
    SessionClocks clocks_;
    nimbrel::Observation observation_;
    QString lastFetchFailure_;
    int currentStation_ = 1;
    // Fetch threads write it too, so it is shared: a late thread never writes freed memory.
    SharedFlag connectionRefused_ = std::make_shared<std::atomic<bool>>(false);
    SharedFlag runningStopped_;  // the stop flag of the fetch under way
    FetchId currentFetch_ = 0;
    std::optional<std::chrono::milliseconds> fetchTimeLimit_;
    FetchThreads fetches_;  // last: abandoned before the rest goes
};

}  // namespace nimbrel
