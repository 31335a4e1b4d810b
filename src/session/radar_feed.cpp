#include "session/radar_feed.h"

#include <cstdio>

#include "platform/freed_memory.h"
#include "session/map_frame_composition.h"
#include "session/radar_composition.h"
#include "session/radar_time.h"
#include "session/shared_colour_table.h"
#include "session/warning_areas.h"
#include "sites/radar_tables.h"

namespace nimbrel {

namespace {

constexpr int LongRangeIndex = 0;
constexpr int ShortRangeIndex = 1;
constexpr int ProductCodeLength = 3;
constexpr int DefaultRadarInterval = 130;  // ms

}  // namespace

int RadarFrameSet::Newest() const
{
    for (int n = NewestRadarStep; n >= 0; --n) {
        if (!frames[static_cast<std::size_t>(n)].isNull()) {
            return n;
        }
    }
    return -1;
}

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
    if (ServesStills() && !ServesMap()) {
        emit ZoomUnavailable();
        return;
    }
    zoomRequested_ = true;
    Run(true, animate);
}

bool RadarFeed::ServesStills() const { return layouts_->KeepsStills(host_->Get()); }

std::optional<QString> RadarFeed::MapServer() const
{
    for (const QString& server : RadarServers(settings_)) {
        if (!server.trimmed().isEmpty() && layouts_->IsMapService(server)) {
            return server;
        }
    }
    return std::nullopt;
}

std::optional<OfferedProducts> RadarFeed::OfferedMapProducts() const
{
    const std::optional<QString> server = MapServer();
    const QString icao = RadarSiteIcao(settings_.RadarLocationBoxIndex);
    const std::optional<WmsCapabilities> capabilities =
        server ? maps_->Capabilities(MapServiceUrl(*server, icao)) : std::nullopt;
    if (!capabilities) {
        return std::nullopt;
    }
    return nimbrel::OfferedMapProducts(*capabilities, icao);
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
    // The frames and warnings on show stay until the new fetch brings better.
    incoming_ = {};
    incomingMap_.reset();
    incomingWarnings_ = {};
    finishTold_ = false;
    warningsRefreshed_ = false;
    sirenDue_ = false;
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
    context.maps = maps_;
    context.connectionRefused = connectionRefused_;
    context.radarAvailable = radarAvailable_;
    context.stopped = std::make_shared<std::atomic<bool>>(false);
    context.deadline = std::chrono::steady_clock::now() +
                       fetchTimeLimit_.value_or(RadarFetchTimeLimit(settings_.UpdateMinutes));
    return context;
}

void RadarFeed::RadarFetchProgress(RadarFetchId fetch, int frameIndex)
{
    if (!IsCurrent(fetch)) {
        return;
    }
    ShowRadarTime(incoming_, frameIndex);
    emit LoadingProgress(frameIndex);
}

void RadarFeed::RadarFrameFetched(RadarFetchId fetch, int frameIndex, const RadarLayers& layers)
{
    if (!IsCurrent(fetch)) {
        return;
    }
    incoming_.names = layers.FrameNames;
    if (settings_.RadarBoxChecked && !layers.Loaded(RadarLayer::Radar)) {
        return;  // left out of the animation
    }
    QImage& frame = incoming_.frames[static_cast<std::size_t>(frameIndex)];
    frame = ComposeRadarFrame(frameIndex, layers, settings_, incomingWarnings_);
    emit FrameShown(frame);
    // The newest warnings picture tells the warnings; without it they stay as they were.
    if (frameIndex == NewestRadarStep &&
        (layers.Loaded(RadarLayer::Warnings) || !settings_.WarningsTextBoxChecked)) {
        TakeWarnings(incomingWarnings_);
    }
}

// The stills fill the newest slots as they are and show at once; the warnings follow.
void RadarFeed::RadarStillsFetched(RadarFetchId fetch, const RadarStills& stills)
{
    if (!IsCurrent(fetch)) {
        return;
    }
    const auto first = static_cast<std::size_t>(RadarFrameCount) - stills.stills.size();
    for (std::size_t i = 0; i < stills.stills.size(); ++i) {
        incoming_.frames[first + i] = stills.stills[i].picture;
        incoming_.times[first + i] = FromQDateTime(stills.stills[i].time);
    }
    emit FrameShown(incoming_.frames[NewestRadarStep]);
}

// The frames show at once, with the warnings known so far; the alerts bring them up to date.
void RadarFeed::RadarMapFetched(RadarFetchId fetch, const MapFrames& frames)
{
    if (!IsCurrent(fetch)) {
        return;
    }
    incomingMap_ = frames;
    ComposeMapFrames(*incomingMap_, incoming_);
    emit FrameShown(incoming_.frames[NewestRadarStep]);
}

QImage RadarFeed::ComposeMapFrames(const MapFrames& map, RadarFrameSet& set) const
{
    const QImage warningsLayer =
        warningAreas_.empty()
            ? QImage()
            : DrawWarningAreas(warningAreas_, map.georeference, QDateTime::currentDateTimeUtc());
    const std::size_t first =
        RadarFrameCount - std::min<std::size_t>(map.frames.size(), RadarFrameCount);
    for (std::size_t i = 0; first + i < RadarFrameCount; ++i) {
        const MapFrame& frame = map.frames[i];
        if (settings_.RadarBoxChecked && frame.picture.isNull()) {
            continue;  // left out of the animation
        }
        set.frames[first + i] = ComposeMapFrame(frame, map, warningsLayer, settings_);
        set.times[first + i] = FromQDateTime(frame.time);
    }
    return warningsLayer;
}

