// The offline NWS radar map service, asked over loopback as the program asks it.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QImage>
#include <QXmlStreamReader>
#include <mutex>

#include "offline_map_service.h"
#include "sites/radar_tables.h"
#include "wms_answer.h"
#include "wms_query.h"

namespace nimbrel {
namespace {

using map_service::BboxText;
using map_service::Crs;
using map_service::GeoBox;
using map_service::SitePictureBox;

// The default site, addressed as kokx in the requests below.
constexpr int Okx = DefaultRadarSiteIndex;
const int Dix = FindRadarSite(QStringLiteral("dix"));  // Philadelphia, beside New York

// A status of 0 means that no answer came, since no HTTP reply carries it.
struct Answer {
    int status = 0;
    std::string contentType;
    QByteArray body;
};

// What an XML answer holds: its root, the layer names, the time dimension, the exception.
struct ReadXml {
    QString root;
    QString rootNamespace;
    QString version;
    QStringList layerNames;
    QString timeDefault;
    QStringList times;
    QString exceptionCode;
    // Stays false until Read has gone through the whole body without a parse error.
    bool wellFormed = false;
};

// Collects everything in one pass, keeping the names of the open elements in path. Values that do
// not occur stay empty, so the same function reads capabilities and exceptions alike.
ReadXml Read(const QByteArray& body)
{
    ReadXml read;
    QXmlStreamReader xml(body);
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        // Takes closed elements off the path. The two branches that call readElementText consume
        // the end tag themselves and must therefore remove the name on their own, or later parent
        // checks would be one level off.
        if (xml.isEndElement()) {
            path.removeLast();
        }
        if (!xml.isStartElement()) {
            continue;
        }
        const QString name = xml.name().toString();
        if (path.isEmpty()) {
            read.root = name;
            read.rootNamespace = xml.namespaceUri().toString();
            read.version = xml.attributes().value(QStringLiteral("version")).toString();
        }
        path.append(name);
        if (name == QLatin1String("ServiceException")) {
            // The element itself is already on the path, so its parent is the last but one. Only
            // the names of layers count, not those of other elements.
            read.exceptionCode = xml.attributes().value(QStringLiteral("code")).toString();
        } else if (name == QLatin1String("Name") && path.value(path.size() - 2) == "Layer") {
            read.layerNames.append(xml.readElementText());
            path.removeLast();
        } else if (name == QLatin1String("Dimension")) {
            read.timeDefault = xml.attributes().value(QStringLiteral("default")).toString();
            read.times = xml.readElementText().split(u',');
            path.removeLast();
        }
    }
    read.wellFormed = !xml.hasError();
    return read;
}

// The tests share one day, so a time of day is enough to name a scan.
QDateTime Utc(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 12, 16), QTime(hour, minute, second), Qt::UTC);
}

class OfflineMapServiceTest : public testing::Test {
protected:
    OfflineMapServiceTest()
    {
        map_service::RadarMapOptions options;
        // The server asks for the time on a thread of its own while a test may be moving the
        // clock, so both sides take the mutex.
        options.clock = [this] {
            const std::lock_guard lock(mutex_);
            return now_;
        };
        // Two sites differ from the rest: kbox offers only two products, and kenx has no workspace
        // at all.
        options.siteLayers[QStringLiteral("kbox")] = {QStringLiteral("sr_bref"),
                                                      QStringLiteral("sr_bvel")};
        options.absentSites = {QStringLiteral("kenx")};
        server_ = map_service::StartOfflineMapService(port_, std::move(options));
    }

    void SetClock(const QDateTime& now)
    {
        const std::lock_guard lock(mutex_);
        now_ = now;
    }

    // The site goes into the path exactly as given, so a test can also send an unknown name or one
    // in capitals. If no answer comes, the status is 0.
    Answer Get(const QString& site, const QString& query) const
    {
        httplib::Client client("127.0.0.1", port_);
        const std::string target = "/geoserver/" + site.toStdString() + "/ows?" +
                                   query.toStdString();
        const httplib::Result result = client.Get(target);
        if (!result) {
            return {};
        }
        return {result->status, result->get_header_value("Content-Type"),
                QByteArray::fromStdString(result->body)};
    }

