#include "display/temperature_view.h"

#include "display/clock_format.h"
#include "display/display_style.h"
#include "display/panel_texts.h"
#include "fetch/weather_fetch_thread.h"
#include "util/time_zone_rules.h"

namespace nimbrel {

TemperatureView::TemperatureView(const Settings& settings, bool compactScreen,
                                 TemperatureControls controls, std::function<DateTime()> clock)
    : settings_(settings),
      compactScreen_(compactScreen),
      controls_(controls),
      clock_(std::move(clock))
{
}

void TemperatureView::Run(bool tryAll, int stationNumber)
{
    if (compactScreen_) {
        return;
    }
    controls_.lines[1]->setText(QStringLiteral("Loading Weather..."));
    controls_.lines[1]->show();
    auto* thread = new TMyThread1(MakeFetchContext(settings_, compactScreen_, connectionRefused_),
                                  fetches_.Gate(),
                                  [this](const FetchResult& result) { TakeFetchResult(result); });
    thread->TryAllStations = tryAll;
    thread->StationNumber = stationNumber;
    fetches_.Start(thread);
}

// On the window thread, inside the hand-over: the fetch is applied whole before anyone reads it.
void TemperatureView::TakeFetchResult(const FetchResult& result)
{
    if (ApplyFetchResult(observation_, result, settings_.WindSpeedUnits)) {
        Display();
    }
}

void TemperatureView::Display()
{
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
    const qint64 age = ReportAgeMinutes(LocalToUtc(clock_()), observation_.ObservedUtc);
    const QString reportTime =
        ClockTimeText(UtcToLocal(observation_.ObservedUtc), settings_.TimeIndex, settings_.ShowSecs);
    const PanelTexts texts =
        TemperaturePanelTexts(observation_, settings_.TemperatureUnits, age, reportTime);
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

void TemperatureView::Abandon() { fetches_.Abandon(); }

int TemperatureView::StepStation(int step)
{
    currentStation_ = (currentStation_ - 1 + step + StationSlotCount) % StationSlotCount + 1;
    return currentStation_;
}

}  // namespace nimbrel
