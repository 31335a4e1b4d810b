#include "fetch/radar/radar_fetch_thread.h"

#include <algorithm>

#include "fetch/proxy_rule.h"
#include "sites/radar_tables.h"

namespace nimbrel {

TMyThread2::TMyThread2(RadarFetchContext context, std::shared_ptr<HandOverGate> gate,
                       RadarFetchReceiver& receiver)
    : context_(std::move(context)), gate_(std::move(gate)), receiver_(receiver)
{
    context_.limits.deadline = std::min(context_.limits.deadline, context_.deadline);
    AfterConstruction();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TMyThread2::~TMyThread2() = default;

void TMyThread2::AfterConstruction()
{
    client_ = std::make_unique<platform::HttpClient>();
    client_->SetFollowRedirects(true);
    client_->SetRequestHeader(QStringLiteral("Content-Type"), QStringLiteral("text/html"));
    client_->SetReuseConnections(true);
    client_->SetLimits(context_.limits);
    // A closing display or a newer fetch abandons the request under way.
    client_->SetAbortCheck([this] { return ShouldStop(); });
    // Runs on the window thread, where this object lives, once Execute has returned.
    connect(this, &QThread::finished, this, &TMyThread2::FreeClient);
}

void TMyThread2::FreeClient() { client_.reset(); }

void TMyThread2::run() { Execute(); }

void TMyThread2::Execute()
{
    try {
        FetchRadar();
    } catch (const Stopped&) {
        // The fetch ends with no further request; only its end is told.
    } catch (const OutOfTime&) {
        HandOver([this] { receiver_.RadarFramesComplete(context_.id, framesListed_); });
    }
    HandOver([this] { receiver_.RadarThreadEnded(context_.id); });
}

bool TMyThread2::ShouldStop() const { return gate_->IsClosed() || context_.stopped->load(); }

void TMyThread2::CheckStop() const
{
    if (ShouldStop()) {
        throw Stopped{};
    }
}

void TMyThread2::HandOver(const std::function<void()>& fn) { gate_->HandOver(fn); }

void TMyThread2::FetchRadar()
{
    CheckStop();
    client_->SetProxy(ProxyFromSettings(settings_));
    const bool stillsKnown = context_.layouts->KeepsStills(context_.host->Get());
    // The servers ahead of the first one known for the classic tree are asked in today's layouts;
    // then the classic tree, which the NWS retired and is asked for only when they fail; then the
    // servers behind it in today's layouts.
    const std::array<QString, 3> servers = RadarServers(settings_);
    const auto classic =
        std::find_if(servers.begin(), servers.end(), [this](const QString& server) {
            return !server.trimmed().isEmpty() &&
                   context_.layouts->Known(server) == RadarLayout::ClassicTree;
        });
    if (FetchTodaysLayouts({servers.begin(), classic})) {
        return;
    }
    const ClassicTreeOutcome tree = FetchClassicTree();
    const auto behind = classic == servers.end() ? classic : std::next(classic);
    if (tree.shown || FetchTodaysLayouts({behind, servers.end()})) {
        return;
    }
    EndWithoutRadar(tree.overlays, stillsKnown);
}

bool TMyThread2::FetchTodaysLayouts(std::span<const QString> servers)
{
    return std::any_of(servers.begin(), servers.end(), [this](const QString& server) {
        return !server.trimmed().isEmpty() && FetchInTodaysLayouts(server);
    });
}

// A server not heard from yet costs one capabilities request and the newest still to tell.
bool TMyThread2::FetchInTodaysLayouts(const QString& server)
{
    const RadarLayoutMemory& layouts = *context_.layouts;
    if (layouts.Known(server).value_or(RadarLayout::MapService) == RadarLayout::MapService &&
        FetchFromMapService(server)) {
        return true;
    }
    // Asked again: an error document of the map service has just told what the server is.
    const std::optional<RadarLayout> known = layouts.Known(server);
    if (known && known != RadarLayout::Stills) {
        return false;
    }
    return FetchStills(server, known ? MissingNewest::AskTheRest : MissingNewest::EndDownload);
}

TMyThread2::ClassicTreeOutcome TMyThread2::FetchClassicTree()
{
    const bool overlays = FetchOverlays(request_.ProductCode, request_.SiteCode);
    CheckStop();
    const RadarDirectories directories = DirectoriesOf(request_.ProductCode, request_.SiteCode);
    const QString sitePattern = request_.SiteCode + QStringLiteral("_20");
    const bool framesOK =
        FetchFrameListing(directories.frames, sitePattern) && !layers_.FrameNames.isEmpty();
    CheckStop();
    const bool legendOK =
        FetchListing(directories.legend, sitePattern, QString(), layers_.LegendNames) &&
        !layers_.LegendNames.isEmpty();
    CheckStop();
    const bool warningsOK =
        FetchListing(directories.warnings, sitePattern,
                     RangeWord(request_.ProductCode) + QStringLiteral("_Warnings"),
                     layers_.WarningNames) &&
        !layers_.WarningNames.isEmpty();
    CheckStop();
    const bool available = framesOK || legendOK || warningsOK;
    context_.radarAvailable->store(available);
    framesListed_ = available;
    if (!available) {
        return {false, overlays};
    }
    context_.layouts->Answered(context_.host->Get(), RadarLayout::ClassicTree);
    const auto count = static_cast<int>(layers_.FrameNames.size());
    for (int i = 0; i < count; ++i) {
        FetchTimeStep(i, directories, framesOK, legendOK, warningsOK);
    }
    HandOver([this] { receiver_.RadarFramesComplete(context_.id, true); });
    client_->CloseConnection();
    return {true, overlays};
}

void TMyThread2::EndWithoutRadar(bool overlays, bool stillsKnown)
{
    if (stillsKnown) {
        FetchAlerts();  // another service: the warnings may be known while the radar is not
    }
    if (!overlays && context_.connectionRefused->load()) {
        HandOver([this] { receiver_.RadarConnectionRefused(); });
        return;  // "Loading Radar 1" stays on screen
    }
    HandOver([this] { receiver_.RadarFramesComplete(context_.id, false); });
    client_->CloseConnection();
}

// Without a listing or a georeference the stills are shown as they come: no layers, no markers.
bool TMyThread2::FetchStills(const QString& server, MissingNewest missingNewest)
{
    LimitNextRequest();
    const RadarStills stills =
        DownloadRadarStills(*client_, server, RadarSiteIcao(settings_.RadarLocationBoxIndex),
                            request_.Animate ? RadarStillCount : 1, missingNewest);
    CheckStop();
    if (stills.stills.empty()) {
        return false;
    }
    context_.host->Set(server);
    context_.layouts->Answered(server, RadarLayout::Stills);
    context_.radarAvailable->store(true);
    framesListed_ = true;
    HandOver([&] { receiver_.RadarStillsFetched(context_.id, stills); });
    HandOver([this] { receiver_.RadarFramesComplete(context_.id, true); });
    FetchAlerts();
    return true;
}

// On a client of its own, which asks for GeoJSON, within the fetch's deadline.
void TMyThread2::FetchAlerts(const GeoBox& area)
{
    platform::HttpClient client;
    client.SetProxy(ProxyFromSettings(settings_));
    client.SetLimits(AlertsLimits(context_.limits));
    client.SetAbortCheck([this] { return ShouldStop(); });
    const AlertsOutcome alerts =
        DownloadAlerts(client, settings_.AlertsServer, area, QDateTime::currentDateTimeUtc());
    CheckStop();
    HandOver([&] { receiver_.RadarAlertsFetched(context_.id, alerts); });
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
    if (!request_.Animate && i < count - 1) {
        return;  // without animation only the newest step is fetched
    }
    if (request_.Animate && i > 0) {
        HandOver([this, i] { receiver_.RadarFetchProgress(context_.id, i); });
    }
    for (const RadarLayer layer : {RadarLayer::Radar, RadarLayer::Warnings, RadarLayer::Legend}) {
        layers_.Loaded(layer) = false;
    }
    auto& gifs = layers_.RadarGifImages;
    if (settings_.RadarBoxChecked && framesOK) {
        FetchTwice(RadarLayer::Radar,
                   [&] { return FetchGif(directories.frames + layers_.FrameNames[i], gifs[0]); });
    }
    CheckStop();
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
    HandOver([this, i] { receiver_.RadarFrameFetched(context_.id, i, layers_); });
    CheckStop();
}

}  // namespace nimbrel

#include "moc_radar_fetch_thread.cpp"  // in this object of its own (src/CMakeLists.txt says why)
