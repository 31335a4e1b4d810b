// The current-conditions panel: starting an observation fetch and showing what it brought.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>

#include "display/colour.h"
#include "display/form1.h"
#include "display/panel_texts.h"
#include "fetch/hand_over_gate.h"
#include "fetch/weather_fetch_thread.h"
#include "util/time_zone_rules.h"

namespace nimbrel {

namespace {

// How long a closing window waits for its fetches to notice they are abandoned.
inline constexpr int AbandonWaitLimit = 5000;  // ms

}  // namespace

void TForm1::RunWeather(bool tryAll, int stationNumber)
{
    if (CompactScreen) {
        return;
    }
    TempLab2->setText(QStringLiteral("Loading Weather..."));
    TempLab2->show();
    QCoreApplication::processEvents();
    auto* thread = new TMyThread1(
        MakeFetchContext(CurrentSettings(), CompactScreen, ConnectionRefused), handOverGate_,
        [this](const FetchResult& result) { TakeFetchResult(result); });
    thread->TryAllStations = tryAll;
    thread->StationNumber = stationNumber;
    weatherFetches_.append(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        weatherFetches_.removeIf([thread](const QPointer<TMyThread1>& running) {
            return running.isNull() || running == thread;
        });
    });
    thread->start();
}

// On the window thread, inside the hand-over: the fetch is applied whole before anyone reads it.
void TForm1::TakeFetchResult(const FetchResult& result)
{
    if (ApplyFetchResult(Observation, result, CurrentSettings().WindSpeedUnits)) {
        DisplayTemperature();
    }
}

bool TForm1::DownloadsPending() const { return !weatherFetches_.isEmpty(); }

void TForm1::DisplayTemperature()
{
    const Settings& settings = CurrentSettings();
    if (!settings.ShowTemperature) {
        TemperaturePanel->hide();
        for (QLabel* label : TempLabs()) {
            label->hide();
        }
        return;
    }
    if (CompactScreen || !Observation.HaveObservation) {
        return;
    }
    const qint64 age = ReportAgeMinutes(LocalToUtc(clock()), Observation.ObservedUtc);
    const QString reportTime = GetTimeString(UtcToLocal(Observation.ObservedUtc));
    const PanelTexts texts =
        TemperaturePanelTexts(Observation, settings.TemperatureUnits, age, reportTime);
    const QColor colour = ToQColor(settings.TemperatureColor);
    const std::array<QLabel*, PanelLineCount> labels = TempLabs();
    for (int line = 0; line < PanelLineCount; ++line) {
        SetTextColour(labels[line], colour);
        labels[line]->setText(texts[line]);
    }
    TemperaturePanel->show();
    for (QLabel* label : labels) {
        label->show();
    }
}

// A fetch still running when the window goes abandons its download and never hands over; the
// window waits for it only as long as that takes, never for an HTTP time-out.
void TForm1::AbandonFetches()
{
    handOverGate_->Close();
    // Dropping the hand-overs already queued frees the threads that wait for them.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    const QDeadlineTimer deadline(AbandonWaitLimit);
    for (const QPointer<TMyThread1>& thread : weatherFetches_) {
        if (!thread.isNull()) {
            thread->wait(deadline);
        }
    }
}

}  // namespace nimbrel
