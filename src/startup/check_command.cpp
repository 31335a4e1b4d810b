/*
 * Asks the configured weather services and map sources for real data and reports, one line each,
 * whether what came back is usable. Each check builds a URL from the settings and pairs it with a
 * body test; Ask sends the request, times it and fills in a ServiceCheck. An HTTP status alone
 * does not count as an answer: the body must also pass its test. The radar check is the most
 * involved, trying servers in order and, for each server, several layouts until one fits.
 * RunCheckCommand prints the results and derives the exit status from the three services, leaving
 * the map layers out of it.
 */
#include "startup/check_command.h"

#include <cstdio>
#include <functional>
#include <optional>

#include "commands/start_settings.h"
#include "fetch/alerts/active_alerts.h"
#include "fetch/alerts/alerts_download.h"
#include "fetch/download_failure.h"
#include "fetch/image_signatures.h"
#include "fetch/observation/observation_report.h"
#include "fetch/observation/observation_server.h"
#include "fetch/proxy_rule.h"
#include "fetch/wms_capabilities.h"
#include "fetch/wms_requests.h"
#include "fetch/radar/map_layer_sources.h"
#include "fetch/radar/radar_layouts.h"
#include "fetch/radar/radar_listing.h"
#include "fetch/radar/radar_map_service.h"
#include "fetch/radar/radar_paths.h"
#include "fetch/radar/radar_stills.h"
#include "platform/gif_image.h"
#include "sites/radar_tables.h"
#include "util/text_helpers.h"