    // The box is written in the axis order of the reference system: latitude first for EPSG:4326,
    // longitude first for CRS:84. Name and order must change together, or the picture shows
    // another area.
    QImage Map(const QString& site, const QString& layer, const GeoBox& box, Crs crs,
               const QDateTime& time) const
    {
        const Answer answer = Get(
            site,
            QStringLiteral("SERVICE=WMS&VERSION=1.3.0&REQUEST=GetMap&LAYERS=%1&STYLES=&CRS=%2&"
                           "BBOX=%3&WIDTH=600&HEIGHT=550&FORMAT=image/png&TRANSPARENT=true&TIME=%4")
                .arg(layer, crs == Crs::Crs84 ? QStringLiteral("CRS:84") : QStringLiteral("EPSG:4326"),
                     BboxText(box, crs), map_service::WmsTime(time)));
        // A refused request brings XML instead of a picture. The check then prints that text, and
        // the image returned is null.
        EXPECT_EQ(answer.contentType, "image/png") << answer.body.toStdString();
        return QImage::fromData(answer.body, "PNG").convertToFormat(QImage::Format_ARGB32);
    }

    // The clock callback uses this mutex and now_, so both are declared before server_ and outlive
    // it.
    std::mutex mutex_;
    QDateTime now_ = Utc(13, 7, 30);
    int port_ = 0;
    std::unique_ptr<radar_data::RadarServer> server_;
};

// A fully transparent pixel means no echo; one with any alpha at all counts as echo.
bool Echo(const QImage& picture, int x, int y) { return qAlpha(picture.pixel(x, y)) != 0; }

int EchoCount(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += Echo(picture, x, y) ? 1 : 0;
        }
    }
    return count;
}

TEST_F(OfflineMapServiceTest, CapabilitiesListTheSitesLayersAndTheScansOfTheLastTwoHours)
{
    const ReadXml okx = Read(Get("kokx", "service=WMS&request=GetCapabilities").body);
    ASSERT_TRUE(okx.wellFormed);
    EXPECT_EQ(okx.root, "WMS_Capabilities");
    EXPECT_EQ(okx.rootNamespace, "http://www.opengis.net/wms");
    EXPECT_EQ(okx.version, "1.3.0");
    EXPECT_EQ(okx.layerNames, QStringList({"kokx_sr_bref", "kokx_sr_bvel", "kokx_boha",
                                           "kokx_bdsa", "kokx_bdhc"}));
    // The clock stands at 13:07:30, so the newest scan is 13:05 and the oldest 11:05. One every
    // five minutes, both ends included, makes 120 / 5 + 1 = 25.
    ASSERT_EQ(okx.times.size(), 25);
    EXPECT_EQ(okx.times.front(), "2026-12-16T11:05:00.000Z");
    EXPECT_EQ(okx.times.back(), "2026-12-16T13:05:00.000Z");
    // The default is written without milliseconds, unlike the times in the list, so the two cannot
    // be compared as plain text.
    EXPECT_EQ(okx.timeDefault, "2026-12-16T13:05:00Z");

    SetClock(Utc(13, 10));  // the next scan is due: the list moves on
    // The mixed case shows that parameter names are matched without regard to case.
    const ReadXml later = Read(Get("kokx", "SeRvIcE=WMS&ReQuEsT=GetCapabilities").body);
    EXPECT_EQ(later.times.front(), "2026-12-16T11:10:00.000Z");
    EXPECT_EQ(later.times.back(), "2026-12-16T13:10:00.000Z");

    EXPECT_EQ(Read(Get("kbox", "service=WMS&request=GetCapabilities").body).layerNames,
              QStringList({"kbox_sr_bref", "kbox_sr_bvel"}));
}

