/*
 * Answers WMS requests for a fixed table of map services, each drawn from the synthetic map
 * features. A request's path picks the table entry, and a short-lived adapter presents that entry
 * to the shared WMS code as descriptions, layers, pictures and legends. A layer carries its name
 * but not its feature, so drawing looks the name up in the entry again. Nothing is kept here
 * between requests.
 */
#include "layer_services.h"

#include "map_layer.h"
#include "wms_answer.h"

namespace nimbrel::map_service {

namespace {

// The services cover the United States and their surroundings.
constexpr GeoBox Extent{-179.9, 17.5, -64.5, 71.5};
constexpr QSize LegendSwatch{20, 20};

class ArcGisService : public MapService {
public:
    explicit ArcGisService(const LayerService& kind) : kind_(kind) {}

    CapabilitiesService Describe(const QString& serviceUrl) const override
    {
        return {QString::fromLatin1(kind_.title),
                QStringLiteral("WMS"),
                serviceUrl,
                QStringLiteral("http://schemas.opengis.net/wms/1.3.0/capabilities_1_3_0.xsd"),
                {QStringLiteral("application/vnd.ogc.wms_xml"), QStringLiteral("text/xml")},
                {QStringLiteral("image/png")},
                {QStringLiteral("image/png")},
                {QStringLiteral("application/vnd.ogc.se_xml"), QStringLiteral("text/xml"),
                 QStringLiteral("XML")},
                QStringLiteral("Layers"),
                QString(),
                QString()};
    }

    std::vector<MapLayer> Layers() const override
    {
        std::vector<MapLayer> layers;
        // The array has five slots for every service and the unused ones hold null names, so
        // layerCount must bound the walk: the relief service fills just one slot.
        for (int i = 0; i < kind_.layerCount; ++i) {
            const LayerOfService& layer = kind_.layers[static_cast<std::size_t>(i)];
            layers.push_back({QString::fromLatin1(layer.name), QString::fromLatin1(layer.title),
                              Extent, layer.feature == MapFeature::ShadedRelief,
                              QStringLiteral("default"), {}});
        }
        return layers;
    }

    QString LegendUrl(const QString& serviceUrl, const MapLayer& layer) const override
    {
        return serviceUrl +
               QStringLiteral("?request=GetLegendGraphic%26version=1.3.0%26format=image/png%26layer=") +
               layer.name;
    }

    // The time is ignored, as these features depend on place alone.
    QImage Draw(const MapLayer& layer, const GeoBox& box, QSize size, const QDateTime&) const override
    {
        return DrawMapFeature(FeatureOf(layer), box, size);
    }

    QImage Legend(const MapLayer& layer) const override
    {
        QImage legend(LegendSwatch, QImage::Format_ARGB32);
        legend.fill(Qt::transparent);
        const MapFeature feature = FeatureOf(layer);
        // Relief has no single colour, so its legend is a small map of the one-degree square
        // around the summit, at 0.05 degrees a pixel.
        if (feature == MapFeature::ShadedRelief) {
            return DrawMapFeature(feature, {KnownSummit.x() - 0.5, KnownSummit.y() - 0.5,
                                            KnownSummit.x() + 0.5, KnownSummit.y() + 0.5},
                                  LegendSwatch);
        }
        // Any other feature shows as a level line in its colour, from x = 4 to 15 at y = 10, with
        // the rest left transparent.
        for (int i = 4; i < LegendSwatch.width() - 4; ++i) {
            legend.setPixel(i, LegendSwatch.height() / 2, MapFeatureColour(feature));
        }
        return legend;
    }

private:
    MapFeature FeatureOf(const MapLayer& layer) const
    {
        for (int i = 0; i < kind_.layerCount; ++i) {
            const LayerOfService& entry = kind_.layers[static_cast<std::size_t>(i)];
            if (layer.name == QLatin1String(entry.name)) {
                return entry.feature;
            }
        }
        return MapFeature::ShadedRelief;
    }

    // Held by reference, so the entry must outlive the service; those of the constant table
    // LayerServices do.
    const LayerService& kind_;
};

}  // namespace

radar_data::RoutedAnswer AnswerLayerService(const radar_data::RoutedRequest& request)
{
    for (const LayerService& kind : LayerServices) {
        // The whole path must match, case included; anything else under the route ends in the 404
        // below.
        if (request.path == QLatin1String(kind.path)) {
            // Built from the request's own host, so that the service's address follows the name
            // the client used.
            const QString url = QStringLiteral("http://") + request.host + request.path;
            return AnswerWms(ArcGisService(kind), WmsQuery(request.query), url,
                             QStringLiteral("http://schemas.opengis.net"));
        }
    }
    return {404, QByteArrayLiteral("<html><body>Not Found</body></html>\n"), "text/html"};
}

void ServeLayerServices(radar_data::RadarServer& server)
{
    server.AddRoute(QStringLiteral("/arcgis/"), AnswerLayerService);
}

}  // namespace nimbrel::map_service
