#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <array>
#include <vector>

#include "fetch/fetch_threads.h"
#include "fetch/radar/radar_fetch_receiver.h"
#include "fetch/radar/radar_fetch_thread.h"
#include "fetch/shared_flag.h"
#include "session/kept_warnings.h"
#include "session/refresh_schedule.h"
#include "session/session_clocks.h"
#include "session/warning_colours.h"
#include "settings/settings.h"

namespace nimbrel {

inline constexpr int RadarFrameCount = 10;
inline constexpr int NewestRadarStep = RadarFrameCount - 1;

// The frames of one fetch with the names or times that date them.
struct RadarFrameSet {
    std::array<QImage, RadarFrameCount> frames;
    QStringList names;
    // The times of today's stills, which carry no name; a frame's name gives it otherwise.
    std::array<std::optional<DateTime>, RadarFrameCount> times;

    // The newest frame; -1 when there is none.
    int Newest() const;
};

// The radar: starts radar fetches, one at a time, composes the frames they hand over, keeps them
// and animates them. A new fetch stops the one under way, whose later hand-overs are not taken,
// so every frame holds the layers of one fetch. What is known stays until something better
// replaces it: the frames of the last fetch that brought any, and the warnings until their
// expiry or the next answer; a line tells what could not be refreshed.
class RadarFeed : public QObject, private RadarFetchReceiver {
    Q_OBJECT

public:
    RadarFeed(Settings& settings, RefreshSchedule& schedule, SessionClocks clocks,
              QObject* parent = nullptr);

    void Run(bool refresh, bool animate);
    // The Z key: a fetch of the other reflectivity range. A server of today's stills has one
    // range only, so it is told (ZoomUnavailable) instead of fetched.
    void Zoom(bool animate);
    // The radar server in use (RadarServer1 until a fetch has chosen one) keeps today's stills: one
    // product with the map drawn in, so the map layers and the product list do not apply.
    bool ServesStills() const;
    // A radar server is a map service, which the fetches ask first: the products its
    // capabilities name, and no map layers yet. (While it fails the stills stand in.)
    bool ServesMap() const { return MapServer().has_value(); }
    std::optional<QString> MapServer() const;
    // Which products the site's map service offers; nothing before its capabilities came.
    std::optional<OfferedProducts> OfferedMapProducts() const;

    bool DownloadsPending() const { return fetches_.Pending(); }
    // How long a fetch may take; until shortly before the next refresh is due unless set.
    void SetFetchTimeLimit(std::chrono::milliseconds limit) { fetchTimeLimit_ = limit; }
    // Stops the fetches under way; their hand-overs are dropped.
    void Abandon();
    // For good: the animation stops and nothing more is fetched or shown.
    void Stop();

    bool RadarAvailable() const { return radarAvailable_->load(); }
    const WarningKinds& DetectedWarnings() const { return warnings_.Kinds(); }
    // Of the frames on show: those of the last fetch that brought any.
    const QStringList& FrameNames() const { return shown_.names; }
    // Null for a time step whose radar image failed: such a frame would show clear skies.
    const QImage& RadarFrame(int n) const { return shown_.frames[static_cast<std::size_t>(n)]; }
    // The newest frame on show; -1 when there is none.
    int NewestFrame() const { return shown_.Newest(); }
    // What could not be refreshed, in a line over the radar; empty when everything was.
    QString RefreshNotice() const;

    // The animation. RadarTimer ticks from construction on; a tick steps the frames only while
    // the animation is on.
    bool AnimationOn() const { return animationOn_; }
    void SetAnimationOn(bool on);
    void StopAnimation() { SetAnimationOn(false); }
    int AnimationPos() const { return animationPos_; }
    void SetRadarTimerInterval();
    QTimer* RadarTimer() { return &radarTimer_; }
    void ShowAnimationFrame();

