/*
 * Drives the current-conditions panel from fetch to labels. Run starts a thread whose outcome
 * comes back through the gate of `fetches_`; TakeFetchOutcome merges it into `observation_`, and
 * Display rewrites the labels from that and the settings. SetObservation feeds the same path
 * without a fetch. The settings are held by reference, so they must outlive the view, and each
 * Display sees their current values.
 */
#include "display/temperature_view.h"

#include "display/clock_format.h"
#include "display/display_style.h"
#include "fetch/weather_fetch_thread.h"
#include "util/local_time.h"

namespace nimbrel {

TemperatureView::TemperatureView(const Settings& settings, bool compactScreen,
                                 TemperatureControls controls, std::function<DateTime()> utcClock)
    : settings_(settings),
      compactScreen_(compactScreen),
      controls_(controls),
      utcClock_(std::move(utcClock))
{
}

void TemperatureView::Run(bool tryAll, int stationNumber)
{
    if (compactScreen_) {
        return;
    }
    controls_.lines[1]->setText(QStringLiteral("Loading Weather..."));
    controls_.lines[1]->show();
    auto* thread = new TMyThread1(
        MakeFetchContext(settings_, compactScreen_, connectionRefused_), fetches_.Gate(),
        [this](const FetchOutcome& outcome) { TakeFetchOutcome(outcome); });
    // Set before Start, since the running thread may read them at once.
    thread->TryAllStations = tryAll;
    thread->StationNumber = stationNumber;
    fetches_.Start(thread);
}

// On the window thread, inside the hand-over: the fetch is applied whole before anyone reads it.
// A failed fetch changes nothing shown.
void TemperatureView::TakeFetchOutcome(const FetchOutcome& outcome)
{
    // Stored for a success too, which clears the reason left by an earlier failure.
    lastFetchFailure_ = outcome.failure;
    if (outcome.result &&
        ApplyFetchResult(observation_, *outcome.result, settings_.WindSpeedUnits)) {
        Display();
    }
}

// The age counts from the system's UTC clock, so no local time has to be turned back into UTC:
// in the repeated autumn hour that cannot be done.
std::optional<ReportAge> TemperatureView::AgeOfReport() const
{
    // Without an observed time there is nothing to age, so the texts are built with no age at all.
    if (!observation_.HaveObservedTime) {
        return std::nullopt;
    }
    const DateTime observed = observation_.ObservedUtc;
    return ReportAge{ReportAgeMinutes(utcClock_(), observed),
                     ClockTimeText(UtcToLocal(observed), settings_.TimeIndex, settings_.ShowSecs)};
}

void TemperatureView::Display()
{
    // Checked first, so that switching the panel off hides it even when there is no observation.
    if (!settings_.ShowTemperature) {
        controls_.panel->hide();
        for (QLabel* label : controls_.lines) {
            label->hide();
        }
        return;
    }
    if (compactScreen_ || !observation_.HaveObservation) {
        return;
    }
    const PanelTexts texts =
        TemperaturePanelTexts(observation_, settings_.TemperatureUnits, AgeOfReport());
    const QColor colour = ToQColor(settings_.TemperatureColor);
    for (int line = 0; line < PanelLineCount; ++line) {
        SetTextColour(controls_.lines[line], colour);
        controls_.lines[line]->setText(texts[line]);
    }
    controls_.panel->show();
    for (QLabel* label : controls_.lines) {
        label->show();
    }
}

void TemperatureView::SetObservation(const nimbrel::Observation& observation)
{
    observation_ = observation;
    // Display returns early without an observation and would leave the previous report's text
    // standing, so the lines are emptied here.
    if (!observation_.HaveObservation) {
        for (QLabel* label : controls_.lines) {
            label->clear();
        }
    }
    Display();
}

void TemperatureView::RederiveSkyConditions()
{
    // Changes only the stored observation; the labels follow at the next Display.
    ApplySkyConditions(observation_, settings_.WindSpeedUnits);
}

void TemperatureView::Abandon() { fetches_.Abandon(); }

int TemperatureView::StepStation(int step)
{
    // Slots count from 1, the remainder from 0. Adding the slot count keeps a backward step from
    // going negative: with five slots, slot 1 and step -1 give (0 - 1 + 5) % 5 + 1 = 5.
    currentStation_ = (currentStation_ - 1 + step + StationSlotCount) % StationSlotCount + 1;
    return currentStation_;
}

}  // namespace nimbrel
