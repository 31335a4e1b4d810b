/*
 * Turns a site and a product into the address and layer name a map service understands, and reads
 * from the service's capabilities which products and times it has. A product index selects a row
 * of MapProducts, its suffix gives the layer name, and that name finds the layer whose times drive
 * the fetch. MapServiceMemory keeps answers between fetches: its methods hold one mutex while they
 * touch the hashes and return copies, so no caller holds a reference into them. FirstFailure and
 * Worked form a pair that limits messages to one per outage.
 */
#include "fetch/radar/radar_map_service.h"

#include <QStringList>
#include <algorithm>

namespace nimbrel {

namespace {

// By row of RadarProducts. The composite and the storm-relative motion are offered only where the
// service has such a layer.
constexpr std::array<MapProduct, RadarProductCount> MapProducts{{
    {"sr_bref", 2},  // Reflectivity - Long Range
    {"sr_bref", 1},  // Reflectivity - Short Range
    {"cref", 1},     // Composite
    {"boha", 1},     // Rainfall Inches - 1 Hour Total
    {"bdsa", 1},     // Rainfall Inches - Storm Total
    {"srvel", 1},    // Storm Relative Motion
    {"sr_bvel", 1},  // Base Velocity
}};

}  // namespace

QString MapServiceUrl(const QString& server, const QString& icao)
{
    QString base = server.trimmed();
    if (!base.contains(QStringLiteral("://"))) {
        base.prepend(QStringLiteral("http://"));
    }
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base + u'/' + icao.toLower() + QStringLiteral("/ows");
}

std::optional<MapProduct> MapProductOf(int productIndex)
{
    // The check for negative values must precede the cast, which would turn -1 into a huge index.
    if (productIndex < 0 || productIndex >= RadarProductCount) {
        return std::nullopt;
    }
    return MapProducts[static_cast<std::size_t>(productIndex)];
}

QString MapLayerName(const QString& icao, const MapProduct& product)
{
    return icao.toLower() + u'_' + QLatin1String(product.layerSuffix);
}

OfferedProducts OfferedMapProducts(const WmsCapabilities& capabilities, const QString& icao)
{
    OfferedProducts offered{};
    for (std::size_t row = 0; row < offered.size(); ++row) {
        const WmsLayer* layer = capabilities.Layer(MapLayerName(icao, MapProducts[row]));
        // A layer without times counts as not offered, in line with FetchMapService, which refuses
        // such a layer.
        offered[row] = layer != nullptr && !layer->times.empty();
    }
    return offered;
}

QString OfferedProductNames(const OfferedProducts& offered)
{
    QStringList names;
    for (std::size_t row = 0; row < offered.size(); ++row) {
        if (offered[row]) {
            names << QLatin1String(RadarProducts[row].name);
        }
    }
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}

std::vector<QDateTime> NewestTimes(const WmsLayer& layer, int count)
{
    // A negative count becomes 0, and a count beyond the list is cut to its length: of 24 times a
    // count of 10 takes the last ten, of 6 it takes all six. This relies on layer.times being
    // sorted oldest first.
    const auto keep = std::min(layer.times.size(), static_cast<std::size_t>(std::max(count, 0)));
    return {layer.times.end() - static_cast<std::ptrdiff_t>(keep), layer.times.end()};
}

bool NextScanDue(const WmsLayer& layer, const QDateTime& nowUtc)
{
    // One time gives no step to reckon with, so the scan counts as due and the capabilities are
    // asked again.
    if (layer.times.size() < 2) {
        return true;
    }
    const QDateTime& newest = layer.times.back();
    // With the newest times 12:00 and 12:05 the step is five minutes, and the next scan is due
    // from 12:10 on, that minute included.
    const qint64 step = layer.times[layer.times.size() - 2].msecsTo(newest);
    return newest.addMSecs(step) <= nowUtc;
}

std::optional<WmsCapabilities> MapServiceMemory::Capabilities(const QString& serviceUrl) const
{
    const std::lock_guard lock(mutex_);
    const auto found = capabilities_.constFind(serviceUrl);
    if (found == capabilities_.constEnd()) {
        return std::nullopt;
    }
    return found->capabilities;
}

std::optional<WmsCapabilities> MapServiceMemory::FreshCapabilities(const QString& serviceUrl,
                                                                   Clock::time_point now) const
{
    const std::lock_guard lock(mutex_);
    const auto found = capabilities_.constFind(serviceUrl);
    // An age of exactly the lifetime is already too old. The entry stays in the hash, where
    // Capabilities still finds it, until KeepCapabilities replaces it.
    if (found == capabilities_.constEnd() || now - found->asked >= MapCapabilitiesLifetime) {
        return std::nullopt;
    }
    return found->capabilities;
}

void MapServiceMemory::KeepCapabilities(const QString& serviceUrl,
                                        const WmsCapabilities& capabilities, Clock::time_point now)
{
    const std::lock_guard lock(mutex_);
    capabilities_.insert(serviceUrl, {capabilities, now});
}

std::optional<QImage> MapServiceMemory::Legend(const QString& legendUrl) const
{
    const std::lock_guard lock(mutex_);
    const auto found = legends_.constFind(legendUrl);
    // The copy is made under the lock and is cheap, as QImage shares its pixels until one side
    // changes them.
    return found == legends_.constEnd() ? std::nullopt : std::optional<QImage>(*found);
}

void MapServiceMemory::KeepLegend(const QString& legendUrl, const QImage& legend)
{
    const std::lock_guard lock(mutex_);
    legends_.insert(legendUrl, legend);
}

std::optional<KeptMapLayer> MapServiceMemory::KeptLayer(const QString& file) const
{
    const std::lock_guard lock(mutex_);
    const auto found = mapLayers_.constFind(file);
    return found == mapLayers_.constEnd() ? std::nullopt : std::optional<KeptMapLayer>(*found);
}

void MapServiceMemory::KeepLayer(const QString& file, const KeptMapLayer& layer)
{
    const std::lock_guard lock(mutex_);
    mapLayers_.insert(file, layer);
}

bool MapServiceMemory::FirstFailure(const QString& serviceUrl)
{
    const std::lock_guard lock(mutex_);
    // operator[] adds a false entry for an unknown service, which makes its first failure the
    // first. Reading and setting under one lock keeps two fetches that fail together from both
    // getting true.
    bool& told = failureTold_[serviceUrl];
    const bool first = !told;
    told = true;
    return first;
}

void MapServiceMemory::Worked(const QString& serviceUrl)
{
    const std::lock_guard lock(mutex_);
    // Removing the entry equals setting it to false, and does nothing for a service that never
    // failed.
    failureTold_.remove(serviceUrl);
}

}  // namespace nimbrel
