#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <array>
#include <vector>

#include "fetch/fetch_threads.h"
#include "fetch/radar_fetch_receiver.h"
#include "fetch/radar_fetch_thread.h"
#include "session/refresh_schedule.h"
#include "session/session_clocks.h"
#include "session/warning_colours.h"
#include "settings/settings.h"

namespace nimbrel {

inline constexpr int RadarFrameCount = 10;

// The radar: starts radar fetches, one at a time, composes the frames they hand over, keeps them
// and animates them. A new fetch stops the one under way, whose later hand-overs are not taken,
// so every frame holds the layers of one fetch.
class RadarFeed : public QObject, public RadarFetchReceiver {
    Q_OBJECT

public:
    RadarFeed(Settings& settings, RefreshSchedule& schedule, SessionClocks clocks,
              QObject* parent = nullptr);

    void Run(bool refresh, bool animate);
    // The product code of "RadarReflectivityBoxIndex", switched between the two reflectivity
    // ranges (and stored) when the Z key asked for it.
    QString GetRadarType();
    void GetRadar(const QString& productCode, const QString& siteCode, bool refresh, bool animate);
    // The Z key: a fetch of the other reflectivity range. A server of today's stills has one
    // range only, so it is told (ZoomUnavailable) instead of fetched.
    void Zoom(bool animate);
    // The radar server in use (RadarServer1 until a fetch has chosen one) keeps today's stills: one
    // product with the map drawn in, so the map layers and the product list do not apply.
    bool ServesStills() const;

    bool DownloadsPending() const { return fetches_.Pending(); }
    // Stops the fetches under way; their hand-overs are dropped.
    void Abandon();
    // For good: the animation stops and nothing more is fetched or shown.
    void Stop();

    bool RadarAvailable() const { return radarAvailable_->load(); }
    const WarningKinds& DetectedWarnings() const { return detectedWarnings_; }
    const QStringList& FrameNames() const { return frameNames_; }
    // Null until the fetch under way has composed it, and for a time step whose radar image
    // failed: such a frame would show clear skies.
    const QImage& RadarFrame(int n) const { return frames_[static_cast<std::size_t>(n)]; }
    // The newest composed frame; -1 when there is none.
    int NewestFrame() const;
    QString RadarHostName() const { return host_->Get(); }

    // The animation. RadarTimer ticks from construction on; a tick steps the frames only while
    // the animation is on.
    bool AnimationOn() const { return animationOn_; }
    void SetAnimationOn(bool on);
    void StopAnimation() { SetAnimationOn(false); }
    int AnimationPos() const { return animationPos_; }
    void SetRadarTimerInterval();
    QTimer* RadarTimer() { return &radarTimer_; }
    void ShowAnimationFrame();

    // The age line for frame n (the last refresh time when the frame has no name).
    void ShowRadarTime(int n);
    // The newest frame again, after an animation was stopped, and its age.
    void ShowNewestFrame();
    void ShowNewestRadarTime() { ShowRadarTime(NewestFrame()); }
    // The warning labels show or hide over the picture.
    void ShowWarnings(bool shown);
    // "Loading Radar" shows, before a refresh starts its fetch.
    void ShowLoading();

    void RadarFetchProgress(RadarFetchId fetch, int frameIndex) override;
    void RadarFrameFetched(RadarFetchId fetch, int frameIndex, const RadarLayers& layers) override;
    void RadarStillsFetched(RadarFetchId fetch, const RadarStills& stills,
                            const AlertsOutcome& alerts) override;
    void RadarFetchFinished(RadarFetchId fetch, bool framesFetched) override;
    void RadarFetchEnded(RadarFetchId fetch) override;
    void RadarConnectionRefused() override;

signals:
    // The radar's controls show or hide as the settings say.
    void VisibilityDue();
    // A fetch starts: a blank picture, "Loading Radar 1", no age line and no warnings.
    void FetchStarted();
    void LoadingShown();
    // Time step frameIndex is on its way: "Loading Radar frameIndex + 1".
    void LoadingProgress(int frameIndex);
    // Show this frame (a null one leaves the picture as it is) and repaint.
    void FrameShown(const QImage& frame);
    void AgeLineChanged(const QString& line, bool refreshed);
    void WarningLabelsChanged(const std::vector<WarningLabelText>& labels);
    void WarningsShown(bool shown);
    // The fetch is over: "Loading Radar" goes and the lines under the picture come back.
    void FetchFinished();
    // The newest fetch found a tornado warning and the siren is on.
    void SirenDue();
    void ConnectionRefused();
    void ZoomUnavailable();

private:
    bool IsCurrent(RadarFetchId fetch) const { return fetch == currentFetch_; }
    RadarFetchContext NewFetchContext(RadarFetchRequest request);
    void EndFetch();

    Settings& settings_;
    RefreshSchedule& schedule_;
    SessionClocks clocks_;
    // The radar fetches' own: a refusal of the observation server says nothing of the radar's.
    SharedFlag connectionRefused_ = std::make_shared<std::atomic<bool>>(false);
    bool stopped_ = false;
    bool zoomRequested_ = false;
    bool refreshing_ = false;  // the fetch under way is a refresh
    bool animating_ = false;   // the fetch under way fetches every time step
    WarningKinds detectedWarnings_;
    std::array<QImage, RadarFrameCount> frames_;
    QStringList frameNames_;
    // The times of today's stills, which carry no name; a frame's name gives it otherwise.
    std::array<std::optional<DateTime>, RadarFrameCount> frameTimes_;
    bool animationOn_ = false;
    int animationPos_ = 0;  // 0 to 13: frames 0 to 9, then frame 9 held for four ticks
    QTimer radarTimer_;
    std::shared_ptr<RadarHost> host_ = std::make_shared<RadarHost>();
    std::shared_ptr<RadarLayoutMemory> layouts_ = std::make_shared<RadarLayoutMemory>();
    SharedFlag radarAvailable_ = std::make_shared<std::atomic<bool>>(false);
    SharedFlag runningStopped_;  // the stop flag of the fetch under way
    RadarFetchId currentFetch_ = 0;
    FetchThreads fetches_;  // last: abandoned before the rest goes
};

}  // namespace nimbrel
