// The radar parts of the display: the view starts the fetches, composes what they hand over and
// animates the frames.
#include "display/form1.h"
#include "display/location_marker.h"
#include "display/radar_time.h"

namespace nimbrel {

namespace {

// About 7.7 frames a second (1000 / 130); it holds until SetRadarTimerInterval sets one from the
// slider position.
constexpr int DefaultRadarInterval = 130;  // ms

}  // namespace

// Needs temperatureView_ and the labels to exist, since the view is built from them. The timer is
// started before radarView_ is set, which works because timeouts are delivered by the event loop,
// not during start().
void TForm1::CreateRadarView()
{
    RadarTimer = new QTimer(this);
    RadarTimer->setInterval(DefaultRadarInterval);
    connect(RadarTimer, &QTimer::timeout, this, &TForm1::RadarTimerTimer);
    RadarTimer->start();

    // The hooks capture this and look up the guard, schedule and timer when called, so the form
    // must outlive the view that is given them.
    RadarDisplayHooks hooks;
    hooks.stopping = [this] { return guard_.Stopping(); };
    hooks.paintScreen = [this] { PaintScreenBMP(); };
    hooks.showConnectionRefused = [this] { ShowConnectionRefused(); };
    hooks.noteRefreshTime = [this] { schedule_.NoteRefreshTime(clock_()); };
    hooks.enableRadarTimer = [this](bool on) {
        if (on) {
            RadarTimer->start();
        } else {
            RadarTimer->stop();
        }
    };
    RadarPictureHooks pictureHooks;
    pictureHooks.paintScreen = hooks.paintScreen;
    pictureHooks.timeString = [this](DateTime t) { return GetTimeString(t); };
    pictureHooks.lastRefreshTime = [this] { return schedule_.LastRefreshTime(); };
    pictureHooks.now = clock_;
    pictureHooks.desktopSize = [this] { return DesktopSize(); };
    pictureHooks.compactScreen = compactScreen_;
    const RadarControls controls{Image1,
                                 LoadingLab,
                                 LastRadarLab1,
                                 HintLab,
                                 {WarningLab1, WarningLab2, WarningLab3, WarningLab4}};
    radarView_ = std::make_unique<RadarView>(
        state_.settings, controls, temperatureView_->ConnectionRefusedFlag(), hooks, pictureHooks);
}

void TForm1::RunRadar(bool refresh, bool animate) { radarView_->Run(refresh, animate); }

void TForm1::SetRadarTimerInterval()
{
    RadarTimer->setInterval(RadarTimerInterval(CurrentSettings().RadarSliderPosition));
}

void TForm1::ShowRadarBMP(const QImage* bitmap) { radarView_->Picture().ShowRadarBMP(bitmap); }

void TForm1::SetRadarVisibility(bool visible) { radarView_->Picture().SetRadarVisibility(visible); }

void TForm1::RadarTimerTimer()
{
    // A timeout can still arrive while the display is stopping; no frame is drawn then.
    if (!guard_.Stopping()) {
        ShowAnimationFrame();
    }
}

void TForm1::ShowAnimationFrame() { radarView_->Picture().ShowAnimationFrame(); }

void TForm1::ShowRadarTime(int n) { radarView_->Picture().ShowRadarTime(n); }

void TForm1::DrawUserLocation(int siteIndex, QImage& frame) const
{
    // Station slot 0 supplies the position of the user's mark.
    const StationRecord& user = CurrentSettings().Stations[0];
    // The namespace is needed: inside the class, the plain name finds this member and hides the
    // free function of the same name.
    nimbrel::DrawUserLocation(siteIndex, frame, user.latitude, user.longitude);
}

void TForm1::FillWarningLabels()
{
    // The warnings go from the view that detected them to the picture that fills the labels.
    radarView_->Picture().FillWarningLabels(radarView_->DetectedWarnings());
}

void TForm1::ShowWarnings() { radarView_->Picture().ShowWarnings(); }

}  // namespace nimbrel
