/*
 * Answers requests under /geoserver/ by taking the site from the path, building a RadarWorkspace
 * for it and letting AnswerWms run the protocol against that object. The workspace is built anew
 * for each request, so its scan times follow the clock and nothing carries over from one request
 * to the next. Drawing and legends are passed on to the radar products, limited to a coverage box
 * derived from the site's georeference.
 */
#include "radar_map_service.h"

#include <QRegularExpression>

#include "map_layer.h"
#include "radar_products.h"
#include "sites/radar_site_geo.h"
#include "sites/radar_tables.h"
#include "wms_answer.h"

namespace nimbrel::map_service {

namespace {

// A radar reaches a little beyond its long-range pictures.
constexpr double CoverageScale = 2.2;

// The row of a workspace name ("kokx"); -1 for none.
int SiteOfWorkspace(const QString& workspace)
{
    // The search ignores case, so "KOKX" finds a row too; AnswerRadarMapService turns down names
    // that are not lower case itself.
    for (int i = 0; i < RadarSiteCount; ++i) {
        if (RadarSiteIcao(i).compare(workspace, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

// One site's virtual service, as GeoServer serves a workspace.
class RadarWorkspace : public MapService {
public:
    RadarWorkspace(QString workspace, int siteIndex, QStringList kinds,
                   std::vector<QDateTime> times)
        : workspace_(std::move(workspace)),
          coverage_(SitePictureBox(siteIndex).Scaled(CoverageScale)),
          kinds_(std::move(kinds)),
          times_(std::move(times))
    {
    }

    CapabilitiesService Describe(const QString& serviceUrl) const override
    {
        // "http://host/geoserver/kokx/ows" lies under the server's root "http://host/geoserver".
        const QString root = serviceUrl.section(u'/', 0, -3);
        const QString title = workspace_.toUpper() + QStringLiteral(" NEXRAD Radar");
        // The braces fill CapabilitiesService by position, so these entries must stay in the order
        // of its fields.
        return {title,
                QStringLiteral("Radar products of the National Weather Service's WSR-88D ") +
                    workspace_.toUpper(),
                serviceUrl + QStringLiteral("?SERVICE=WMS&"),
                root + QStringLiteral("/schemas/wms/1.3.0/capabilities_1_3_0.xsd"),
                {QStringLiteral("text/xml")},
                {QStringLiteral("image/png")},
                {QStringLiteral("image/png")},
                {QStringLiteral("XML")},
                title,
                QStringLiteral("NONE"),
                QStringLiteral("NONE")};
    }

    std::vector<MapLayer> Layers() const override
    {
        std::vector<MapLayer> layers;
        // Layers come out in the order of RadarLayerKinds, whatever the order in kinds_, and a
        // kind that is not in the table yields no layer. Workspace "kokx" with "bdsa" gives the
        // name "kokx_bdsa".
        for (const RadarLayerKind& kind : RadarLayerKinds) {
            const QString suffix = QString::fromLatin1(kind.suffix);
            if (kinds_.contains(suffix)) {
                layers.push_back({workspace_ + u'_' + suffix,
                                  workspace_.toUpper() + u' ' + QString::fromLatin1(kind.title),
                                  coverage_, false, QString::fromLatin1(kind.style), times_});
            }
        }
        return layers;
    }

    // A virtual service takes a layer's name with or without its workspace prefix.
    bool Names(const QString& requested, const MapLayer& layer) const override
    {
        // For workspace "kokx" both "kokx_bdsa" and "kokx:kokx_bdsa" name the same layer. The
        // comparison is exact, including case.
        return requested == layer.name || requested == workspace_ + u':' + layer.name;
    }

    QString LegendUrl(const QString& serviceUrl, const MapLayer& layer) const override
    {
        return serviceUrl +
               QStringLiteral("?service=WMS&request=GetLegendGraphic&format=image%2Fpng&width=20&"
                              "height=20&layer=") +
               layer.name;
    }

    QImage Draw(const MapLayer& layer, const GeoBox& box, QSize size,
                const QDateTime& time) const override
    {
        return DrawRadarProduct(ProductOf(layer), box, size, time, coverage_);
    }

    QImage Legend(const MapLayer& layer) const override { return RadarLegend(ProductOf(layer)); }

private:
    RadarProduct ProductOf(const MapLayer& layer) const
    {
        // Undoes the naming done in Layers(): the name is rebuilt from each suffix until one
        // matches. A layer from Layers() finds its row here, so both places must build names the
        // same way.
        for (const RadarLayerKind& kind : RadarLayerKinds) {
            if (layer.name == workspace_ + u'_' + QString::fromLatin1(kind.suffix)) {
                return kind.product;
            }
        }
        return RadarProduct::Reflectivity;
    }

    QString workspace_;
    // Serves both as the box each layer advertises and as the limit for drawing, so the
    // capabilities and the pictures agree on the area.
    GeoBox coverage_;
    QStringList kinds_;
    std::vector<QDateTime> times_;
};

QStringList AllKinds()
{
    QStringList kinds;
    for (const RadarLayerKind& kind : RadarLayerKinds) {
        kinds.append(QString::fromLatin1(kind.suffix));
    }
    return kinds;
}

// GeoServer answers a virtual service whose workspace does not exist with 404: its dispatcher
// finds no handler for the path (upstream OWSHandlerMapping), so no OWS document is sent.
radar_data::RoutedAnswer NotFound(const QString& path)
{
    // The path is escaped because it goes into HTML, where characters such as "<" would otherwise
    // be read as markup.
    return {404,
            QStringLiteral("<html><body><h2>HTTP ERROR 404 Not Found</h2><p>URI: %1</p>"
                           "</body></html>\n")
                .arg(path.toHtmlEscaped())
                .toUtf8(),
            "text/html;charset=iso-8859-1"};
}

}  // namespace

std::vector<QDateTime> VolumeScanTimes(const QDateTime& now)
{
    const qint64 step = VolumeScanMinutes * 60;
    // Integer division drops the part of a step already begun. With 300-second steps, 13:07:42
    // becomes 13:05:00, and the loop then runs from 11:05 to 13:05 with both ends included, which
    // makes 25 times.
    const qint64 newest = now.toSecsSinceEpoch() / step * step;
    std::vector<QDateTime> times;
    for (qint64 at = newest - VolumeScanHoursKept * 3600; at <= newest; at += step) {
        times.push_back(QDateTime::fromSecsSinceEpoch(at, Qt::UTC));
    }
    return times;
}

GeoBox SitePictureBox(int siteIndex)
{
    const ScaledPosition corner = GetScaleLonLat(siteIndex);
    // Half a pixel west and north leads from the centre of the upper-left pixel to the outer
    // corner of the picture. With a longitude of -73 and an xScale of 0.01, west is -73.005, and
    // 600 pixels further on east is -67.005.
    const auto west = static_cast<double>(corner.longitude - corner.xScale / 2);
    const auto north = static_cast<double>(corner.latitude + corner.yScale / 2);
    return {west, north - static_cast<double>(corner.yScale) * RadarPictureHeight,
            west + static_cast<double>(corner.xScale) * RadarPictureWidth, north};
}

radar_data::RoutedAnswer AnswerRadarMapService(const RadarMapOptions& options,
                                               const radar_data::RoutedRequest& request)
{
    // Static, so the pattern is compiled once. "/geoserver/kokx/ows" captures "kokx" and "ows"; a
    // path with further segments does not match and ends in the 404.
    static const QRegularExpression servicePath(QStringLiteral("^/geoserver/([^/]+)/(ows|wms)$"));
    const QRegularExpressionMatch match = servicePath.match(request.path);
    const QString workspace = match.captured(1);
    const int site = match.hasMatch() ? SiteOfWorkspace(workspace) : -1;
    // The lower-case test is needed beside the site lookup, which ignores case. It also means that
    // absentSites and siteLayers need lower-case keys to take effect.
    if (site < 0 || workspace != workspace.toLower() || options.absentSites.contains(workspace)) {
        return NotFound(request.path);
    }
    // A site that is listed with an empty list offers no layers at all; only a site missing from
    // the map gets every kind.
    const auto listed = options.siteLayers.find(workspace);
    const RadarWorkspace service(workspace, site,
                                 listed == options.siteLayers.end() ? AllKinds() : listed->second,
                                 VolumeScanTimes(options.clock()));
    // The addresses are built from the host the client asked, and keep its "ows" or "wms" ending,
    // so links in the capabilities lead back to the same service.
    const QString root = QStringLiteral("http://") + request.host + QStringLiteral("/geoserver");
    return AnswerWms(service, WmsQuery(request.query), root + u'/' + workspace + u'/' + match.captured(2),
                     root + QStringLiteral("/schemas"));
}

void ServeRadarMapService(radar_data::RadarServer& server, RadarMapOptions options)
{
    // The handler owns the options, so they live as long as the route does and the caller need not
    // keep them.
    server.AddRoute(QStringLiteral("/geoserver/"),
                    [options = std::move(options)](const radar_data::RoutedRequest& request) {
                        return AnswerRadarMapService(options, request);
                    });
}

}  // namespace nimbrel::map_service
