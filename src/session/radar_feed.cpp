#include "session/radar_feed.h"

#include <QLocale>

#include "fetch/radar_tables.h"
#include "session/clock_format.h"
#include "session/radar_composition.h"
#include "session/radar_time.h"
#include "util/local_time.h"

namespace nimbrel {

namespace {

constexpr int LongRangeIndex = 0;
constexpr int ShortRangeIndex = 1;
constexpr int ProductCodeLength = 3;
constexpr int NewestFrame = RadarFrameCount - 1;
constexpr int LastAnimationStep = 13;
constexpr int DefaultRadarInterval = 130;  // ms

}  // namespace

RadarFeed::RadarFeed(Settings& settings, RefreshSchedule& schedule, SessionClocks clocks,
                     SharedFlag connectionRefused, QObject* parent)
    : QObject(parent),
      settings_(settings),
      schedule_(schedule),
      clocks_(std::move(clocks)),
      connectionRefused_(std::move(connectionRefused))
{
    host_->Set(settings_.RadarServer1);
    radarTimer_.setInterval(DefaultRadarInterval);
    connect(&radarTimer_, &QTimer::timeout, this, &RadarFeed::ShowAnimationFrame);
    radarTimer_.start();
}

void RadarFeed::Run(bool refresh, bool animate)
{
    emit VisibilityDue();
    if (!settings_.ShowRadar) {
        return;
    }
    StopAnimation();
    const QString productCode = GetRadarType().left(ProductCodeLength);
    const QString siteCode = RadarSiteCode(settings_.RadarLocationBoxIndex).left(ProductCodeLength);
    GetRadar(productCode, siteCode, refresh, animate);
}

QString RadarFeed::GetRadarType()
{
    int index = settings_.RadarReflectivityBoxIndex;
    if (zoomRequested_) {
        zoomRequested_ = false;
        if (index == LongRangeIndex || index == ShortRangeIndex) {
            index = index == LongRangeIndex ? ShortRangeIndex : LongRangeIndex;
            settings_.RadarReflectivityBoxIndex = index;
        }
    }
    return RadarProductCode(index);
}

void RadarFeed::GetRadar(const QString& productCode, const QString& siteCode, bool refresh,
                         bool animate)
{
    if (stopped_) {
        return;
    }
    radarAvailable_->store(false);
    StopAnimation();
    detectedWarnings_ = {};
    emit FetchStarted();
    // The fetch under way stops at its next check; whatever it still hands over is dropped.
    if (runningStopped_) {
        runningStopped_->store(true);
    }
    refreshing_ = refresh;
    animating_ = animate;
    RadarFetchContext context = NewFetchContext({productCode, siteCode, animate});
    runningStopped_ = context.stopped;
    fetches_.Start(new TMyThread2(std::move(context), fetches_.Gate(), *this));
}

RadarFetchContext RadarFeed::NewFetchContext(RadarFetchRequest request)
{
    RadarFetchContext context;
    context.id = ++currentFetch_;
    context.request = std::move(request);
    context.settings = settings_;
    context.host = host_;
    context.connectionRefused = connectionRefused_;
    context.radarAvailable = radarAvailable_;
    context.stopped = std::make_shared<std::atomic<bool>>(false);
    return context;
}

void RadarFeed::RadarFetchProgress(RadarFetchId fetch, int frameIndex)
{
    if (!IsCurrent(fetch)) {
        return;
    }
    ShowRadarTime(frameIndex);
    emit LoadingProgress(frameIndex);
}

void RadarFeed::RadarFrameFetched(RadarFetchId fetch, int frameIndex, const RadarLayers& layers)
{
    if (!IsCurrent(fetch)) {
        return;
    }
    frameNames_ = layers.FrameNames;
    QImage& frame = frames_[static_cast<std::size_t>(frameIndex)];
    frame = ComposeRadarFrame(frameIndex, layers, settings_, detectedWarnings_);
    emit FrameShown(frame);
}

void RadarFeed::RadarFetchFinished(RadarFetchId fetch, bool framesFetched)
{
    if (!IsCurrent(fetch)) {
        return;
    }
    if (framesFetched) {
        EndFetch();
    }
    animationPos_ = 0;
    emit FetchFinished();
}

// Every time step is in: the age of the newest, the warnings it found, and the animation.
void RadarFeed::EndFetch()
{
    schedule_.NoteRefreshTime(clocks_.local());
    RadarFetchProgress(currentFetch_, NewestFrame);
    const bool warningsShown = settings_.WarningsBoxChecked || settings_.WarningsTextBoxChecked;
    if (warningsShown && detectedWarnings_.Any()) {
        emit WarningLabelsChanged(WarningLabelTexts(detectedWarnings_));
    }
    if (animating_) {
        SetAnimationOn(true);
    }
    if (refreshing_ && settings_.WarningsTextBoxChecked) {
        emit WarningsShown(true);
    }
}

void RadarFeed::RadarFetchEnded(RadarFetchId fetch)
{
    if (IsCurrent(fetch) && detectedWarnings_.Tornado && settings_.TornadoSiren) {
        emit SirenDue();
    }
}

void RadarFeed::RadarConnectionRefused() { emit ConnectionRefused(); }

void RadarFeed::SetAnimationOn(bool on)
{
    animationOn_ = on;
    if (on) {
        radarTimer_.start();
    } else {
        radarTimer_.stop();
    }
}

void RadarFeed::SetRadarTimerInterval()
{
    radarTimer_.setInterval(RadarTimerInterval(settings_.RadarSliderPosition));
}

void RadarFeed::ShowAnimationFrame()
{
    if (stopped_ || !animationOn_) {
        return;
    }
    if (animationPos_ <= NewestFrame) {
        if (animationPos_ == NewestFrame) {
            if (settings_.WarningsTextBoxChecked) {
                emit WarningsShown(true);
            }
        } else {
            emit WarningsShown(false);
        }
        emit FrameShown(frames_[static_cast<std::size_t>(animationPos_)]);
    }
    animationPos_ = animationPos_ < LastAnimationStep ? animationPos_ + 1 : 0;
}

void RadarFeed::ShowRadarTime(int n)
{
    const DateTime lastRefresh = schedule_.LastRefreshTime();
    DateTime utc = LocalToUtc(lastRefresh);
    if (n >= 0 && n < frameNames_.size()) {
        utc = GetRadarFileTimeStamp(frameNames_[n]).value_or(utc);
    }
    const DateTime local = UtcToLocal(utc);
    const QString line =
        RadarAgeLine(settings_.RadarLocationBoxIndex, MinutesAgo(local, clocks_.local()),
                     ClockTimeText(local, settings_.TimeIndex, settings_.ShowSecs), utc,
                     SeparatorsOf(QLocale::system()));
    emit AgeLineChanged(line, lastRefresh != 0);
}

void RadarFeed::ShowNewestFrame() { emit FrameShown(frames_[NewestFrame]); }

void RadarFeed::ShowWarnings(bool shown) { emit WarningsShown(shown); }

void RadarFeed::ShowLoading() { emit LoadingShown(); }

void RadarFeed::Abandon()
{
    if (runningStopped_) {
        runningStopped_->store(true);
    }
    fetches_.Abandon();
}

void RadarFeed::Stop()
{
    stopped_ = true;
    StopAnimation();
}

}  // namespace nimbrel
