// The map layers of a map-service fetch: public map services draw them once per site, range and
// source, and the pictures are kept on disk.
#include <cstdio>
#include <stdexcept>

#include "fetch/radar/radar_fetch_thread.h"
#include "fetch/wms_download.h"

namespace nimbrel {

namespace {

// Told once a run: the map still shows, it is only fetched again by the next run.
void TellCacheUnwritable(const std::runtime_error& error)
{
    // exchange sets the flag and returns its old value in one step, so of several fetch threads
    // failing together just one prints.
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) {
        std::fprintf(stderr, "nimbrel: the map layers cannot be kept on disk: %s\n", error.what());
    }
}

}  // namespace

// Fetches the layers the settings want, one by one, each into the slot numbered by its kind. The
// values of MapLayerKind must therefore be valid indices of MapLayerPictures.
MapLayerPictures TMyThread2::FetchMapLayers(const GeoBox& box)
{
    // Declared outside the try block, so that the layers finished before OutOfTime are still
    // returned. Other exceptions, such as a stop, pass through.
    MapLayerPictures pictures;
    try {
        for (MapLayerKind kind : MapLayerKinds) {
            if (MapLayerWanted(settings_, kind)) {
                pictures[static_cast<std::size_t>(kind)] = FetchMapLayer(kind, box);
            }
        }
    } catch (const OutOfTime&) {
        // The radar is worth more than the rest of the map: the frames go with what came.
    }
    return pictures;
}

// Looks in memory, then on disk, then asks the service. A kept copy that is no longer fresh is
// held back as the fallback if the download fails; without one the result is a null image.
QImage TMyThread2::FetchMapLayer(MapLayerKind kind, const GeoBox& box)
{
    // The trimmed text serves as the address, in the cache file name and in the failure key, so
    // blanks around the setting do not make a second service of it.
    const QString server = MapLayerServer(settings_, kind).trimmed();
    const QString file = MapLayerCacheFile(MapLayerCacheFolder(), kind, server, box);
    std::optional<KeptMapLayer> kept = context_.maps->KeptLayer(file);
    if (!kept) {
        kept = ReadKeptMapLayer(file);
        // A copy from disk goes into memory even when it is stale, so that later fetches find the
        // fallback there as well.
        if (kept) {
            context_.maps->KeepLayer(file, *kept);
        }
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (kept && kept->Fresh(now)) {
        return kept->picture;
    }
    QString failure;
    const std::optional<QImage> picture = DownloadMapLayer(kind, server, box, failure);
    // The kind is part of the key, so two layers of one server are told and cleared separately:
    // one that works does not hide the failure of the other.
    const QString source = QLatin1String(MapLayerName(kind)) + u' ' + server;
    if (!picture) {
        if (context_.maps->FirstFailure(source)) {
            std::fprintf(stderr, "nimbrel: the %s layer service %s: %s; %s\n", MapLayerName(kind),
                         qUtf8Printable(server), qUtf8Printable(failure),
                         kept ? "the copy kept on disk stands in until it answers again"
                              : "the layer is left out until it answers again");
        }
        return kept ? kept->picture : QImage();
    }
    context_.maps->Worked(source);
    // Stamped with the time taken before the download, so the picture's age counts from the
    // asking.
    const KeptMapLayer fetched{*picture, now};
    // Memory comes first: if the write to disk throws, the picture still serves the later fetches
    // of this run.
    context_.maps->KeepLayer(file, fetched);
    try {
        KeepMapLayer(file, fetched.picture);
    } catch (const std::runtime_error& error) {
        TellCacheUnwritable(error);
    }
    return fetched.picture;
}

// Gives the picture, or nothing with the reason in `failure`. Capabilities are kept by server and
// not by kind, so two layers from the same server within the lifetime need just one capabilities
// request.
std::optional<QImage> TMyThread2::DownloadMapLayer(MapLayerKind kind, const QString& server,
                                                   const GeoBox& box, QString& failure)
{
    const auto now = MapServiceMemory::Clock::now();
    std::optional<WmsCapabilities> capabilities = context_.maps->FreshCapabilities(server, now);
    if (!capabilities) {
        LimitNextRequest();
        const WmsCapabilitiesReading reading = DownloadWmsCapabilities(*client_, server);
        CheckStop();
        if (!reading.capabilities) {
            failure = reading.failure;
            return std::nullopt;
        }
        capabilities = reading.capabilities;
        context_.maps->KeepCapabilities(server, *capabilities, now);
    }
    const QString layers = MapLayerNamesOf(*capabilities, kind);
    if (layers.isEmpty()) {
        failure = QStringLiteral("its capabilities name no layer of the %1 map")
                      .arg(QLatin1String(MapLayerName(kind)));
        return std::nullopt;
    }
    // The size is that of a radar frame and the box is the frames' own, so a layer pixel and the
    // frame pixel at the same position show the same place. The last field is true for the kinds
    // that are not opaque.
    WmsMapRequest request{layers,
                          box,
                          QSize(RadarPictureWidth, RadarPictureHeight),
                          QDateTime(),
                          WmsAxisOrder::LatitudeFirst,
                          !MapLayerOpaque(kind)};
    LimitNextRequest();
    const WmsPicture picture = DownloadWmsPicture(*client_, WmsGetMapUrl(server, request));
    CheckStop();
    // A picture of another size would not lie over the frames, and once returned it would be kept
    // in memory and on disk. It is refused here, before the caller can keep it.
    if (picture.picture && picture.picture->size() != request.size) {
        failure = QStringLiteral("it drew a picture of another size");
        return std::nullopt;
    }
    // Set whether or not a picture came; the caller reads it only when there is none.
    failure = picture.failure;
    return picture.picture;
}

}  // namespace nimbrel
