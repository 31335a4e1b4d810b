#pragma once

#include <QLabel>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "display/radar_picture.h"
#include "fetch/fetch_threads.h"
#include "fetch/radar_fetch_thread.h"
#include "settings/settings.h"

namespace nimbrel {

// What the radar view asks of the rest of the display.
struct RadarDisplayHooks {
    std::function<bool()> stopping;     // the display is closing
    std::function<void()> paintScreen;  // PaintScreenBMP
    std::function<void()> showConnectionRefused;
    std::function<void()> noteRefreshTime;  // LastRefreshTime = now
    std::function<void(bool)> enableRadarTimer;
};

// The radar view: starts radar fetches, one at a time, and composes the frames they hand over. A
// new fetch stops the one under way, whose later hand-overs are dropped, so every frame holds the
// layers of one fetch.
class RadarView {
public:
    RadarView(Settings& settings, RadarControls controls, SharedFlag connectionRefused,
              RadarDisplayHooks hooks, RadarPictureHooks pictureHooks);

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
    const WarningKinds& DetectedWarnings() const { return detectedWarnings_; }
    // AnimationOn false and the animation timer stopped.
    void StopAnimation();
    RadarPicture& Picture() { return picture_; }
    const RadarPicture& Picture() const { return picture_; }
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
    WarningKinds detectedWarnings_;
    RadarPicture picture_;
    std::shared_ptr<RadarHost> host_ = std::make_shared<RadarHost>();
    SharedFlag radarAvailable_ = std::make_shared<std::atomic<bool>>(false);
    SharedFlag runningStopped_;  // the stop flag of the fetch under way
    std::uint64_t currentFetch_ = 0;
    FetchThreads fetches_;  // last: abandoned before the rest goes
};

}  // namespace nimbrel