    // The newest frame again, after an animation was stopped, and its age.
    void ShowNewestFrame();
    void ShowNewestRadarTime() { ShowRadarTime(NewestFrame()); }
    // The warning labels show or hide over the picture.
    void ShowWarnings(bool shown);
    // Warnings whose expiry has passed go from the labels and from the frames on show.
    void DropExpiredWarnings(const QDateTime& nowUtc);
    // "Loading Radar" shows, before a refresh starts its fetch.
    void ShowLoading();

signals:
    // The radar's controls show or hide as the settings say.
    void VisibilityDue();
    // A fetch starts: "Loading Radar 1" over the frames on show (a blank picture without any).
    void FetchStarted();
    void LoadingShown();
    // Time step frameIndex is on its way: "Loading Radar frameIndex + 1".
    void LoadingProgress(int frameIndex);
    // Show this frame (a null one leaves the picture as it is) and repaint.
    void FrameShown(const QImage& frame);
    void AgeLineChanged(const QString& line, bool refreshed);
    void WarningLabelsChanged(const std::vector<WarningLabelText>& labels);
    void WarningsShown(bool shown);
    // The line telling what could not be refreshed changed (empty: hidden).
    void RefreshNoticeChanged(const QString& notice);
    // The fetch is over: "Loading Radar" goes and the lines under the picture come back.
    void FetchFinished();
    // The newest fetch found a tornado warning and the siren is on.
    void SirenDue();
    void ConnectionRefused();
    // A fetch brought frames.
    void FramesRefreshed();
    void ZoomUnavailable();

private:
    // The product code of "RadarReflectivityBoxIndex", switched between the two reflectivity
    // ranges (and stored) when the Z key asked for it.
    QString GetRadarType();
    void GetRadar(const QString& productCode, const QString& siteCode, bool refresh, bool animate);
    // The age line for frame n (the last refresh time when the frame has no name).
    void ShowRadarTime(int n);

    // What the fetch under way reports (see RadarFetchReceiver).
    void RadarFetchProgress(RadarFetchId fetch, int frameIndex) override;
    void RadarFrameFetched(RadarFetchId fetch, int frameIndex, const RadarLayers& layers) override;
    void RadarStillsFetched(RadarFetchId fetch, const RadarStills& stills) override;
    void RadarMapFetched(RadarFetchId fetch, const MapFrames& frames) override;
    void RadarAlertsFetched(RadarFetchId fetch, const AlertsOutcome& alerts) override;
    void RadarFramesComplete(RadarFetchId fetch, bool framesFetched) override;
    void RadarThreadEnded(RadarFetchId fetch) override;
    void RadarConnectionRefused() override;

    bool IsCurrent(RadarFetchId fetch) const { return fetch == currentFetch_; }
    RadarFetchContext NewFetchContext(RadarFetchRequest request);
    void EndFetch();
    void KeepLastFrames();
    void ShowRadarTime(const RadarFrameSet& set, int n);
    void TakeWarnings(const WarningKinds& kinds, const WarningExpiries& expiries = {});
    void ShowWarningLabels();
    bool WarningsWanted() const;
    void TellRefreshNotice();
    // Composes the frames of a map service into the set, with the warning areas known; answers
    // the warnings layer it drew (null without areas).
    QImage ComposeMapFrames(const MapFrames& map, RadarFrameSet& set) const;
    QImage RecomposeShownFrames();

    Settings& settings_;
    RefreshSchedule& schedule_;
    SessionClocks clocks_;
    // The radar fetches' own: a refusal of the observation server says nothing of the radar's.
    SharedFlag connectionRefused_ = std::make_shared<std::atomic<bool>>(false);
    bool stopped_ = false;
    bool zoomRequested_ = false;
    bool refreshing_ = false;        // the fetch under way is a refresh
    bool animating_ = false;         // the fetch under way fetches every time step
    RadarFrameSet shown_;            // on show and animated
    RadarFrameSet incoming_;         // what the fetch under way has brought so far
    WarningKinds incomingWarnings_;  // what its newest frame's warnings layer shows
    KeptWarnings warnings_;
    std::optional<MapFrames> incomingMap_;   // what a map service drew for the fetch under way
    std::optional<MapFrames> shownMap_;      // and for the frames on show
    std::vector<WarningArea> warningAreas_;  // where the warnings last known lie
    bool labelsFilled_ = false;              // the labels name a warning
    bool finishTold_ = false;                // the fetch under way has told its end
    bool warningsRefreshed_ = false;         // by the fetch under way
    bool sirenDue_ = false;                  // the fetch's own answer found a tornado warning
    bool radarStale_ = false;       // the last fetch brought no frames: those on show are older
    bool warningsUnknown_ = false;  // the last fetch could not learn the warnings
    bool animationOn_ = false;
    int animationPos_ = 0;  // 0 to 13: frames 0 to 9, then frame 9 held for four ticks
    QTimer radarTimer_;
    std::shared_ptr<RadarHost> host_ = std::make_shared<RadarHost>();
    std::shared_ptr<RadarLayoutMemory> layouts_ = std::make_shared<RadarLayoutMemory>();
    std::shared_ptr<MapServiceMemory> maps_ = std::make_shared<MapServiceMemory>();
    SharedFlag radarAvailable_ = std::make_shared<std::atomic<bool>>(false);
    SharedFlag runningStopped_;  // the stop flag of the fetch under way
    std::optional<std::chrono::milliseconds> fetchTimeLimit_;
    RadarFetchId currentFetch_ = 0;
    FetchThreads fetches_;  // last: abandoned before the rest goes
};

}  // namespace nimbrel