TEST_F(OfflineMapServiceTest, BothAxisOrdersDrawTheSameAreaWithTheKnownEchoes)
{
    const GeoBox box = SitePictureBox(Okx);
    const QImage latitudeFirst = Map("kokx", "kokx_sr_bref", box, Crs::Epsg4326, Utc(13, 5));
    const QImage longitudeFirst = Map("kokx", "kokx_sr_bref", box, Crs::Crs84, Utc(13, 5));
    ASSERT_EQ(latitudeFirst.size(), QSize(600, 550));
    // The two requests differ in reference system and in the order of the box numbers. Had the
    // server taken latitude for longitude in one of them, the pictures would differ.
    EXPECT_EQ(latitudeFirst, longitudeFirst);
    // Storms and clear air both, each pixel as the echo field says at its centre.
    const int echoes = EchoCount(latitudeFirst);
    // Of 330000 pixels, more than 6600 and fewer than 165000 must show an echo, which rules out
    // both an empty and a filled picture.
    EXPECT_GT(echoes, 600 * 550 / 50);
    EXPECT_LT(echoes, 600 * 550 / 2);
    // Every 25th pixel each way, 22 rows of 24, or 528 comparisons with the field itself.
    for (int y = 0; y < 550; y += 25) {
        for (int x = 0; x < 600; x += 25) {
            const QPointF at = map_service::PixelCentre(box, {600, 550}, x, y);
            EXPECT_EQ(Echo(latitudeFirst, x, y), map_service::HasEcho(Utc(13, 5), at.x(), at.y()))
                << x << "," << y;
        }
    }
    // The storms move between scans.
    EXPECT_NE(Map("kokx", "kokx_sr_bref", box, Crs::Crs84, Utc(12, 5)), longitudeFirst);
}

TEST_F(OfflineMapServiceTest, TheLongRangeBoxShowsTheSameStormsSmaller)
{
    const GeoBox shortRange = SitePictureBox(Okx);
    const QImage near = Map("kokx", "kokx_sr_bref", shortRange, Crs::Epsg4326, Utc(13, 5));
    const QImage far = Map("kokx", "kokx_sr_bref", shortRange.Scaled(2), Crs::Epsg4326, Utc(13, 5));
    // The centre of long-range pixel (X, Y) is the corner the short-range pixels (2X - 300,
    // 2Y - 275) to (2X - 299, 2Y - 274) share: it takes the colour of one of them.
    int compared = 0;
    int differing = 0;
    // The ranges keep all four short-range pixels inside the picture: x runs from 2 * 150 - 300 =
    // 0 to 2 * 449 - 299 = 599, and y from 2 * 138 - 275 = 1 to 2 * 411 - 274 = 548.
    for (int y = 138; y < 412; ++y) {
        for (int x = 150; x < 450; ++x) {
            ++compared;
            bool found = false;
            // Rounding decides which of the four pixels around the shared corner matches, so
            // agreement with one of them is enough.
            for (const QPoint corner : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QPoint under = QPoint(2 * x - 300, 2 * y - 275) + corner;
                found = found || far.pixel(x, y) == near.pixel(under);
            }
            differing += found ? 0 : 1;
        }
    }
    // Of the 300 * 274 = 82200 pixels compared, fewer than 411 may match none of their four.
    EXPECT_LT(differing, compared / 200);
    // At half the scale the storms of the short-range box cover about a quarter as many pixels,
    // and the wider area can only add to them, so an eighth leaves ample room.
    EXPECT_GT(EchoCount(far), EchoCount(near) / 8);  // not two empty pictures
}

