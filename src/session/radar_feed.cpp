#include "session/radar_feed.h"

#include <QLocale>
#include <cstdio>

#include "fetch/radar_tables.h"
#include "platform/server_time.h"
#include "session/clock_format.h"
#include "session/radar_composition.h"
#include "session/radar_time.h"
#include "util/local_time.h"

namespace nimbrel {

namespace {

constexpr int LongRangeIndex = 0;
constexpr int ShortRangeIndex = 1;
constexpr int ProductCodeLength = 3;
constexpr int NewestStep = RadarFrameCount - 1;
constexpr int LastAnimationStep = 13;
constexpr int DefaultRadarInterval = 130;  // ms

}  // namespace

RadarFeed::RadarFeed(Settings& settings, RefreshSchedule& schedule, SessionClocks clocks,
                     QObject* parent)
    : QObject(parent), settings_(settings), schedule_(schedule), clocks_(std::move(clocks))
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

void RadarFeed::Zoom(bool animate)
{
    if (ServesStills()) {
        emit ZoomUnavailable();
        return;
    }
    zoomRequested_ = true;
    Run(true, animate);
}

bool RadarFeed::ServesStills() const { return layouts_->KeepsStills(host_->Get()); }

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
    // Every frame and name is the new fetch's: a listing that fails leaves none of the last one's.
    frames_ = {};
    frameNames_.clear();
    frameTimes_ = {};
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
    context.layouts = layouts_;
    context.connectionRefused = connectionRefused_;
    context.radarAvailable = radarAvailable_;
    context.stopped = std::make_shared<std::atomic<bool>>(false);
    context.deadline =
        std::chrono::steady_clock::now() + RadarFetchTimeLimit(settings_.UpdateMinutes);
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
    if (settings_.RadarBoxChecked && !layers.Loaded(RadarLayer::Radar)) {
        return;  // left out of the animation
    }
    QImage& frame = frames_[static_cast<std::size_t>(frameIndex)];
    frame = ComposeRadarFrame(frameIndex, layers, settings_, detectedWarnings_);
    emit FrameShown(frame);
}

// The stills fill the newest slots as they are; the alerts give the warnings. A failed alerts
// service leaves the radar without labels and says why on standard error, never in a window.
void RadarFeed::RadarStillsFetched(RadarFetchId fetch, const RadarStills& stills,
                                   const AlertsOutcome& alerts)
{
    if (!IsCurrent(fetch)) {
        return;
    }
    detectedWarnings_ = alerts.warnings.value_or(WarningKinds{});
    if (!alerts.warnings) {
        std::fprintf(stderr, "nimbrel: %s\n", qUtf8Printable(alerts.failure));
    }
    const auto first = static_cast<std::size_t>(RadarFrameCount) - stills.stills.size();
    for (std::size_t i = 0; i < stills.stills.size(); ++i) {
        frames_[first + i] = stills.stills[i].picture;
        frameTimes_[first + i] = FromQDateTime(stills.stills[i].time);
    }
    emit FrameShown(frames_[NewestStep]);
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

// Every time step is in: the age of the newest frame, the warnings found, and the animation.
void RadarFeed::EndFetch()
{
    schedule_.NoteRefreshTime(clocks_.local());
    ShowNewestRadarTime();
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

int RadarFeed::NewestFrame() const
{
    for (int n = NewestStep; n >= 0; --n) {
        if (!RadarFrame(n).isNull()) {
            return n;
        }
    }
    return -1;
}

// Steps without a frame are passed over; the warnings show with the newest frame.
void RadarFeed::ShowAnimationFrame()
{
    if (stopped_ || !animationOn_) {
        return;
    }
    while (animationPos_ <= NewestStep && RadarFrame(animationPos_).isNull()) {
        ++animationPos_;
    }
    if (animationPos_ <= NewestStep) {
        if (animationPos_ == NewestFrame()) {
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
    if (n >= 0 && frameTimes_[static_cast<std::size_t>(n)]) {
        utc = *frameTimes_[static_cast<std::size_t>(n)];
    } else if (n >= 0 && n < frameNames_.size()) {
        const std::optional<DateTime> named = GetRadarFileTimeStamp(frameNames_[n]);
        if (named && platform::IsPlausibleServerTime(ToQDateTime(*named),
                                                     QDateTime::currentDateTimeUtc())) {
            utc = *named;
        }
    }
    const DateTime local = UtcToLocal(utc);
    const QString line =
        RadarAgeLine(settings_.RadarLocationBoxIndex, MinutesAgo(local, clocks_.local()),
                     ClockTimeText(local, settings_.TimeIndex, settings_.ShowSecs), utc,
                     SeparatorsOf(QLocale::system()));
    emit AgeLineChanged(line, lastRefresh != 0);
}

void RadarFeed::ShowNewestFrame()
{
    const int newest = NewestFrame();
    if (newest >= 0) {
        emit FrameShown(RadarFrame(newest));
    }
}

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

#include "moc_radar_feed.cpp"  // in this object of its own (src/CMakeLists.txt says why)
