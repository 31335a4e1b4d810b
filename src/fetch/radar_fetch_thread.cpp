/*
 * Fetches a radar picture series on a worker thread and gives it to the display step by step. run
 * calls Execute, and FetchRadar there gets the overlays, then the frame, legend and warning
 * listings, then the pictures of each time step, and closes with EndFetch. The display's callbacks
 * go through HandOver and its gate. Between the stages CheckStop throws Stopped when the display
 * closes or a newer fetch takes over, and Execute catches it. The steps share layers_, which each
 * one refills, so a step must be shown before the next begins.
 */
#include "fetch/radar_fetch_thread.h"

#include "fetch/proxy_rule.h"

namespace nimbrel {

// The object deletes itself after the thread has finished, so its creator must neither delete it
// nor use a plain pointer to it afterwards.
TMyThread2::TMyThread2(RadarFetchContext context, std::shared_ptr<HandOverGate> gate,
                       RadarHandOvers handOvers)
    : context_(std::move(context)), gate_(std::move(gate)), handOvers_(std::move(handOvers))
{
    AfterConstruction();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TMyThread2::~TMyThread2() = default;

// Prepares the client before the thread starts. The abort check captures `this`, so the client
// must not outlive this object, which owns it.
void TMyThread2::AfterConstruction()
{
    Client = std::make_unique<platform::HttpClient>();
    Client->SetFollowRedirects(true);
    Client->SetRequestHeader(QStringLiteral("Content-Type"), QStringLiteral("text/html"));
    Client->SetReuseConnections(true);
    Client->SetLimits(context_.limits);
    // A closing display or a newer fetch abandons the request under way.
    Client->SetAbortCheck([this] { return ShouldStop(); });
    // Runs on the window thread, where this object lives, once Execute has returned.
    connect(this, &QThread::finished, this, &TMyThread2::FreeClient);
}

void TMyThread2::FreeClient() { Client.reset(); }

void TMyThread2::run() { Execute(); }

void TMyThread2::Execute()
{
    try {
        FetchRadar();
    } catch (const Stopped&) {
        // The fetch ends with no further request and no further hand-over.
    }
    if (DetectedWarnings().Tornado && settings_.TornadoSiren) {
        HandOver(handOvers_.SyncPlaySiren);
    }
}

bool TMyThread2::ShouldStop() const { return gate_->IsClosed() || context_.stopped->load(); }

// The exception ends the fetch from any depth without return codes. It must be called only beneath
// the try block in Execute.
void TMyThread2::CheckStop() const
{
    if (ShouldStop()) {
        throw Stopped{};
    }
}

void TMyThread2::HandOver(const std::function<void()>& fn) { gate_->HandOver(fn); }

// Read on the window thread, which writes them; none once the display has gone.
WarningKinds TMyThread2::DetectedWarnings()
{
    WarningKinds kinds;
    // `kinds` is filled through a reference, so the hand-over must be over before the return. If
    // the gate does not run the function, the initial value is returned.
    HandOver([this, &kinds] { kinds = handOvers_.DetectedWarnings(); });
    return kinds;
}

void TMyThread2::FetchRadar()
{
    CheckStop();
    Client->SetProxy(ProxyFromSettings(settings_));
    const bool overlays = FetchOverlays(ProductCode, SiteCode);
    CheckStop();
    const RadarDirectories directories = DirectoriesOf(ProductCode, SiteCode);
    const QString sitePattern = SiteCode + QStringLiteral("_20");
    // This listing must come before the other two, as it settles which server they are asked from.
    // A listing that succeeds without names counts as missing.
    const bool framesOK =
        FetchFrameListing(directories.frames, sitePattern) && !layers_.FrameNames.isEmpty();
    CheckStop();
    const bool legendOK =
        FetchListing(directories.legend, sitePattern, QString(), layers_.LegendNames) &&
        !layers_.LegendNames.isEmpty();
    CheckStop();
    // Both patterns must be found in a name: for site OKX in short range "OKX_20" and
    // "Short_Warnings".
    const bool warningsOK =
        FetchListing(directories.warnings, sitePattern,
                     RangeWord(ProductCode) + QStringLiteral("_Warnings"), layers_.WarningNames) &&
        !layers_.WarningNames.isEmpty();
    CheckStop();
    const bool available = framesOK || legendOK || warningsOK;
    context_.radarAvailable->store(available);
    if (!available && !overlays && context_.connectionRefused->load()) {
        HandOver(handOvers_.ShowConnectionRefused);
        return;  // "Loading Radar 1" stays on screen
    }
    if (available) {
        // The frame names alone set the number of steps. If that list is empty but a legend or
        // warning listing came, no step runs, yet EndFetch still does.
        const auto count = static_cast<int>(layers_.FrameNames.size());
        for (int i = 0; i < count; ++i) {
            FetchTimeStep(i, directories, framesOK, legendOK, warningsOK);
        }
        EndFetch();
    }
    HandOver(handOvers_.SyncFinish);
    Client->CloseConnection();
}

// The frame listing tries the servers in turn; the host it ends on serves the rest. A server
// left empty is passed over: taken as the host it would fail every later request.
bool TMyThread2::FetchFrameListing(const QString& directory, const QString& pattern)
{
    bool listed = false;
    for (const QString& server : RadarServers(settings_)) {
        if (server.isEmpty()) {
            continue;
        }
        // Set before the listing is asked and left in place, so if no server lists frames the host
        // is the last one that was not empty.
        context_.host->Set(server);
        listed = FetchListing(directory, pattern, QString(), layers_.FrameNames);
        if (listed) {
            break;
        }
        CheckStop();
    }
    return listed;
}

void TMyThread2::FetchTimeStep(int i, const RadarDirectories& directories, bool framesOK,
                               bool legendOK, bool warningsOK)
{
    const auto count = static_cast<int>(layers_.FrameNames.size());
    // With ten names and no animation the steps 0 to 8 return here, and only step 9 makes
    // requests.
    if (!Animate && i < count - 1) {
        return;  // without animation only the newest step is fetched
    }
    if (Animate && i > 0) {
        FrameIndex = i;
        HandOver([this, i] { handOvers_.SyncShowProgress(i); });
    }
    for (const RadarLayer layer : {RadarLayer::Radar, RadarLayer::Warnings, RadarLayer::Legend}) {
        // layers_ still holds the previous step. Without the reset, a layer that is skipped or
        // fails now would pass for loaded with its old picture.
        layers_.Loaded(layer) = false;
    }
    auto& gifs = layers_.RadarGifImages;
    if (settings_.RadarBoxChecked && framesOK) {
        // The pictures go to fixed slots of RadarGifImages: 0 for the radar, 5 for the warnings
        // and 7 for the legend, overwritten at each step.
        FetchTwice(RadarLayer::Radar,
                   [&] { return FetchGif(directories.frames + layers_.FrameNames[i], gifs[0]); });
    }
    CheckStop();
    // Warnings are matched to frames by position and not by time. Their list can be shorter than
    // that of the frames, so the index is checked before use; the legend below follows the same
    // rule.
    if ((settings_.WarningsBoxChecked || settings_.WarningsTextBoxChecked) && warningsOK &&
        i < layers_.WarningNames.size()) {
        FetchTwice(RadarLayer::Warnings, [&] {
            return FetchGif(directories.warnings + layers_.WarningNames[i], gifs[5]);
        });
    }
    CheckStop();
    if (settings_.LegendBoxChecked && legendOK && i < layers_.LegendNames.size()) {
        FetchTwice(RadarLayer::Legend,
                   [&] { return FetchGif(directories.legend + layers_.LegendNames[i], gifs[7]); });
    }
    CheckStop();
    FrameIndex = i;
    HandOver([this, i] { handOvers_.SyncShowFrame(i, layers_); });
    CheckStop();
    HandOver(handOvers_.SyncPaintScreen);
    CheckStop();
}

void TMyThread2::EndFetch()
{
    constexpr int NewestFrame = 9;
    HandOver(handOvers_.NoteRefreshTime);
    // The end position is 9 however many steps were fetched, so the progress display finishes at
    // the same place with or without animation.
    FrameIndex = NewestFrame;
    HandOver([this] { handOvers_.SyncShowProgress(NewestFrame); });
    const bool warningsShown = settings_.WarningsBoxChecked || settings_.WarningsTextBoxChecked;
    // The setting is tested first, so the window thread is asked for the warnings only if they are
    // shown.
    if (warningsShown && DetectedWarnings().Any()) {
        HandOver(handOvers_.SyncFillWarningLabels);
    }
    if (Animate) {
        HandOver(handOvers_.StartAnimation);
    }
    if (Refresh && settings_.WarningsTextBoxChecked) {
        HandOver(handOvers_.SyncShowWarnings);
    }
}

}  // namespace nimbrel
