// What the settings dialog changes on the display, reads from it and puts back.
#include "display/form1.h"
#include "platform/pointer_state.h"

namespace nimbrel {

void TForm1::ExtractSkyConditions() { temperatureView_->RederiveSkyConditions(); }

void TForm1::SetObservation(const nimbrel::Observation& observation)
{
    temperatureView_->SetObservation(observation);
}

void TForm1::SetRefreshDue(bool due)
{
    if (due) {
        schedule_.RequestRefresh(schedule_.LastRefreshTime());
    } else {
        schedule_.BeginRefresh();
    }
    mainTimer_->setInterval(due ? RefreshStartingInterval : RefreshWaitingInterval);
}

bool TForm1::AnimationOn() const { return radarView_->Picture().AnimationOn; }

void TForm1::SetAnimationOn(bool on)
{
    radarView_->Picture().AnimationOn = on;
    if (on) {
        RadarTimer->start();
    } else {
        RadarTimer->stop();
    }
}

void TForm1::HideWarnings() { radarView_->Picture().HideWarnings(); }

// Input over the display belongs to the window of ours meanwhile, and the pointer shows.
void TForm1::WindowOfOursOpened()
{
    guard_.WindowOpened();
    platform::ShowPointer();
}

void TForm1::WindowOfOursClosed()
{
    guard_.WindowClosed(clock_());
    platform::HidePointer();
}

void TForm1::StopForGood()
{
    guard_.Stop();
    RadarTimer->stop();
    mainTimer_->stop();
}

}  // namespace nimbrel
