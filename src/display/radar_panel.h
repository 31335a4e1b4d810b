#pragma once

#include <QImage>
#include <QLabel>
#include <QObject>
#include <QTimer>
#include <array>
#include <vector>

#include "display/radar_picture.h"
#include "session/radar_feed.h"
#include "session/warning_colours.h"
#include "settings/settings.h"

namespace nimbrel {

// The controls of the radar.
struct RadarControls {
    RadarPicture* Image1 = nullptr;
    QLabel* LoadingLab = nullptr;
    QLabel* LastRadarLab1 = nullptr;
    QLabel* HintLab = nullptr;
    QLabel* ZoomNoticeLab = nullptr;
    QLabel* RefreshNoticeLab = nullptr;  // what the last refresh could not bring
    std::array<QLabel*, 4> warningLabels{};
};

// Shows the picture and the lines below it as the settings ask; with the radar off hides them
// all, the loading text too, and answers false.
bool ShowRadarControls(const RadarControls& controls, const Settings& settings);

// The radar on screen: the picture, "Loading Radar", the age line under it, the warning labels
// and the line telling what could not be refreshed over it, drawn as the radar feed tells.
class RadarPanel : public QObject {
    Q_OBJECT

public:
    RadarPanel(const Settings& settings, bool compactScreen, RadarControls controls,
               RadarFeed& feed, QObject* parent = nullptr);

    void SetRadarVisibility(bool visible);
    void ShowWarnings(bool shown);

signals:
    // The picture shows another frame: the window paints its screen picture again from it.
    void PictureShown();

private:
    void ShowRadarBMP(const QImage& bitmap);
    void ShowControls();
    void ShowFetchStarted();
    void ShowBlankPicture();
    void ShowLoading();
    void ShowLoadingProgress(int frameIndex);
    void ShowFrame(const QImage& frame);
    void ShowAgeLine(const QString& line, bool refreshed);
    void FillWarningLabels(const std::vector<WarningLabelText>& labels);
    void ShowFetchFinished();
    void FitToCompactScreen();
    void ShowZoomUnavailable();
    void ShowRefreshNotice(const QString& notice);

    const Settings& settings_;
    const bool compactScreen_;
    RadarControls controls_;
    const RadarFeed& feed_;
    std::array<int, 4> warningTops_{};  // the labels' design places
    QTimer zoomNoticeTimer_;            // hides the notice again
};

}  // namespace nimbrel
