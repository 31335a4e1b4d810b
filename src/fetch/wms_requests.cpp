/*
 * Builds the request URLs of a web map service and turns the body of a picture answer into an
 * image or a reason for failure. The URL builders start from ServiceQuery, add their own items and
 * finish in WithQuery. ReadWmsPicture goes from cheap checks to costly ones: error report, PNG
 * size, limits, then decoding.
 */
#include "fetch/wms_requests.h"

#include <QUrl>
#include <QUrlQuery>

#include "fetch/image_signatures.h"
#include "fetch/wms_capabilities.h"
#include "platform/picture_limits.h"

namespace nimbrel {

namespace {

// Fixed notation in the C locale: -97.5 becomes "-97.500000", with no exponent and no decimal
// comma, which would break the comma-separated BBOX.
QString Number(double value) { return QString::number(value, 'f', 6); }

QString WithQuery(const QString& serviceUrl, const QUrlQuery& query)
{
    QUrl url(serviceUrl);
    // Replaces any query already in the service URL; host and path stay.
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QUrlQuery ServiceQuery(const char* request)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("service"), QStringLiteral("WMS"));
    query.addQueryItem(QStringLiteral("version"), QStringLiteral("1.3.0"));
    query.addQueryItem(QStringLiteral("request"), QLatin1String(request));
    return query;
}

}  // namespace

QString WmsCrsName(WmsAxisOrder order)
{
    return order == WmsAxisOrder::LatitudeFirst ? QStringLiteral("EPSG:4326")
                                                : QStringLiteral("CRS:84");
}

// South 30, west -100, north 40 and east -90 start with "30.000000,-100.000000" when latitude is
// first, and with "-100.000000,30.000000" otherwise.
QString WmsBbox(const GeoBox& box, WmsAxisOrder order)
{
    if (order == WmsAxisOrder::LatitudeFirst) {
        return QStringList{Number(box.south), Number(box.west), Number(box.north), Number(box.east)}
            .join(u',');
    }
    return QStringList{Number(box.west), Number(box.south), Number(box.east), Number(box.north)}
        .join(u',');
}

QString WmsCapabilitiesUrl(const QString& serviceUrl)
{
    return WithQuery(serviceUrl, ServiceQuery("GetCapabilities"));
}

QString WmsTimeText(const QDateTime& time)
{
    // The Z is literal text, so the time must be converted to UTC first.
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

QString WmsGetMapUrl(const QString& serviceUrl, const WmsMapRequest& request)
{
    QUrlQuery query = ServiceQuery("GetMap");
    query.addQueryItem(QStringLiteral("layers"), request.layer);
    // GetMap requires this item; an empty value asks for the default style.
    query.addQueryItem(QStringLiteral("styles"), QString());
    query.addQueryItem(QStringLiteral("crs"), WmsCrsName(request.order));
    // Must use the same order as crs above, or the server would swap latitude and longitude.
    query.addQueryItem(QStringLiteral("bbox"), WmsBbox(request.box, request.order));
    query.addQueryItem(QStringLiteral("width"), QString::number(request.size.width()));
    query.addQueryItem(QStringLiteral("height"), QString::number(request.size.height()));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("image/png"));
    query.addQueryItem(QStringLiteral("transparent"),
                       request.transparent ? QStringLiteral("true") : QStringLiteral("false"));
    if (request.time.isValid()) {
        query.addQueryItem(QStringLiteral("time"), WmsTimeText(request.time));
    }
    return WithQuery(serviceUrl, query);
}

QString WmsLegendUrl(const QString& serviceUrl, const QString& layer)
{
    QUrlQuery query = ServiceQuery("GetLegendGraphic");
    query.addQueryItem(QStringLiteral("layer"), layer);
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("image/png"));
    return WithQuery(serviceUrl, query);
}

WmsPicture ReadWmsPicture(const QByteArray& body)
{
    // Comes first, or the service's own explanation would be lost behind "no PNG picture".
    if (const std::optional<QString> exception = WmsServiceException(body)) {
        return {std::nullopt, *exception, true};
    }
    const std::optional<QSize> size = PngSize(body);
    if (!size) {
        return {std::nullopt, QStringLiteral("the answer is no PNG picture"), false};
    }
    if (!platform::WithinPictureLimits(size->width(), size->height())) {
        return {std::nullopt,
                QStringLiteral("the picture is %1 x %2, larger than %3 x %4")
                    .arg(size->width())
                    .arg(size->height())
                    .arg(platform::MaxPictureWidth)
                    .arg(platform::MaxPictureHeight),
                false};
    }
    QImage picture;
    // A readable size does not prove that the rest of the data is whole, so decoding can still
    // fail.
    if (!picture.loadFromData(body, "PNG")) {
        return {std::nullopt, QStringLiteral("the PNG picture cannot be decoded"), false};
    }
    // In place: a second picture of the same size would cost its allocation and page faults.
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    return {std::move(picture), QString(), false};
}

}  // namespace nimbrel