// The frames on show drawn again from the map service's pictures, with the warning areas known
// now.
QImage RadarFeed::RecomposeShownFrames()
{
    const QImage warningsLayer = ComposeMapFrames(*shownMap_, shown_);
    ShareOneColourTable(shown_.frames);
    return warningsLayer;
}

// A failed alerts service leaves the warnings known before (until their expiry) and says so over
// the radar, and why on standard error.
void RadarFeed::RadarAlertsFetched(RadarFetchId fetch, const AlertsOutcome& alerts)
{
    if (!IsCurrent(fetch)) {
        return;
    }
    if (!alerts.warnings) {
        std::fprintf(stderr, "nimbrel: %s\n", qUtf8Printable(alerts.failure));
        warningsUnknown_ = true;
        TellRefreshNotice();
        return;
    }
    WarningKinds kinds = *alerts.warnings;
    if (shownMap_) {
        // The warnings drawn where they are; the labels then come from their colours, as they
        // came from the classic warnings picture.
        warningAreas_ = alerts.areas;
        const QImage warningsLayer = RecomposeShownFrames();
        if (settings_.WarningsBoxChecked) {
            kinds = settings_.WarningsTextBoxChecked ? DetectWarningAreas(warningsLayer)
                                                     : WarningKinds{};
        }
        if (!animationOn_) {
            ShowNewestFrame();
        }
    }
    TakeWarnings(kinds, alerts.expiries);
    ShowWarningLabels();
    if (refreshing_ && settings_.WarningsTextBoxChecked) {
        emit WarningsShown(true);
    }
}

// An answer about the warnings: they replace those kept.
void RadarFeed::TakeWarnings(const WarningKinds& kinds, const WarningExpiries& expiries)
{
    warnings_.Replace(kinds, expiries);
    warningsRefreshed_ = true;
    warningsUnknown_ = false;
    sirenDue_ = kinds.Tornado;
    TellRefreshNotice();
}

bool RadarFeed::WarningsWanted() const
{
    return settings_.WarningsBoxChecked || settings_.WarningsTextBoxChecked;
}

// The labels name the warnings kept; they are told only when they name or named any.
void RadarFeed::ShowWarningLabels()
{
    const bool any = WarningsWanted() && DetectedWarnings().Any();
    if (any || labelsFilled_) {
        emit WarningLabelsChanged(any ? WarningLabelTexts(DetectedWarnings())
                                      : std::vector<WarningLabelText>{});
    }
    labelsFilled_ = any;
}

void RadarFeed::DropExpiredWarnings(const QDateTime& nowUtc)
{
    if (warnings_.DropExpired(nowUtc)) {
        ShowWarningLabels();
    }
    // A warning drawn where it lies leaves the frames on show when it expires, not a refresh later.
    const auto expired = [&nowUtc](const WarningArea& area) { return area.expires <= nowUtc; };
    if (std::erase_if(warningAreas_, expired) > 0 && shownMap_) {
        RecomposeShownFrames();
        if (!animationOn_) {
            ShowNewestFrame();
        }
    }
}

QString RadarFeed::RefreshNotice() const
{
    return RefreshNoticeText(radarStale_, warningsUnknown_ && WarningsWanted());
}

void RadarFeed::TellRefreshNotice() { emit RefreshNoticeChanged(RefreshNotice()); }

void RadarFeed::RadarFramesComplete(RadarFetchId fetch, bool framesFetched)
{
    if (!IsCurrent(fetch)) {
        return;
    }
    animationPos_ = 0;
    finishTold_ = true;
    if (framesFetched && incoming_.Newest() >= 0) {
        EndFetch();
    } else {
        KeepLastFrames();
    }
    emit FetchFinished();
}

// Every time step is in: its frames replace those on show; the age of the newest frame, the
// warnings, and the animation.
void RadarFeed::EndFetch()
{
    shown_ = std::move(incoming_);
    incoming_ = {};
    ShareOneColourTable(shown_.frames);
    shownMap_ = std::move(incomingMap_);
    incomingMap_.reset();
    radarStale_ = false;
    TellRefreshNotice();
    emit FramesRefreshed();
    schedule_.NoteRefreshTime(clocks_.local());
    ShowNewestRadarTime();
    ShowWarningLabels();
    if (animating_) {
        SetAnimationOn(true);
    }
    if (refreshing_ && settings_.WarningsTextBoxChecked) {
        emit WarningsShown(true);
    }
}

// The fetch brought no frames: those on show stay, with their age, and animate again.
void RadarFeed::KeepLastFrames()
{
    radarStale_ = true;
    TellRefreshNotice();
    if (NewestFrame() < 0) {
        return;
    }
    ShowNewestFrame();
    ShowNewestRadarTime();
    if (animating_) {
        SetAnimationOn(true);
    }
}

// A fetch that brought no frames, or learnt no warnings, leaves those on show older than they
// look: the line over the radar says so.
void RadarFeed::RadarThreadEnded(RadarFetchId fetch)
{
    // Only now has the fetch let go of the pictures it decoded, which the frames replaced.
    platform::ReturnFreedMemory();
    if (!IsCurrent(fetch)) {
        return;
    }
    if (!finishTold_) {
        KeepLastFrames();  // ended without telling its end (refused)
    }
    if (!warningsRefreshed_ && !warningsUnknown_) {
        warningsUnknown_ = true;
        TellRefreshNotice();
    }
    if (sirenDue_ && settings_.TornadoSiren) {
        emit SirenDue();
    }
}

void RadarFeed::RadarConnectionRefused() { emit ConnectionRefused(); }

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
