/*
 * Answers a WMS query for any MapService. AnswerWms calls Operation, which checks SERVICE and
 * REQUEST and hands over to the capabilities, map or legend function. Each check returns either
 * its result or a WmsError, and the first error ends the work and travels up as a plain value
 * until AnswerWms turns it into an exception report. The layer list is fetched afresh for each
 * request, and layers are passed around as pointers into that list.
 */
#include "wms_answer.h"

#include <QBuffer>
#include <QPainter>
#include <optional>
#include <variant>

#include "wms_exception.h"

namespace nimbrel::map_service {

namespace {

using radar_data::RoutedAnswer;

// Larger pictures are refused, as a server bounds the memory one request may take.
constexpr int MaxPictureSide = 4096;
// GeoServer's capabilities give every legend at 20 x 20 pixels a symbol.
constexpr QSize LegendSymbolSize{20, 20};

// Holds either a result or the error that prevented it. Callers test for WmsError with get_if
// first, since std::get for the result throws when the variant holds an error.
template <typename T>
using Checked = std::variant<T, WmsError>;

RoutedAnswer Png(const QImage& image)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, so the PNG is encoded in memory. The format keeps the
    // alpha channel, which transparent maps depend on.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {200, bytes, "image/png"};
}

bool Is(const QString& value, const char* expected)
{
    // Used for keywords such as operation names, where case does not matter. Styles, versions and
    // formats are compared exactly instead.
    return value.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// Returns the first layer the service recognises by this name, or null for none. The pointer leads
// into `layers`, so that vector must outlive it and stay unchanged.
const MapLayer* FindLayer(const MapService& service, const std::vector<MapLayer>& layers,
                          const QString& name)
{
    for (const MapLayer& layer : layers) {
        if (service.Names(name, layer)) {
            return &layer;
        }
    }
    return nullptr;
}

WmsError Missing(const char* parameter)
{
    const QString name = QString::fromLatin1(parameter);
    // The name is kept as passed for the locator and put in capitals for the text: "bbox" gives
    // "The BBOX parameter is mandatory".
    return {QStringLiteral("MissingParameterValue"), name,
            QStringLiteral("The %1 parameter is mandatory").arg(name.toUpper())};
}

WmsError Invalid(const char* parameter, const QString& value)
{
    // Both arguments go into one arg() call, which replaces the markers together. With two chained
    // calls, a "%2" inside the first would be filled in by the second.
    return {QStringLiteral("InvalidParameterValue"), QString::fromLatin1(parameter),
            QStringLiteral("Invalid %1 value: '%2'")
                .arg(QString::fromLatin1(parameter).toUpper(), value)};
}

WmsError UnknownLayer(const QString& name)
{
    return {QStringLiteral("LayerNotDefined"), QStringLiteral("layers"),
            QStringLiteral("Could not find layer ") + name};
}

RoutedAnswer Capabilities(const MapService& service, const QString& serviceUrl)
{
    std::vector<CapabilitiesLayer> described;
    for (const MapLayer& layer : service.Layers()) {
        CapabilitiesLayer entry{layer.name, layer.title, QString(), layer.box, layer.opaque,
                                std::nullopt, layer.styleName, layer.styleName,
                                LegendSymbolSize, service.LegendUrl(serviceUrl, layer)};
        // A layer without times keeps the nullopt set above and so gets no time dimension. The
        // test also guards back(), which needs at least one time.
        if (!layer.times.empty()) {
            QStringList values;
            for (const QDateTime& time : layer.times) {
                values.append(WmsTime(time));
            }
            // GeoServer writes the default (the newest time) without milliseconds.
            entry.time = TimeDimension{
                layer.times.back().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'")),
                values.join(u',')};
        }
        described.push_back(std::move(entry));
    }
    return {200, CapabilitiesDocument(service.Describe(serviceUrl), described),
            "text/xml;charset=UTF-8"};
}

Checked<int> Side(const WmsQuery& query, const char* parameter)
{
    const std::optional<QString> text = query.Value(QString::fromLatin1(parameter));
    if (!text) {
        return Missing(parameter);
    }
    bool ok = false;
    const int side = text->toInt(&ok);
    // Accepts 1 to 4096. "0", "4097" and "abc" are all reported as invalid, with the text as the
    // client sent it.
    if (!ok || side < 1 || side > MaxPictureSide) {
        return Invalid(parameter, *text);
    }
    return side;
}

Checked<GeoBox> Box(const WmsQuery& query)
{
    // The CRS is read before the box because ParseBbox needs it to interpret the numbers. When
    // both are missing, the client therefore hears about CRS.
    const std::optional<QString> crsText = query.Value(QStringLiteral("crs"));
    if (!crsText) {
        return Missing("crs");
    }
    const std::optional<Crs> crs = ParseCrs(*crsText);
    if (!crs) {
        return WmsError{QStringLiteral("InvalidCRS"), QStringLiteral("crs"),
                        QStringLiteral("Unsupported CRS: ") + *crsText};
    }
    const std::optional<QString> bboxText = query.Value(QStringLiteral("bbox"));
    if (!bboxText) {
        return Missing("bbox");
    }
    const std::optional<GeoBox> box = ParseBbox(*bboxText, *crs);
    if (!box) {
        return Invalid("bbox", *bboxText);
    }
    return *box;
}

// The time a layer is drawn at: the TIME asked for when the layer offers it, its newest time
// when none is asked for or "current".
Checked<QDateTime> TimeOf(const MapLayer& layer, const std::optional<QString>& asked)
{
    // For a layer without times the result is an invalid QDateTime, and a TIME in the query is
    // ignored rather than refused.
    if (layer.times.empty()) {
        return QDateTime();
    }
    // An empty "TIME=" counts as not asked. Taking back() as the newest relies on the times being
    // ordered oldest first.
    if (!asked || asked->isEmpty() || Is(*asked, "current")) {
        return layer.times.back();
    }
    // Moments are compared, not texts, so "2026-12-16T13:05:00Z" matches the offered
    // "2026-12-16T13:05:00.000Z". There is no rounding to the nearest scan: 13:06 is an error when
    // only 13:05 and 13:10 are offered.
    const QDateTime time = QDateTime::fromString(*asked, Qt::ISODateWithMs);
    for (const QDateTime& offered : layer.times) {
        if (time.isValid() && offered == time) {
            return offered;
        }
    }
    return WmsError{QStringLiteral("InvalidDimensionValue"), QStringLiteral("time"),
                    QStringLiteral("Could not find a match for 'time' value: '%1'").arg(*asked)};
}

// A GetMap request after its checks. The layers stand in the order asked, each with its own time,
// while box and size are common to all. The pointers are borrowed from the vector given to
// ReadMapRequest.
struct MapRequest {
    std::vector<std::pair<const MapLayer*, QDateTime>> layers;
    GeoBox box;
    QSize size;
    bool transparent = false;
};

Checked<MapRequest> ReadMapRequest(const MapService& service, const std::vector<MapLayer>& layers,
                                   const WmsQuery& query)
{
    MapRequest request;
    const QString names = query.Text(QStringLiteral("layers"));
    if (names.isEmpty()) {
        return Missing("layers");
    }
    const QStringList styles = query.Text(QStringLiteral("styles")).split(u',');
    const QStringList nameList = names.split(u',');
    // The order of the checks decides which error a client sees: layer, style and time for each
    // name in turn, then the box, then the size.
    for (qsizetype i = 0; i < nameList.size(); ++i) {
        const MapLayer* layer = FindLayer(service, layers, nameList[i]);
        if (!layer) {
            return UnknownLayer(nameList[i]);
        }
        // value(i) gives an empty string past the end of the list, and an empty style means the
        // default. "LAYERS=a,b&STYLES=" is therefore accepted, with the default style for both.
        const QString style = styles.value(i);
        if (!style.isEmpty() && style != layer->styleName) {
            return WmsError{QStringLiteral("StyleNotDefined"), QStringLiteral("styles"),
                            QStringLiteral("No such style: ") + style};
        }
        // One TIME applies to all layers of the request, so each layer that has times must offer
        // it.
        const Checked<QDateTime> time = TimeOf(*layer, query.Value(QStringLiteral("time")));
        if (const auto* error = std::get_if<WmsError>(&time)) {
            return *error;
        }
        request.layers.emplace_back(layer, std::get<QDateTime>(time));
    }
    const Checked<GeoBox> box = Box(query);
    if (const auto* error = std::get_if<WmsError>(&box)) {
        return *error;
    }
    request.box = std::get<GeoBox>(box);
    const Checked<int> width = Side(query, "width");
    const Checked<int> height = Side(query, "height");
    // Both sides have been read by now, but width is looked at first, so its error is the one
    // reported when both are wrong.
    for (const Checked<int>* side : {&width, &height}) {
        if (const auto* error = std::get_if<WmsError>(side)) {
            return *error;
        }
    }
    request.size = {std::get<int>(width), std::get<int>(height)};
    // Only "true", in any case, asks for transparency; a missing parameter or another value such
    // as "1" gives the white background.
    request.transparent = Is(query.Text(QStringLiteral("transparent")), "true");
    return request;
}

// Returns nothing when the format is acceptable. FORMAT has no default here, so leaving it out is
// an error as well.
std::optional<WmsError> FormatError(const WmsQuery& query)
{
    const std::optional<QString> format = query.Value(QStringLiteral("format"));
    if (!format) {
        return Missing("format");
    }
    if (*format != QLatin1String("image/png")) {
        return WmsError{QStringLiteral("InvalidFormat"), QStringLiteral("format"),
                        QStringLiteral("Unsupported output format: ") + *format};
    }
    return std::nullopt;
}

Checked<RoutedAnswer> Map(const MapService& service, const WmsQuery& query)
{
    // VERSION may be left out, but a version that is given must be 1.3.0. Only GetMap checks it.
    if (const std::optional<QString> version = query.Value(QStringLiteral("version"));
        version && *version != QLatin1String("1.3.0")) {
        return Invalid("version", *version);
    }
    // Must stay alive until the drawing is done, because the request read below points into it.
    const std::vector<MapLayer> layers = service.Layers();
    const Checked<MapRequest> read = ReadMapRequest(service, layers, query);
    if (const auto* error = std::get_if<WmsError>(&read)) {
        return *error;
    }
    if (const std::optional<WmsError> error = FormatError(query)) {
        return *error;
    }
    const MapRequest& request = std::get<MapRequest>(read);
    QImage picture(request.size, QImage::Format_ARGB32);
    // Without TRANSPARENT=TRUE a WMS fills the background with BGCOLOR, white by default.
    picture.fill(request.transparent ? Qt::transparent : Qt::white);
    {
        // The inner block ends the painter before the picture is encoded, as painting on an image
        // should be finished before it is used elsewhere.
        QPainter painter(&picture);
        // Layers are painted in the order asked, so a later one covers an earlier one wherever it
        // is not transparent.
        for (const auto& [layer, time] : request.layers) {
            painter.drawImage(0, 0, service.Draw(*layer, request.box, request.size, time));
        }
    }
    return Png(picture);
}

Checked<RoutedAnswer> LegendGraphic(const MapService& service, const WmsQuery& query)
{
    const QString name = query.Text(QStringLiteral("layer"));
    if (name.isEmpty()) {
        return Missing("layer");
    }
    // Kept in a local variable so that the pointer from FindLayer is still valid when the legend
    // is drawn.
    const std::vector<MapLayer> layers = service.Layers();
    const MapLayer* layer = FindLayer(service, layers, name);
    if (!layer) {
        return UnknownLayer(name);
    }
    if (const std::optional<WmsError> error = FormatError(query)) {
        return *error;
    }
    return Png(service.Legend(*layer));
}

Checked<RoutedAnswer> Operation(const MapService& service, const WmsQuery& query,
                                const QString& serviceUrl)
{
    // SERVICE is required for every operation, GetMap included, and is checked before REQUEST.
    const std::optional<QString> serviceName = query.Value(QStringLiteral("service"));
    if (!serviceName) {
        return Missing("service");
    }
    if (!Is(*serviceName, "WMS")) {
        return Invalid("service", *serviceName);
    }
    const std::optional<QString> request = query.Value(QStringLiteral("request"));
    if (!request) {
        return Missing("request");
    }
    if (Is(*request, "GetCapabilities")) {
        return Capabilities(service, serviceUrl);
    }
    if (Is(*request, "GetMap")) {
        return Map(service, query);
    }
    if (Is(*request, "GetLegendGraphic")) {
        return LegendGraphic(service, query);
    }
    return WmsError{QStringLiteral("OperationNotSupported"), QStringLiteral("request"),
                    QStringLiteral("No such operation WMS 1.3.0 ") + *request};
}

}  // namespace

QString WmsTime(const QDateTime& utc)
{
    // A time in another zone is converted first, so 14:05 at UTC+1 is written as 13:05 with the
    // literal "Z".
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz'Z'"));
}

RoutedAnswer AnswerWms(const MapService& service, const WmsQuery& query,
                       const QString& serviceUrl, const QString& schemaBase)
{
    Checked<RoutedAnswer> answer = Operation(service, query, serviceUrl);
    if (auto* error = std::get_if<WmsError>(&answer)) {
        return {200,
                ServiceExceptionReport(*error,
                                       schemaBase + QStringLiteral("/wms/1.3.0/exceptions_1_3_0.xsd")),
                ExceptionContentType};
    }
    // The error branch has already returned, so the variant holds an answer here. It is not const,
    // which lets the answer be moved out.
    return std::move(std::get<RoutedAnswer>(answer));
}

}  // namespace nimbrel::map_service