TEST_F(OfflineMapServiceTest, NeighbouringSitesAgreeWhereTheirBoxesOverlap)
{
    const GeoBox okxBox = SitePictureBox(Okx);
    const GeoBox dixBox = SitePictureBox(Dix);
    const QImage okx = Map("kokx", "kokx_sr_bref", okxBox, Crs::Crs84, Utc(13, 5));
    const QImage dix = Map("kdix", "kdix_sr_bref", dixBox, Crs::Crs84, Utc(13, 5));
    int overlapping = 0;
    int echoes = 0;
    int differing = 0;
    for (int y = 0; y < 550; ++y) {
        for (int x = 0; x < 600; ++x) {
            // Goes from a pixel of one picture to its place on the globe and from there to the
            // pixel of the other picture that covers the same place.
            const QPointF at = map_service::PixelCentre(okxBox, {600, 550}, x, y);
            const int dixX = static_cast<int>((at.x() - dixBox.west) / dixBox.Width() * 600);
            const int dixY = static_cast<int>((dixBox.north - at.y()) / dixBox.Height() * 550);
            if (!dix.rect().contains(dixX, dixY)) {
                continue;
            }
            ++overlapping;
            echoes += Echo(okx, x, y) ? 1 : 0;
            differing += Echo(okx, x, y) != Echo(dix, dixX, dixY) ? 1 : 0;
        }
    }
    // The shared area must be more than 82500 pixels, a quarter of the picture, and hold echoes in
    // more than a fiftieth of it. Without these two checks, agreement could rest on a narrow strip
    // or on clear air.
    EXPECT_GT(overlapping, 600 * 550 / 4);
    EXPECT_GT(echoes, overlapping / 50);
    // The pixel grids of the two boxes need not line up, so echoes may differ along their edges.
    // The allowance is measured against the echoes, not the area, as clear air agrees easily.
    EXPECT_LT(differing, echoes / 20);
}

TEST_F(OfflineMapServiceTest, RequestsItCannotAnswerGetAServiceExceptionWithStatus200)
{
    const QString map = QStringLiteral(
        "SERVICE=WMS&VERSION=1.3.0&REQUEST=GetMap&LAYERS=%1&STYLES=&CRS=%2&BBOX=%3&WIDTH=600&"
        "HEIGHT=550&FORMAT=%4&TRANSPARENT=true&TIME=%5");
    // South, west, north, east, the order EPSG:4326 calls for.
    const QString box = QStringLiteral("38,-76,43,-70");
    const QString layer = QStringLiteral("kokx_sr_bref");
    const QString crs = QStringLiteral("EPSG:4326");
    const QString png = QStringLiteral("image/png");
    const QString time = QStringLiteral("2026-12-16T13:05:00.000Z");
    // Each GetMap row spoils one thing in an otherwise good request. kbox does not offer bdsa,
    // 13:06 falls between two scans, and 11:00 lies before the window that opens at 11:05. One box
    // has three numbers, another has its south above its north, and the format in capitals is not
    // recognised.
    const struct {
        const char* site;
        QString query;
        const char* code;
    } cases[] = {
        {"kokx", map.arg("kokx_nothing", crs, box, png, time), "LayerNotDefined"},
        {"kbox", map.arg("kbox_bdsa", crs, box, png, time), "LayerNotDefined"},
        {"kokx", map.arg(layer, crs, box, png, "2026-12-16T13:06:00.000Z"), "InvalidDimensionValue"},
        {"kokx", map.arg(layer, crs, box, png, "2026-12-16T11:00:00.000Z"), "InvalidDimensionValue"},
        {"kokx", map.arg(layer, "EPSG:3857", box, png, time), "InvalidCRS"},
        {"kokx", map.arg(layer, crs, "38,-76,43", png, time), "InvalidParameterValue"},
        {"kokx", map.arg(layer, crs, "43,-76,38,-70", png, time), "InvalidParameterValue"},
        {"kokx", map.arg(layer, crs, box, "IMAGE/PNG", time), "InvalidFormat"},
        {"kokx", "service=WMS&request=GetLegendGraphic&format=image/png&layer=kokx_x",
         "LayerNotDefined"},
        {"kokx", "service=WMS&request=GetFeatureInfo", "OperationNotSupported"},
    };
    for (const auto& c : cases) {
        const Answer answer = Get(QString::fromLatin1(c.site), c.query);
        // The status does not tell a refusal from a map here, so the content type and the
        // exception code have to.
        EXPECT_EQ(answer.status, 200) << c.query.toStdString();
        EXPECT_EQ(answer.contentType, "text/xml;charset=UTF-8");
        const ReadXml read = Read(answer.body);
        EXPECT_TRUE(read.wellFormed);
        EXPECT_EQ(read.root, "ServiceExceptionReport");
        EXPECT_EQ(read.rootNamespace, "http://www.opengis.net/ogc");
        EXPECT_EQ(read.exceptionCode, c.code) << c.query.toStdString();
    }
}

