// What the radar feed shows between fetches: the animation's steps, the frame on show and its
// age line.
#include <QLocale>

#include "platform/server_time.h"
#include "session/clock_format.h"
#include "session/radar_feed.h"
#include "session/radar_time.h"
#include "util/local_time.h"

namespace nimbrel {

namespace {

constexpr int LastAnimationStep = 13;  // frame 9 held for four ticks after steps 0 to 9

}  // namespace

void RadarFeed::SetAnimationOn(bool on)
{
    animationOn_ = on;
    if (on) {
        radarTimer_.start();
    } else {
        radarTimer_.stop();
    }
}

void RadarFeed::SetRadarTimerInterval()
{
    radarTimer_.setInterval(RadarTimerInterval(settings_.RadarSliderPosition));
}

// Steps without a frame are passed over; the warnings show with the newest frame.
void RadarFeed::ShowAnimationFrame()
{
    if (stopped_ || !animationOn_) {
        return;
    }
    while (animationPos_ <= NewestRadarStep && RadarFrame(animationPos_).isNull()) {
        ++animationPos_;
    }
    if (animationPos_ <= NewestRadarStep) {
        if (animationPos_ == NewestFrame()) {
            if (settings_.WarningsTextBoxChecked) {
                emit WarningsShown(true);
            }
        } else {
            emit WarningsShown(false);
        }
        emit FrameShown(RadarFrame(animationPos_));
    }
    animationPos_ = animationPos_ < LastAnimationStep ? animationPos_ + 1 : 0;
}

void RadarFeed::ShowRadarTime(int n) { ShowRadarTime(shown_, n); }

void RadarFeed::ShowRadarTime(const RadarFrameSet& set, int n)
{
    const DateTime lastRefresh = schedule_.LastRefreshTime();
    DateTime utc = LocalToUtc(lastRefresh);
    if (n >= 0 && set.times[static_cast<std::size_t>(n)]) {
        utc = *set.times[static_cast<std::size_t>(n)];
    } else if (n >= 0 && n < set.names.size()) {
        const std::optional<DateTime> named = GetRadarFileTimeStamp(set.names[n]);
        if (named &&
            platform::IsPlausibleServerTime(ToQDateTime(*named), QDateTime::currentDateTimeUtc())) {
            utc = *named;
        }
    }
    const DateTime local = UtcToLocal(utc);
    const QString line =
        RadarAgeLine(settings_.RadarLocationBoxIndex, MinutesAgo(local, clocks_.local()),
                     ClockTimeText(local, settings_.TimeIndex, settings_.ShowSecs), utc,
                     SeparatorsOf(QLocale::system()));
    emit AgeLineChanged(line, lastRefresh != 0);
}

void RadarFeed::ShowNewestFrame()
{
    const int newest = NewestFrame();
    if (newest >= 0) {
        emit FrameShown(RadarFrame(newest));
        if (settings_.WarningsTextBoxChecked) {
            emit WarningsShown(true);  // the newest frame's warnings stay in view with it
        }
    }
}

void RadarFeed::ShowWarnings(bool shown) { emit WarningsShown(shown); }

void RadarFeed::ShowLoading() { emit LoadingShown(); }

}  // namespace nimbrel
