// The radar parts of the display: the view starts the fetches and keeps what they hand over.
#include "display/form1.h"

namespace nimbrel {

void TForm1::CreateRadarView()
{
    RadarDisplayHooks hooks;
    hooks.stopping = [this] { return guard_.Stopping(); };
    hooks.paintScreen = [this] { PaintScreenBMP(); };
    hooks.showConnectionRefused = [this] { ShowConnectionRefused(); };
    hooks.noteRefreshTime = [this] { schedule_.NoteRefreshTime(clock_()); };
    const RadarControls controls{Image1,
                                 LoadingLab,
                                 LastRadarLab1,
                                 HintLab,
                                 {WarningLab1, WarningLab2, WarningLab3, WarningLab4}};
    radarView_ = std::make_unique<RadarView>(state_.settings, controls,
                                             temperatureView_->ConnectionRefusedFlag(), hooks);
}

void TForm1::RunRadar(bool refresh, bool animate) { radarView_->Run(refresh, animate); }

void TForm1::SetRadarTimerInterval() {}

}  // namespace nimbrel