TEST_F(OfflineMapServiceTest, ASiteWithoutAWorkspaceIsNotFound)
{
    // kenx was taken out by the fixture. KOKX is the served site in capitals, so workspace names,
    // unlike parameter names, are matched by case.
    for (const char* site : {"kxyz", "kenx", "KOKX"}) {
        const Answer answer = Get(QString::fromLatin1(site), "service=WMS&request=GetCapabilities");
        EXPECT_EQ(answer.status, 404) << site;
    }
    // Shows that the 404s come from the names and not from a server that answers nothing.
    EXPECT_EQ(Get("kokx", "service=WMS&request=GetCapabilities").status, 200);
}

TEST_F(OfflineMapServiceTest, LegendsAndTheRequestLog)
{
    Get("kokx", "service=WMS&request=GetCapabilities");
    const QImage legend = QImage::fromData(
        Get("kokx", "service=WMS&request=GetLegendGraphic&format=image/png&layer=kokx_sr_bref").body,
        "PNG");
    ASSERT_FALSE(legend.isNull());
    EXPECT_GT(legend.width(), 20);
    // Steps of 5 from 5 to 70 are 14 rows, at 20 pixels each 280 in height.
    EXPECT_EQ(legend.height(), 14 * 20);  // one row a step of 5 dBZ, 5 to 70
    // The mask drops the alpha byte, so only the colour is compared. Pixel row 10 lies in the
    // middle of the topmost step.
    EXPECT_EQ(legend.pixel(10, 10) & 0xFFFFFF, 0x9854C6u);  // the strongest on top
    Map("kokx", "kokx_sr_bref", SitePictureBox(Okx), Crs::Crs84, Utc(13, 5));
    Map("kokx", "kokx_sr_bvel", SitePictureBox(Okx), Crs::Crs84, Utc(13, 0));
    // The server was started for this test alone, so the counts cover just the requests made
    // above.
    EXPECT_EQ(map_service::CountWmsRequests(*server_, "GetCapabilities"), 1);
    EXPECT_EQ(map_service::CountWmsRequests(*server_, "GetMap"), 2);
    // Asked for in lower case though the request was sent as GetLegendGraphic: the count ignores
    // case.
    EXPECT_EQ(map_service::CountWmsRequests(*server_, "getlegendgraphic"), 1);
}

TEST_F(OfflineMapServiceTest, EachProductDrawsAFieldOfItsOwn)
{
    const GeoBox box = SitePictureBox(Okx);
    std::vector<QImage> pictures;
    for (const char* kind : {"sr_bref", "sr_bvel", "boha", "bdsa", "bdhc"}) {
        // Box and time are the same for all five, so a difference between two pictures can only
        // come from the product.
        pictures.push_back(
            Map("kokx", QStringLiteral("kokx_") + kind, box, Crs::Crs84, Utc(13, 5)));
        // At least 3300 pixels must be drawn, so that a product does not pass as different merely
        // by being blank.
        EXPECT_GT(EchoCount(pictures.back()), 600 * 550 / 100) << kind;
    }
    // Compares each pair once, 10 for five pictures.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
        }
    }
}

}  // namespace
}  // namespace nimbrel
