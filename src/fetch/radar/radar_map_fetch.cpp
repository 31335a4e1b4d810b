// The requests of a radar fetch from a site's map service: its capabilities, the frames and the
// legend of the chosen product's layer.
#include <QUrl>
#include <cstdio>

#include "fetch/radar/radar_fetch_thread.h"
#include "fetch/wms_download.h"

namespace nimbrel {

namespace {

// The most times an animated fetch asks for, and the end of its frame numbering: however few times
// there are, the newest gets number 9.
constexpr int FrameCount = 10;

// The legend a capabilities document names, when it lies on the service's own host; one asked of
// the service otherwise, so that no answer sends the fetch elsewhere.
QString LegendUrlOf(const QString& serviceUrl, const WmsLayer& layer)
{
    // Scheme, host and port must all match. QUrl::port() gives -1 when a URL names no port, so a
    // legend URL that spells out the default port does not match a service URL that omits it, and
    // the legend address built here is used instead.
    const QUrl named(layer.legendUrl);
    const QUrl service(serviceUrl);
    if (named.isValid() && named.scheme() == service.scheme() && named.host() == service.host() &&
        named.port() == service.port()) {
        return layer.legendUrl;
    }
    return WmsLegendUrl(serviceUrl, layer.name);
}

}  // namespace

// True only when frames were handed over. None and Failed both give false, but only Failed is
// written to stderr, so a server that never showed itself to be a map service is passed over
// silently.
bool TMyThread2::FetchFromMapService(const QString& server)
{
    const MapAnswer answer = FetchMapService(server);
    // CheckStop throws when the fetch was stopped, so an answer cut short by the stop is neither
    // told nor marked as a failure of the service.
    CheckStop();
    if (answer.outcome == MapOutcome::Failed) {
        const QString serviceUrl =
            MapServiceUrl(server, RadarSiteIcao(settings_.RadarLocationBoxIndex));
        // FirstFailure marks the failure as told while asking, so it must be called only where the
        // message really follows. Worked clears the mark.
        if (context_.maps->FirstFailure(serviceUrl)) {
            std::fprintf(stderr,
                         "nimbrel: the map service %s: %s; the next radar server "
                         "stands in until it answers again\n",
                         qUtf8Printable(serviceUrl), qUtf8Printable(answer.failure));
        }
    }
    return answer.outcome == MapOutcome::Shown;
}

// Works from the product to its layer name, the capabilities, the frames, the legend and the map
// layers, and hands the frames over in one piece. Each return before the hand-over carries a
// failure text and leaves the host and the availability flag untouched.
TMyThread2::MapAnswer TMyThread2::FetchMapService(const QString& server)
{
    const int site = settings_.RadarLocationBoxIndex;
    const QString icao = RadarSiteIcao(site);
    const QString serviceUrl = MapServiceUrl(server, icao);
    const std::optional<MapProduct> product = MapProductOf(settings_.RadarReflectivityBoxIndex);
    if (!product) {
        // A server not heard from yet is not told off for it: it may be no map service at all.
        const bool isService = context_.layouts->IsMapService(server);
        return {isService ? MapOutcome::Failed : MapOutcome::None,
                QStringLiteral("no radar product is chosen")};
    }
    const QString layerName = MapLayerName(icao, *product);
    MapFrames frames;
    // The box is worked out once from the site and zoomOut. The same georeference then bounds each
    // frame, the map layers and the alerts, which keeps them aligned.
    frames.georeference = FrameGeoreference(site, product->zoomOut);
    frames.longRange = product->zoomOut > 1;
    MapAnswer failure;
    // A time the kept capabilities named may be gone by now: then they are asked again, once.
    for (bool renew : {false, true}) {
        // The first pass may use kept capabilities, the second always downloads them.
        // MapCapabilities fills `failure` whenever it returns nothing, so it can be returned as it
        // is.
        const std::optional<WmsCapabilities> capabilities =
            MapCapabilities(server, serviceUrl, layerName, renew, failure);
        if (!capabilities) {
            return failure;
        }
        const WmsLayer* layer = capabilities->Layer(layerName);
        if (layer == nullptr || layer->times.empty()) {
            return {MapOutcome::Failed,
                    QStringLiteral("it has no layer %1 with times for %2")
                        .arg(layerName, QLatin1String(RadarProducts[static_cast<std::size_t>(
                                            settings_.RadarReflectivityBoxIndex)].name))};
        }
        frames.frames.clear();
        // FetchMapFrames gives false only when a service exception came before any frame was kept.
        // On the first pass that starts the second; on the second pass the condition is false, and
        // the empty check below ends the fetch as failed.
        if (!FetchMapFrames(serviceUrl, *layer, frames) && !renew) {
            continue;
        }
        // With the radar layer off, frames are added without a picture, so an empty list here
        // means that each requested picture failed to come.
        if (frames.frames.empty()) {
            return {MapOutcome::Failed, QStringLiteral("it drew no frame of %1").arg(layerName)};
        }
        if (settings_.LegendBoxChecked) {
            frames.legend = FetchMapLegend(serviceUrl, *layer);
        }
        break;
    }
    frames.layers = FetchMapLayers(FramePixelEdges(frames.georeference));
    // Reached only with at least one frame in hand, so capabilities that arrive without drawable
    // frames do not clear the failure mark.
    context_.maps->Worked(serviceUrl);
    context_.host->Set(server);
    context_.radarAvailable->store(true);
    framesListed_ = true;
    // The lambda refers to the local `frames`, so HandOver must have run it before this function
    // returns.
    HandOver([&] { receiver_.RadarMapFetched(context_.id, frames); });
    HandOver([this] { receiver_.RadarFramesComplete(context_.id, true); });
    FetchAlerts(FrameBox(frames.georeference));
    return {MapOutcome::Shown, QString()};
}

// A kept copy is used only when `renew` is false, it is younger than MapCapabilitiesLifetime, it
// names the layer and the layer's next scan is not yet due. Otherwise the service is asked, and a
// good answer replaces the kept one.
std::optional<WmsCapabilities> TMyThread2::MapCapabilities(const QString& server,
                                                           const QString& serviceUrl,
                                                           const QString& layerName, bool renew,
                                                           MapAnswer& failure)
{
    // Taken before the request, so the lifetime counts from the asking and includes the download
    // time. It is a steady clock, which a change of the system time does not move; the scan times
    // below need the UTC date instead.
    const auto now = MapServiceMemory::Clock::now();
    if (!renew) {
        std::optional<WmsCapabilities> kept = context_.maps->FreshCapabilities(serviceUrl, now);
        const WmsLayer* layer = kept ? kept->Layer(layerName) : nullptr;
        if (layer != nullptr && !NextScanDue(*layer, QDateTime::currentDateTimeUtc())) {
            return kept;
        }
    }
    LimitNextRequest();
    const WmsCapabilitiesReading reading = DownloadWmsCapabilities(*client_, serviceUrl);
    CheckStop();
    if (!reading.capabilities) {
        // An error document comes from a map service that does not know the site.
        const bool isService =
            reading.serviceException || context_.layouts->IsMapService(server);
        if (reading.serviceException) {
            context_.layouts->Answered(server, RadarLayout::MapService);
        }
        failure = {isService ? MapOutcome::Failed : MapOutcome::None, reading.failure};
        return std::nullopt;
    }
    context_.layouts->Answered(server, RadarLayout::MapService);
    context_.maps->KeepCapabilities(serviceUrl, *reading.capabilities, now);
    return reading.capabilities;
}

// Asks for the pictures one after another, oldest first. A false return means the capabilities
// should be renewed; true does not promise any frame, so the caller checks for an empty list.
bool TMyThread2::FetchMapFrames(const QString& serviceUrl, const WmsLayer& layer,
                                MapFrames& frames)
{
    const std::vector<QDateTime> times = NewestTimes(layer, request_.Animate ? FrameCount : 1);
    // Aligns the numbers to the end of the range: seven times give first = 3 and the numbers 3 to
    // 9, a single time gives 9.
    const int first = FrameCount - static_cast<int>(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        const int frameIndex = first + static_cast<int>(i);
        if (request_.Animate && frameIndex > 0) {
            HandOver([this, frameIndex] { receiver_.RadarFetchProgress(context_.id, frameIndex); });
        }
        // With the radar layer off no request is made and the frame keeps its time with a null
        // picture, so the sequence of times still reaches the receiver.
        MapFrame frame{times[i], QImage()};
        if (settings_.RadarBoxChecked) {
            LimitNextRequest();
            const WmsPicture picture = DownloadWmsPicture(
                *client_, WmsGetMapUrl(serviceUrl, {layer.name, FramePixelEdges(frames.georeference),
                                                    QSize(RadarPictureWidth, RadarPictureHeight),
                                                    times[i], WmsAxisOrder::LatitudeFirst}));
            CheckStop();
            // Once a frame is kept, a service exception costs only its own frame, and the pictures
            // already fetched are not asked for again.
            if (picture.serviceException && frames.frames.empty()) {
                return false;  // the kept times are out of date
            }
            if (!picture.picture) {
                continue;  // left out of the animation
            }
            frame.picture = *picture.picture;
        }
        frames.frames.push_back(std::move(frame));
    }
    return true;
}

// Kept per layer for the run: a legend does not change with the scans.
std::optional<QImage> TMyThread2::FetchMapLegend(const QString& serviceUrl, const WmsLayer& layer)
{
    // The chosen URL is also the key in the memory, so lookup and keeping must both use this
    // string and not the one the layer names.
    const QString url = LegendUrlOf(serviceUrl, layer);
    if (std::optional<QImage> kept = context_.maps->Legend(url)) {
        return kept;
    }
    LimitNextRequest();
    const WmsPicture legend = DownloadWmsPicture(*client_, url);
    CheckStop();
    // A failed legend is not remembered: this fetch goes on without one and the next asks again.
    if (legend.picture) {
        context_.maps->KeepLegend(url, *legend.picture);
    }
    return legend.picture;
}

}  // namespace nimbrel
