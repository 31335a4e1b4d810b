#pragma once

#include <QSet>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <span>

#include "fetch/hand_over_gate.h"
#include "fetch/radar/radar_fetch_receiver.h"
#include "fetch/radar/radar_host.h"
#include "fetch/radar/radar_layers.h"
#include "fetch/radar/radar_layouts.h"
#include "fetch/radar/radar_map_service.h"
#include "fetch/radar/radar_paths.h"
#include "fetch/radar/radar_stills.h"
#include "fetch/shared_flag.h"
#include "platform/http_client.h"
#include "settings/settings.h"

namespace nimbrel {

inline constexpr std::size_t RadarMaxBodyBytes = 4 * 1024 * 1024;

// What one radar fetch asks for.
struct RadarFetchRequest {
    QString ProductCode;
    QString SiteCode;
    bool Animate = false;  // every time step; otherwise only the newest
};

// What one radar fetch needs; the settings are a copy taken when it starts.
struct RadarFetchContext {
    RadarFetchId id = 0;
    RadarFetchRequest request;
    Settings settings;
    std::shared_ptr<RadarHost> host;  // never null
    std::shared_ptr<RadarLayoutMemory> layouts;  // never null: which layout each server serves
    std::shared_ptr<MapServiceMemory> maps;      // never null: what the map services told
    SharedFlag connectionRefused;     // never null; the radar feed's own, set on a refusal
    SharedFlag radarAvailable;        // never null: the last fetch found a listing
    SharedFlag stopped;               // never null: set when a newer fetch replaces this one
    platform::HttpLimits limits{.maxBodyBytes = RadarMaxBodyBytes};
    // The fetch gives up at this time, however far it has come: it must end before the next one
    // is due, whatever a server that never answers does. Every request of the fetch (stills,
    // alerts, layers, listings) ends by then.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

// One radar fetch on a thread of its own: the fixed layers, the three listings and the time
// steps, handed to the receiver on the window thread step by step. Frees itself when it has
// ended. The receiver must outlive the gate's closing.
class TMyThread2 : public QThread {
    Q_OBJECT

public:
    TMyThread2(RadarFetchContext context, std::shared_ptr<HandOverGate> gate,
               RadarFetchReceiver& receiver);
    ~TMyThread2() override;

protected:
    void run() override;

private:
    // Ends the fetch at once; thrown by CheckStop.
    struct Stopped {};
    // Ends the fetch at its deadline; what it fetched so far is handed over.
    struct OutOfTime {};

    void AfterConstruction();
    void Execute();
    void FetchRadar();
    // The servers in turn, each in the one of today's layouts it is known to serve, or, not heard
    // from yet, as a map service and then for its stills; false when none showed the radar.
    bool FetchTodaysLayouts(std::span<const QString> servers);
    bool FetchInTodaysLayouts(const QString& server);
    // The classic tree's layers, listings and time steps; its frame listing goes over every
    // server. Whether it showed the radar, and whether a fixed layer came.
    struct ClassicTreeOutcome {
        bool shown = false;
        bool overlays = false;
    };
    ClassicTreeOutcome FetchClassicTree();
    // The end of a fetch that found no radar anywhere.
    void EndWithoutRadar(bool overlays, bool stillsKnown);
    bool FetchOverlays(const QString& productCode, const QString& siteCode);
    bool FetchListing(const QString& directory, const QString& pattern1, const QString& pattern2,
                      QStringList& target);
    bool FetchFrameListing(const QString& directory, const QString& pattern);
    // Today's stills from the server, then the alerts; false when none came.
    bool FetchStills(const QString& server, MissingNewest missingNewest);
    // The warnings of the alerts service over that area, handed over on their own: they never
    // hold the picture back.
    void FetchAlerts(const GeoBox& area);
    void FetchAlerts() { FetchAlerts(SitePictureBox(settings_.RadarLocationBoxIndex)); }

    // How asking the map services went.
    enum class MapOutcome { None, Shown, Failed };
    struct MapAnswer {
        MapOutcome outcome = MapOutcome::None;
        QString failure;  // with Failed
    };
    // The server as a map service; true when it showed the radar. A failure is told once.
    bool FetchFromMapService(const QString& server);
    MapAnswer FetchMapService(const QString& server);
    // The capabilities of the service, asked again when a time wanted is missing from those kept.
    std::optional<WmsCapabilities> MapCapabilities(const QString& server, const QString& serviceUrl,
                                                   const QString& layerName, bool renew,
                                                   MapAnswer& failure);
    // The frames of the layer's newest times; false when a time was unknown to the service.
    bool FetchMapFrames(const QString& serviceUrl, const WmsLayer& layer, MapFrames& frames);
    std::optional<QImage> FetchMapLegend(const QString& serviceUrl, const WmsLayer& layer);
    // The map layers the user shows over that box: each kept one from memory or the disk, the
    // others, and those kept longer than their lifetime, from their services.
    MapLayerPictures FetchMapLayers(const GeoBox& box);
    QImage FetchMapLayer(MapLayerKind kind, const GeoBox& box);
    // One picture of the layer from its service; nothing, and why, when none came.
    std::optional<QImage> DownloadMapLayer(MapLayerKind kind, const QString& server,
                                           const GeoBox& box, QString& failure);
    void FetchTimeStep(int i, const RadarDirectories& directories, bool framesOK, bool legendOK,
                       bool warningsOK);
    bool FetchGif(const QString& path, std::optional<platform::GifImage>& image);
    bool FetchJpeg(const QString& path, std::optional<QImage>& image);
    // The layer's flag after one request and, when that failed, one more.
    void FetchTwice(RadarLayer layer, const std::function<bool()>& request);
    // Nothing, unasked, for a path the server has answered 404 in this fetch.
    std::optional<QByteArray> Get(const QString& path);
    // Throws OutOfTime when the fetch has no time left for another request.
    void LimitNextRequest();
    void NoteFailure(const QString& url, const platform::HttpError& error);
    void FreeClient();
    void CheckStop() const;
    bool ShouldStop() const;
    void HandOver(const std::function<void()>& fn);

    RadarFetchContext context_;
    const Settings& settings_ = context_.settings;
    const RadarFetchRequest& request_ = context_.request;
    std::shared_ptr<HandOverGate> gate_;
    RadarFetchReceiver& receiver_;
    std::unique_ptr<platform::HttpClient> client_;
    RadarLayers layers_;
    bool framesListed_ = false;  // a listing was found: the time steps are worth handing over
    bool lastRequestTimedOut_ = false;
    QSet<QString> notFound_;  // the URLs answered 404 in this fetch
};

}  // namespace nimbrel
