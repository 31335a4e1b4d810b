#pragma once

#include <QLabel>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "fetch/fetch_threads.h"
#include "fetch/radar_fetch_thread.h"
#include "settings/settings.h"

namespace nimbrel {

// The controls of the radar view.
struct RadarControls {
    QLabel* Image1 = nullptr;
    QLabel* LoadingLab = nullptr;
    QLabel* LastRadarLab1 = nullptr;
    QLabel* HintLab = nullptr;
    std::array<QLabel*, 4> warningLabels{};
};

// What the radar view asks of the rest of the display.
struct RadarDisplayHooks {
    std::function<bool()> stopping;     // the display is closing
    std::function<void()> paintScreen;  // PaintScreenBMP
    std::function<void()> showConnectionRefused;
    std::function<void()> noteRefreshTime;  // LastRefreshTime = now
};

inline constexpr int RadarFrameCount = 10;

// The radar view: starts radar fetches, one at a time, and keeps what they hand over. A new fetch
// stops the one under way, whose later hand-overs are dropped, so every frame holds the layers of
// one fetch.
class RadarView {
public:
    RadarView(Settings& settings, RadarControls controls, SharedFlag connectionRefused,
              RadarDisplayHooks hooks);

    void Run(bool refresh, bool animate);
    // The product code of "RadarReflectivityBoxIndex", switched between the two reflectivity
    // ranges (and stored) when the Z key asked for it.
    QString GetRadarType();
    void GetRadar(const QString& productCode, const QString& siteCode, bool refresh, bool animate);
    void RequestZoom() { zoomRequested_ = true; }

    bool DownloadsPending() const { return fetches_.Pending(); }
    // Stops the fetches under way; their hand-overs are dropped.
    void Abandon();

    bool RadarAvailable() const { return radarAvailable_->load(); }
    bool AnimationOn() const { return animationOn_; }
    int AnimationPos() const { return animationPos_; }
    const WarningKinds& DetectedWarnings() const { return detectedWarnings_; }
    // The layers the fetch handed over for frame i (0 to 9), which the composition will draw.
    const std::optional<RadarLayers>& HandedOverFrame(int i) const;
    QString RadarHostName() const { return host_->Get(); }

private:
    void ShowBlankPicture();
    RadarFetchContext NewFetchContext();
    RadarHandOvers HandOversFor(std::uint64_t fetch);
    void SyncShowProgress(int frameIndex);
    void SyncShowFrame(int frameIndex, const RadarLayers& layers);
    void SyncFinish();

    Settings& settings_;
    RadarControls controls_;
    SharedFlag connectionRefused_;
    RadarDisplayHooks hooks_;
    bool zoomRequested_ = false;
    bool animationOn_ = false;
    int animationPos_ = 0;
    WarningKinds detectedWarnings_;
    std::array<std::optional<RadarLayers>, RadarFrameCount> frames_;
    std::shared_ptr<RadarHost> host_ = std::make_shared<RadarHost>();
    SharedFlag radarAvailable_ = std::make_shared<std::atomic<bool>>(false);
    SharedFlag runningStopped_;  // the stop flag of the fetch under way
    std::uint64_t currentFetch_ = 0;
    FetchThreads fetches_;  // last: abandoned before the rest goes
};

}  // namespace nimbrel
