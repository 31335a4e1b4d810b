/*
 * Starts radar fetches and puts what they hand over on screen. Run stops the animation and settles
 * the product and site codes; GetRadar then clears the display, tells the previous fetch to stop
 * and starts a new thread. Each fetch has a number, and its guarded callbacks do nothing once a
 * newer fetch has taken over. The animation starts again only when the current fetch asks for it.
 */
#include "display/radar_view.h"

#include <QPixmap>

#include "display/display_style.h"
#include "display/siren.h"
#include "fetch/radar_tables.h"

namespace nimbrel {

namespace {

constexpr QSize BlankPictureSize{650, 500};
constexpr int LongRangeIndex = 0;
constexpr int ShortRangeIndex = 1;
constexpr int ProductCodeLength = 3;

const QString LoadingText = QStringLiteral("Loading Radar ");

}  // namespace

RadarView::RadarView(Settings& settings, RadarControls controls, SharedFlag connectionRefused,
                     RadarDisplayHooks hooks, RadarPictureHooks pictureHooks)
    : settings_(settings),
      controls_(controls),
      connectionRefused_(std::move(connectionRefused)),
      hooks_(std::move(hooks)),
      picture_(settings, controls, std::move(pictureHooks))
{
    host_->Set(settings_.RadarServer1);
}

void RadarView::Run(bool refresh, bool animate)
{
    // Also sets the controls' visibility; with the radar off it hides them and no fetch begins.
    if (!ShowRadarControls(controls_, settings_)) {
        return;
    }
    StopAnimation();
    // Only the first three characters of either code are passed on.
    const QString productCode = GetRadarType().left(ProductCodeLength);
    const QString siteCode = RadarSiteCode(settings_.RadarLocationBoxIndex).left(ProductCodeLength);
    GetRadar(productCode, siteCode, refresh, animate);
}

// Carries out a pending zoom as a side effect: index 0 becomes 1 and 1 becomes 0, and the new
// index is stored in the settings, so later fetches keep it.
QString RadarView::GetRadarType()
{
    int index = settings_.RadarReflectivityBoxIndex;
    if (zoomRequested_) {
        // Used up even when the index has no counterpart, so the request cannot linger and switch
        // a product chosen later.
        zoomRequested_ = false;
        if (index == LongRangeIndex || index == ShortRangeIndex) {
            index = index == LongRangeIndex ? ShortRangeIndex : LongRangeIndex;
            settings_.RadarReflectivityBoxIndex = index;
        }
    }
    return RadarProductCode(index);
}

void RadarView::GetRadar(const QString& productCode, const QString& siteCode, bool refresh,
                         bool animate)
{
    if (hooks_.stopping()) {
        return;
    }
    controls_.LoadingLab->show();
    controls_.HintLab->setVisible(settings_.ShowHints);
    radarAvailable_->store(false);
    StopAnimation();
    ShowBlankPicture();
    // Cleared before the new fetch, so warnings found by the last one do not carry over.
    detectedWarnings_ = {};
    controls_.LastRadarLab1->clear();
    for (QLabel* label : controls_.warningLabels) {
        label->clear();
        label->hide();
    }
    if (hooks_.stopping()) {
        return;
    }
    // The fetch under way stops at its next check; whatever it still hands over is dropped.
    if (runningStopped_) {
        runningStopped_->store(true);
    }
    // With fetch 3 running, this makes 4 the current number, and the callbacks made for 3 no
    // longer match.
    const std::uint64_t fetch = ++currentFetch_;
    RadarFetchContext context = NewFetchContext();
    // Kept so that the next fetch, or Abandon, can stop this one; the flag is shared with the
    // thread's context.
    runningStopped_ = context.stopped;
    auto* thread = new TMyThread2(std::move(context), fetches_.Gate(), HandOversFor(fetch));
    // The request is filled in before the thread is started.
    thread->ProductCode = productCode;
    thread->SiteCode = siteCode;
    thread->Refresh = refresh;
    thread->Animate = animate;
    fetches_.Start(thread);
}

void RadarView::ShowBlankPicture()
{
    QImage blank(BlankPictureSize, QImage::Format_RGB888);
    blank.fill(ToQColor(settings_.BackgroundColor));
    controls_.Image1->setPixmap(QPixmap::fromImage(blank));
}

RadarFetchContext RadarView::NewFetchContext()
{
    RadarFetchContext context;
    context.settings = settings_;
    context.host = host_;
    context.connectionRefused = connectionRefused_;
    context.radarAvailable = radarAvailable_;
    // A new flag for each fetch: setting the old one stops the old fetch without touching its
    // successor.
    context.stopped = std::make_shared<std::atomic<bool>>(false);
    return context;
}

// Each runs only while its fetch is the newest one.
RadarHandOvers RadarView::HandOversFor(std::uint64_t fetch)
{
    // The number is captured by value while currentFetch_ is read at each call, so the answer
    // turns false as soon as a newer fetch begins.
    const auto current = [this, fetch] { return fetch == currentFetch_; };
    // Wraps a callback without arguments; those that take or return something make the same check
    // themselves.
    const auto guarded = [current](std::function<void()> fn) {
        return [current, fn = std::move(fn)] {
            if (current()) {
                fn();
            }
        };
    };
    RadarHandOvers handOvers;
    handOvers.SyncShowProgress = [this, current](int i) {
        if (current()) {
            SyncShowProgress(i);
        }
    };
    handOvers.SyncShowFrame = [this, current](int i, const RadarLayers& layers) {
        if (current()) {
            SyncShowFrame(i, layers);
        }
    };
    handOvers.SyncPaintScreen = guarded(hooks_.paintScreen);
    handOvers.SyncFillWarningLabels =
        guarded([this] { picture_.FillWarningLabels(detectedWarnings_); });
    handOvers.SyncShowWarnings = guarded([this] { picture_.ShowWarnings(); });
    handOvers.SyncFinish = guarded([this] { SyncFinish(); });
    handOvers.SyncPlaySiren = PlaySiren;
    handOvers.ShowConnectionRefused = hooks_.showConnectionRefused;
    handOvers.StartAnimation = guarded([this] {
        picture_.AnimationOn = true;
        hooks_.enableRadarTimer(true);
    });
    handOvers.NoteRefreshTime = guarded(hooks_.noteRefreshTime);
    handOvers.DetectedWarnings = [this, current] {
        // An outdated fetch gets an empty set rather than the warnings of the fetch that replaced
        // it.
        return current() ? detectedWarnings_ : WarningKinds{};
    };
    return handOvers;
}

void RadarView::SyncShowProgress(int frameIndex)
{
    picture_.ShowRadarTime(frameIndex);
    controls_.LoadingLab->setText(LoadingText + QString::number(frameIndex + 1));
}

void RadarView::SyncShowFrame(int frameIndex, const RadarLayers& layers)
{
    // The names go in first, so they belong to the same layers as the frame shown next.
    picture_.SetFrameNames(layers.FrameNames);
    picture_.ShowRadarFrame(frameIndex, layers, detectedWarnings_);
}

void RadarView::SyncFinish()
{
    // Back to the start of the sequence.
    picture_.AnimationPos = 0;
    controls_.LoadingLab->hide();
    controls_.LoadingLab->setText(LoadingText + u'1');
    controls_.LastRadarLab1->setVisible(settings_.ShowBottomText && settings_.ShowRadar);
    controls_.HintLab->setVisible(settings_.ShowHints && settings_.ShowRadar);
}

// Clears the flag and stops the timer together, undoing both steps of the StartAnimation callback.
void RadarView::StopAnimation()
{
    picture_.AnimationOn = false;
    hooks_.enableRadarTimer(false);
}

void RadarView::Abandon()
{
    // Empty until the first fetch has started; after that it belongs to the latest one, which is
    // told to stop before the fetches are abandoned.
    if (runningStopped_) {
        runningStopped_->store(true);
    }
    fetches_.Abandon();
}

}  // namespace nimbrel