namespace nimbrel {

namespace {

using Clock = std::chrono::steady_clock;

// Whether a body is what the service should send; the reason when it is not.
using BodyCheck = std::function<std::optional<QString>(const QByteArray& body)>;

// What the requests of one run share. Ask builds a fresh HttpClient from it for each request, so
// no client state carries over from one question to the next.
struct CheckClient {
    platform::ProxySettings proxy;
    platform::HttpLimits limits;
};

// One request of the check, made as the fetch of that service makes it.
struct Question {
    QString service;
    QString url;
    // Returns nothing when the body is usable and the reason when it is not, so an empty result
    // means success.
    BodyCheck unusable;
    // The observation check leaves this off; the radar, alerts and map layer checks turn it on.
    bool followRedirects = false;
    // Words a failed request. The alerts check puts its own function here; the others keep the
    // default.
    QString (*failureCause)(const platform::HttpError&) = FailureCause;
};

// `accept`: a media type to ask for; none when empty.
ServiceCheck Ask(const CheckClient& setup, const Question& question, const QString& accept = {})
{
    // The values are positional and must follow the field order of ServiceCheck. The check starts
    // as not answered, so a request that throws needs no further marking.
    ServiceCheck check{question.service, question.url, QString(), 0, {}, QString(), false, QString()};
    platform::HttpClient client;
    client.SetProxy(setup.proxy);
    client.SetLimits(setup.limits);
    client.SetFollowRedirects(question.followRedirects);
    if (!accept.isEmpty()) {
        client.SetRequestHeader(QStringLiteral("Accept"), accept);
    }
    // The clock starts once the client is set up and stops after the body test, so the reported
    // time covers the request and the reading of its body.
    const Clock::time_point start = Clock::now();
    try {
        const platform::HttpResponse response = client.GetResponse(question.url);
        check.bytes = response.body.size();
        // The status is noted before the body is judged, so an unusable body still shows it, as in
        // "HTTP 200, but no GIF picture".
        check.outcome = QStringLiteral("HTTP %1").arg(response.status);
        const std::optional<QString> reason = question.unusable(response.body);
        check.answered = !reason;
        if (reason) {
            check.outcome += QStringLiteral(", but ") + *reason;
        }
    } catch (const platform::HttpError& error) {
        // A refused connection is worded here for every service; other kinds of failure go to the
        // question's own failureCause. If GetResponse threw, the byte count is still 0.
        check.outcome = error.Kind() == platform::HttpErrorKind::Refused
                            ? QStringLiteral("connection refused")
                            : question.failureCause(error);
    }
    check.time = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return check;
}

// Stands in for a request that cannot be made because no server is configured. The configured text
// takes the place of the URL, and bytes, time and answered keep their defaults, so the service
// counts as failed.
ServiceCheck Unusable(const QString& service, const QString& setting, const QString& name)
{
    ServiceCheck check;
    check.service = service;
    check.url = setting;
    check.outcome = QStringLiteral("the setting %1 names no server").arg(name);
    return check;
}

ServiceCheck CheckObservation(const Settings& settings, const CheckClient& setup)
{
    const QString service = QStringLiteral("observation");
    const std::optional<QString> base = ObservationBaseUrl(settings.ObservationServer);
    if (!base) {
        return Unusable(service, settings.ObservationServer, QStringLiteral("ObservationServer"));
    }
    // Only the first station slot is asked, so a bad code in another slot goes unnoticed by the
    // check.
    const QString url = ObservationUrl(*base, RequestedCode(settings.Stations[0].code));
    // The report counts as usable as soon as a temperature can be read from it; other values are
    // not looked at.
    const auto noTemperature = [](const QByteArray& body) -> std::optional<QString> {
        if (ExtractTemp(QString::fromLatin1(body))) {
            return std::nullopt;
        }
        return QStringLiteral("no temperature in the report");
    };
    return Ask(setup, {service, url, noTemperature, false});
}

std::optional<QString> NotAListing(const QByteArray& body, const QString& siteCode)
{
    // The file names sought begin with the site code in upper case, "OKX_20" for row 106, so a
    // page that lists only another site's frames is not accepted.
    if (ReadListing(body, siteCode + QStringLiteral("_20"), QString())) {
        return std::nullopt;
    }
    return QStringLiteral("no listing of %1 frames").arg(ListingNameCount);
}

std::optional<QString> NotAGif(const QByteArray& body)
{
    // Decode runs only when IsGifData accepts the bytes, and both must succeed: data that looks
    // like a GIF but cannot be decoded is reported like any other wrong body.
    if (IsGifData(body) && platform::GifImage::Decode(body)) {
        return std::nullopt;
    }
    return QStringLiteral("no GIF picture");
}

std::optional<QString> NotAMapPicture(const QByteArray& body)
{
    const WmsPicture picture = ReadWmsPicture(body);
    // The optional is spelled out in the second branch because nullopt and a QString have no
    // common type for the conditional operator.
    return picture.picture ? std::nullopt : std::optional<QString>(picture.failure);
}

// The site's capabilities and one GetMap of the chosen product's newest time, told in one line:
// the GetMap's answer, the time and bytes of both, and the products the site offers.
ServiceCheck CheckMapService(const Settings& settings, const CheckClient& setup,
                             const QString& server)
{
    const QString service = QStringLiteral("radar");
    const QString icao = RadarSiteIcao(settings.RadarLocationBoxIndex);
    const QString serviceUrl = MapServiceUrl(server, icao);
    // Filled by the lambda below while Ask runs, which lets the body test and the later steps
    // share one parse. It stays empty when the request fails or the body cannot be read.
    std::optional<WmsCapabilities> capabilities;
    const auto notCapabilities = [&capabilities](const QByteArray& body) {
        WmsCapabilitiesReading reading = ReadWmsCapabilities(body);
        capabilities = std::move(reading.capabilities);
        return capabilities ? std::nullopt : std::optional<QString>(reading.failure);
    };
    ServiceCheck asked =
        Ask(setup, {service, WmsCapabilitiesUrl(serviceUrl), notCapabilities, true});
    // Returns with the layout still empty. CheckRadarServer takes that as the sign that this
    // server is no map service and goes on to the next layout.
    if (!capabilities) {
        return asked;
    }
    // From here on the server is known to be a map service, and each result returned below carries
    // the layout, even when no picture could be drawn.
    asked.layout = RadarLayoutName(RadarLayout::MapService);
    asked.products = OfferedProductNames(OfferedMapProducts(*capabilities, icao));
    const std::optional<MapProduct> product = MapProductOf(settings.RadarReflectivityBoxIndex);
    const WmsLayer* layer =
        product ? capabilities->Layer(MapLayerName(icao, *product)) : nullptr;
    // A null layer also covers a product index with no map product, so past this point product can
    // be dereferenced and times has a last entry.
    if (layer == nullptr || layer->times.empty()) {
        // The capabilities request itself succeeded, so the success noted by Ask has to be taken
        // back.
        asked.answered = false;
        asked.outcome += QStringLiteral(", but no layer with times for the chosen product");
        return asked;
    }
    const ScaledPosition georeference =
        FrameGeoreference(settings.RadarLocationBoxIndex, product->zoomOut);
    const QString map = WmsGetMapUrl(
        serviceUrl, {layer->name, FramePixelEdges(georeference), QSize(RadarPictureWidth, RadarPictureHeight),
                     layer->times.back(), WmsAxisOrder::LatitudeFirst});
    ServiceCheck drawn = Ask(setup, {service, map, NotAMapPicture, true});
    // One line stands for two requests, so their costs are added: capabilities of 40000 bytes in
    // 200 ms and a picture of 11234 bytes in 150 ms are told as 51234 bytes and 0.35 s.
    drawn.bytes += asked.bytes;
    drawn.time += asked.time;
    drawn.layout = asked.layout;
    drawn.products = asked.products;
    return drawn;
}

// The layouts in turn, until the server answers in one. When none answers, the line names the
// stills' address, the layout the NWS serves today, not the retired classic tree's.
ServiceCheck CheckRadarServer(const Settings& settings, const CheckClient& setup,
                              const QString& server, RadarLayoutMemory& layouts)
{
    const QString service = QStringLiteral("radar");
    const QString siteCode = RadarSiteCode(settings.RadarLocationBoxIndex);
    // Keeps the result of the stills layout, wherever it falls in the order, for the case where no
    // layout answers.
    std::optional<ServiceCheck> stills;
    ServiceCheck check;
    for (const RadarLayout layout : layouts.Order(server)) {
        if (layout == RadarLayout::MapService) {
            check = CheckMapService(settings, setup, server);
            // A filled layout, not answered, is the test here: once the capabilities were read,
            // trying the other layouts on this server is pointless.
            if (!check.layout.isEmpty()) {
                layouts.Answered(server, layout);
                return check;  // a map service, whether or not it draws the product
            }
        } else if (layout == RadarLayout::ClassicTree) {
            const QString frames =
                DirectoriesOf(RadarProductCode(settings.RadarReflectivityBoxIndex), siteCode)
                    .frames;
            const auto notAListing = [&siteCode](const QByteArray& body) {
                return NotAListing(body, siteCode);
            };
            check = Ask(setup, {service, RadarUrl(server, frames), notAListing, true});
        } else {
            const QString still = RadarStillPath(RadarSiteIcao(settings.RadarLocationBoxIndex), 0);
            check = Ask(setup, {service, RadarUrl(server, still), NotAGif, true});
        }
        if (check.answered) {
            layouts.Answered(server, layout);
            check.layout = RadarLayoutName(layout);
            return check;
        }
        if (layout == RadarLayout::Stills) {
            stills = check;
        }
    }
    // Falls back to the last layout tried if the stills were not among them. The layout then
    // becomes "none", whichever result is kept.
    check = stills.value_or(check);
    check.layout = QStringLiteral("none");
    return check;
}

// Walks the servers in their configured order and stops at the first that answers. If none does,
// the result of the last server asked is returned, so failures of earlier ones are not shown.
ServiceCheck CheckRadar(const Settings& settings, const CheckClient& setup)
{
    // One memory serves all servers of this run, so a layout noted for one server is known when
    // the next order is asked for.
    RadarLayoutMemory layouts;
    std::optional<ServiceCheck> last;
    for (const QString& server : RadarServers(settings)) {
        if (server.trimmed().isEmpty()) {
            continue;
        }
        last = CheckRadarServer(settings, setup, server, layouts);
        if (last->answered) {
            break;
        }
    }
    // Reached only when each server entry is blank, since any other entry leaves a result in last.
    if (!last) {
        return Unusable(QStringLiteral("radar"), QString(), QStringLiteral("RadarServer1"));
    }
    return *last;
}

ServiceCheck CheckAlerts(const Settings& settings, const CheckClient& setup)
{
    const QString service = QStringLiteral("alerts");
    const std::optional<QString> url = ActiveAlertsUrl(settings.AlertsServer);
    if (!url) {
        return Unusable(service, settings.AlertsServer, QStringLiteral("AlertsServer"));
    }
    const GeoBox area = SitePictureBox(settings.RadarLocationBoxIndex);
    const auto notAlerts = [&area](const QByteArray& body) -> std::optional<QString> {
        const AlertsOutcome outcome = ReadActiveAlerts(body, area, QDateTime::currentDateTimeUtc());
        return outcome.warnings ? std::nullopt : std::optional<QString>(outcome.failure);
    };
    // The alerts run under limits derived from the common ones, so they get their own CheckClient
    // with the same proxy.
    const CheckClient alertsSetup{setup.proxy, AlertsLimits(setup.limits)};
    // This is the only check that asks for a media type through the Accept header.
    return Ask(alertsSetup, {service, *url, notAlerts, true, AlertsFailureCause},
               QLatin1String(GeoJsonMediaType));
}

// The source's capabilities, and one GetMap of the layers found there by title over the chosen
// site's box, told in one line as the GetMap's answer with the time and bytes of both.
ServiceCheck CheckMapLayer(const Settings& settings, const CheckClient& setup, MapLayerKind kind)
{
    const QString service = QLatin1String(MapLayerName(kind));
    const QString server = MapLayerServer(settings, kind).trimmed();
    if (server.isEmpty()) {
        // The setting's name is made from the layer's name: "Topo" gives "TopoServer". Renaming
        // one without the other would make this message point at a setting that does not exist.
        return Unusable(service, server, service + QStringLiteral("Server"));
    }
    // Set by the body test below and used for the GetMap, so Ask must have returned before it is
    // read.
    QString layers;
    const auto notCapabilities = [&layers, kind](const QByteArray& body) -> std::optional<QString> {
        const WmsCapabilitiesReading reading = ReadWmsCapabilities(body);
        if (!reading.capabilities) {
            return reading.failure;
        }
        layers = MapLayerNamesOf(*reading.capabilities, kind);
        // Capabilities that parse but hold no matching layer are a failure too; otherwise the
        // GetMap would be sent with an empty layer list.
        if (layers.isEmpty()) {
            return QStringLiteral("its capabilities name no layer of this map");
        }
        return std::nullopt;
    };
    const ServiceCheck asked =
        Ask(setup, {service, WmsCapabilitiesUrl(server), notCapabilities, true});
    if (!asked.answered) {
        return asked;
    }
    const GeoBox box = FramePixelEdges(FrameGeoreference(settings.RadarLocationBoxIndex));
    // The layers carry no frame time, so an invalid QDateTime stands where the radar's GetMap
    // passes its newest one.
    const QString map = WmsGetMapUrl(
        server, {layers, box, QSize(RadarPictureWidth, RadarPictureHeight), QDateTime(),
                 WmsAxisOrder::LatitudeFirst, !MapLayerOpaque(kind)});
    ServiceCheck drawn = Ask(setup, {service, map, NotAMapPicture, true});
    drawn.bytes += asked.bytes;
    drawn.time += asked.time;
    return drawn;
}

}  // namespace

std::vector<ServiceCheck> CheckMapLayers(const Settings& settings,
                                         const platform::HttpLimits& limits)
{
    const CheckClient setup{ProxyFromSettings(settings), limits};
    std::vector<ServiceCheck> checks;
    for (MapLayerKind kind : MapLayerKinds) {
        checks.push_back(CheckMapLayer(settings, setup, kind));
    }
    return checks;
}

std::vector<ServiceCheck> CheckServices(const Settings& settings,
                                        const platform::HttpLimits& limits)
{
    const CheckClient setup{ProxyFromSettings(settings), limits};
    // A braced list is evaluated from left to right, so the services are asked one after another,
    // and the lines come out in this order.
    return {CheckObservation(settings, setup), CheckRadar(settings, setup),
            CheckAlerts(settings, setup)};
}

QString CheckLine(const ServiceCheck& check)
{
    // The service name is padded to 11 columns, so "radar" gets six spaces, and a longer name is
    // not cut. Milliseconds become seconds with two decimals: 350 gives "0.35".
    QString line = QStringLiteral("%1  %2  %3  %4 bytes  %5 s")
                       .arg(check.service.leftJustified(11), check.url, check.outcome)
                       .arg(check.bytes)
                       .arg(static_cast<double>(check.time.count()) / 1000.0, 0, 'f', 2);
    if (check.service == QLatin1String("radar")) {
        line += QStringLiteral("  layout: ") + check.layout;
        if (!check.products.isEmpty()) {
            line += QStringLiteral("  products: ") + check.products;
        }
    }
    // A server's words may hold what a terminal would act on.
    return DropControlCharacters(line);
}

int RunCheckCommand()
{
    const std::optional<Settings> settings = ReadUserSettings();
    if (!settings) {
        return 1;
    }
    const auto print = [](const ServiceCheck& check) {
        // The line break is added after CheckLine, which would drop it as a control character.
        std::fputs(qUtf8Printable(CheckLine(check) + u'\n'), stdout);
        std::fflush(stdout);
    };
    bool allAnswered = true;
    // CheckServices returns only when all three are done, so nothing is printed while the requests
    // are running.
    for (const ServiceCheck& check : CheckServices(*settings)) {
        print(check);
        allAnswered = allAnswered && check.answered;
    }
    // The radar shows without its map: a layer source that fails is told, not counted.
    for (const ServiceCheck& check : CheckMapLayers(*settings)) {
        print(check);
    }
    return allAnswered ? 0 : 1;
}

}  // namespace nimbrel
