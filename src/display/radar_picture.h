#pragma once

#include <QImage>
#include <QLabel>
#include <QStringList>
#include <array>
#include <functional>

#include "fetch/radar_layers.h"
#include "settings/settings.h"
#include "util/date_time.h"

namespace nimbrel {

inline constexpr int RadarFrameCount = 10;

// The controls of the radar view.
struct RadarControls {
    QLabel* Image1 = nullptr;
    QLabel* LoadingLab = nullptr;
    QLabel* LastRadarLab1 = nullptr;
    QLabel* HintLab = nullptr;
    std::array<QLabel*, 4> warningLabels{};
};

// Shows the picture and the lines below it as the settings ask; with the radar off hides them
// all, the loading text too, and answers false.
bool ShowRadarControls(const RadarControls& controls, const Settings& settings);

// What the radar picture asks of the rest of the display.
struct RadarPictureHooks {
    std::function<void()> paintScreen;            // PaintScreenBMP
    std::function<QString(DateTime)> timeString;  // GetTimeString
    std::function<DateTime()> lastRefreshTime;    // local; 0 before the first refresh
    std::function<DateTime()> now;                // local
    std::function<QSize()> desktopSize;
    bool compactScreen = false;
};

// The composed radar frames, the view that shows them, its animation, the age line under it and
// the warning labels over it. Frames are composed once, when a fetch hands them over; the
// animation only shows stored frames.
class RadarPicture {
public:
    RadarPicture(const Settings& settings, RadarControls controls, RadarPictureHooks hooks);

    void ShowRadarFrame(int n, const RadarLayers& layers, WarningKinds& detected);
    void ShowRadarBMP(const QImage* bitmap);
    void SetRadarVisibility(bool visible);
    void ShowAnimationFrame();
    void ShowRadarTime(int n);
    void FillWarningLabels(const WarningKinds& detected);
    void ShowWarnings();
    void HideWarnings();

    void SetFrameNames(const QStringList& names) { frameNames_ = names; }
    const QStringList& FrameNames() const { return frameNames_; }
    // Null until the frame is composed for the first time.
    const QImage& RadarFrame(int n) const { return frames_[static_cast<std::size_t>(n)]; }

    bool AnimationOn = false;
    int AnimationPos = 0;  // 0 to 13: frames 0 to 9, then frame 9 held for four ticks

private:
    void FitToCompactScreen();

    const Settings& settings_;
    RadarControls controls_;
    RadarPictureHooks hooks_;
    std::array<QImage, RadarFrameCount> frames_;
    QStringList frameNames_;
};

}  // namespace nimbrel
