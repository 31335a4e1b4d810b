/*
 * Checks both ends of a WMS exchange: the addresses asked for and the judgement of the bytes that
 * come back. The GetMap, GetCapabilities and GetLegendGraphic addresses are parsed back into query
 * items, so the tests do not depend on the order of the parameters. GetMap is tried with both axis
 * orders, which must change the coordinate system and the order of the box's numbers together. For
 * the answers, pictures are encoded in memory and ReadWmsPicture must accept a proper one and give
 * a reason for each of the others.
 */
#include "fetch/wms_requests.h"

#include <QBuffer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace nimbrel {
namespace {

const QString Service = QStringLiteral("https://opengeo.example/geoserver/kokx/ows");

QUrlQuery QueryOf(const QString& url) { return QUrlQuery(QUrl(url)); }

struct AxisCase {
    WmsAxisOrder order;
    const char* crs;
    const char* bbox;
};

class WmsGetMapTest : public testing::TestWithParam<AxisCase> {};

// EPSG:4326 names latitude first in WMS 1.3.0; CRS:84 longitude first.
TEST_P(WmsGetMapTest, NamesTheBoxInItsCrsAxisOrder)
{
    // The box is given as west, south, east, north whatever the axis order. With latitude first it
    // is sent as south, west, north, east: 38.25, -75.5, 43, -70.
    const WmsMapRequest request{QStringLiteral("kokx_sr_bref"), GeoBox{-75.5, 38.25, -70, 43},
                                QSize(600, 550),
                                QDateTime::fromString(QStringLiteral("2024-05-01T12:05:00Z"),
                                                      Qt::ISODate),
                                GetParam().order};
    const QString url = WmsGetMapUrl(Service, request);
    // The service address has no query of its own, so the question mark must follow it directly.
    EXPECT_TRUE(url.startsWith(Service + u'?'));
    const QUrlQuery query = QueryOf(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("request")), QStringLiteral("GetMap"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("version")), QStringLiteral("1.3.0"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("layers")), QStringLiteral("kokx_sr_bref"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("crs")), QLatin1String(GetParam().crs));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("bbox")), QLatin1String(GetParam().bbox));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("width")), QStringLiteral("600"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("height")), QStringLiteral("550"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("format")), QStringLiteral("image/png"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("transparent")), QStringLiteral("true"));
    // The colons of the time may be percent-encoded in the address, so the value is fully decoded
    // before the comparison. The time is sent with milliseconds even when they are zero.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("time"), QUrl::FullyDecoded),
              QStringLiteral("2024-05-01T12:05:00.000Z"));
}

// A server that received one order under the other's name would read -75.5 as a latitude, so each
// row ties the name to its numbers.
INSTANTIATE_TEST_SUITE_P(
    BothOrders, WmsGetMapTest,
    testing::Values(AxisCase{WmsAxisOrder::LatitudeFirst, "EPSG:4326",
                             "38.250000,-75.500000,43.000000,-70.000000"},
                    AxisCase{WmsAxisOrder::LongitudeFirst, "CRS:84",
                             "-75.500000,38.250000,-70.000000,43.000000"}));

TEST(WmsRequests, AskCapabilitiesAndLegendsOfTheService)
{
    const QUrlQuery capabilities = QueryOf(WmsCapabilitiesUrl(Service));
    EXPECT_EQ(capabilities.queryItemValue(QStringLiteral("service")), QStringLiteral("WMS"));
    EXPECT_EQ(capabilities.queryItemValue(QStringLiteral("request")),
              QStringLiteral("GetCapabilities"));
    const QUrlQuery legend = QueryOf(WmsLegendUrl(Service, QStringLiteral("kokx_sr_bvel")));
    EXPECT_EQ(legend.queryItemValue(QStringLiteral("request")), QStringLiteral("GetLegendGraphic"));
    EXPECT_EQ(legend.queryItemValue(QStringLiteral("layer")), QStringLiteral("kokx_sr_bvel"));
}

QByteArray Png(QSize size)
{
    // A new QImage holds uninitialised pixels, hence the fill below.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QByteArray bytes;
    // The buffer writes into the byte array through its pointer, so the array must outlive it, and
    // it must be open for writing before the image is saved.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct PictureCase {
    const char* name;
    QByteArray body;
    bool picture;
    // Set only for the server's own error document, so a bad picture and a refusal can be told
    // apart.
    bool serviceException;
};

class ReadWmsPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(ReadWmsPictureTest, TakesOnlyAPngWithinTheLimits)
{
    const WmsPicture read = ReadWmsPicture(GetParam().body);
    EXPECT_EQ(read.picture.has_value(), GetParam().picture);
    EXPECT_EQ(read.serviceException, GetParam().serviceException);
    // A failure text is present exactly when there is no picture.
    EXPECT_EQ(read.failure.isEmpty(), GetParam().picture) << read.failure.toStdString();
}

// The oversized picture has 65,536 pixels, far fewer than the 330,000 of the accepted frame, so it
// is the length of a side that rules it out. The GIF bytes contain a zero and need their length
// stated. Forty bytes of a PNG include its 33-byte signature and header, so the truncated one
// still tells its size but lacks its pixels.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReadWmsPictureTest,
    testing::Values(
        PictureCase{"frame", Png(QSize(600, 550)), true, false},
        PictureCase{"too large", Png(QSize(4096, 16)), false, false},
        PictureCase{"gif", QByteArray("GIF89a\x01\x00\x01\x00", 10), false, false},
        PictureCase{"exception",
                    "<ServiceExceptionReport version=\"1.3.0\" "
                    "xmlns=\"http://www.opengis.net/ogc\"><ServiceException "
                    "code=\"InvalidDimensionValue\">Could not find a match for time</"
                    "ServiceException></ServiceExceptionReport>",
                    false, true},
        PictureCase{"truncated", Png(QSize(600, 550)).left(40), false, false}),
    [](const testing::TestParamInfo<PictureCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the one with a
        // space is replaced.
        return std::string(info.param.name) == "too large" ? std::string("tooLarge")
                                                            : std::string(info.param.name);
    });

}  // namespace
}  // namespace nimbrel
