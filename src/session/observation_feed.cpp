#include "session/observation_feed.h"

#include "fetch/observation/weather_fetch_thread.h"
#include "session/clock_format.h"
#include "session/radar_time.h"
#include "util/local_time.h"

namespace nimbrel {

ObservationFeed::ObservationFeed(const Settings& settings, bool compactScreen, SessionClocks clocks,
                                 QObject* parent)
    : QObject(parent),
      settings_(settings),
      compactScreen_(compactScreen),
      clocks_(std::move(clocks))
{
}

void ObservationFeed::Run(bool tryAll, int stationNumber)
{
    if (compactScreen_) {
        return;
    }
    emit FetchStarted();
    // One fetch at a time: the one under way is abandoned, and what it still hands over dropped.
    if (runningStopped_) {
        runningStopped_->store(true);
    }
    const SharedFlag stopped = std::make_shared<std::atomic<bool>>(false);
    runningStopped_ = stopped;
    ObservationFetchContext context =
        MakeObservationFetchContext(settings_, compactScreen_, connectionRefused_);
    context.id = ++currentFetch_;
    context.request = {.TryAllStations = tryAll, .StationNumber = stationNumber};
    context.cancelled = [stopped] { return stopped->load(); };
    // Like the radar's, a fetch ends before the next refresh is due, whatever a server does.
    context.limits.deadline =
        std::chrono::steady_clock::now() +
        fetchTimeLimit_.value_or(RadarFetchTimeLimit(settings_.UpdateMinutes));
    fetches_.Start(new TMyThread1(std::move(context), fetches_.Gate(), *this));
}

void ObservationFeed::ObservationFetched(FetchId fetch, const FetchOutcome& outcome)
{
    if (fetch != currentFetch_) {
        return;  // a newer fetch replaced this one
    }
    TakeFetchOutcome(outcome);
    emit FetchFinished();
}

// On the window thread, inside the hand-over: the fetch is applied whole before anyone reads it.
// A failed fetch changes nothing shown.
void ObservationFeed::TakeFetchOutcome(const FetchOutcome& outcome)
{
    lastFetchFailure_ = outcome.failure;
    if (!outcome.result && connectionRefused_->load()) {
        emit ConnectionRefused();
    }
    if (outcome.result &&
        ApplyFetchResult(observation_, *outcome.result, settings_.WindSpeedUnits)) {
        emit ObservationChanged();
    }
}

// The age counts from the system's UTC clock, so no local time has to be turned back into UTC:
// in the repeated autumn hour that cannot be done.
std::optional<ReportAge> ObservationFeed::AgeOfReport() const
{
    if (!observation_.HaveObservedTime) {
        return std::nullopt;
    }
    const DateTime observed = observation_.ObservedUtc;
    return ReportAge{ReportAgeMinutes(clocks_.utc(), observed),
                     ClockTimeText(UtcToLocal(observed), settings_.TimeIndex, settings_.ShowSecs)};
}

std::optional<PanelTexts> ObservationFeed::PanelLines() const
{
    if (compactScreen_ || !observation_.HaveObservation) {
        return std::nullopt;
    }
    return TemperaturePanelTexts(observation_, settings_.TemperatureUnits, AgeOfReport());
}

void ObservationFeed::SetObservation(const nimbrel::Observation& observation)
{
    observation_ = observation;
    emit ObservationChanged();
}

void ObservationFeed::ExtractSkyConditions()
{
    ApplySkyConditions(observation_, settings_.WindSpeedUnits);
}

void ObservationFeed::Abandon()
{
    ++currentFetch_;  // what the abandoned fetch still hands over is not taken
    if (runningStopped_) {
        runningStopped_->store(true);
    }
    fetches_.Abandon();
}

int ObservationFeed::StepStation(int step)
{
    currentStation_ = (currentStation_ - 1 + step + StationSlotCount) % StationSlotCount + 1;
    return currentStation_;
}

}  // namespace nimbrel

#include "moc_observation_feed.cpp"  // in this object of its own (src/CMakeLists.txt says why)
