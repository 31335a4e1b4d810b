// The offline stand-ins of the map layer services, asked over loopback as ArcGIS Server's WMS.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QImage>
#include <QUrl>
#include <QXmlStreamReader>

#include "offline_map_service.h"
#include "sites/radar_tables.h"
#include "wms_query.h"

namespace nimbrel {
namespace {

using map_service::GeoBox;
using map_service::LayerService;
using map_service::LayerServices;
using map_service::MapFeature;

// The three names go by position, so they hold only while the table keeps this order.
const LayerService& Relief = LayerServices[0];
const LayerService& Tiger = LayerServices[1];
const LayerService& Hydrography = LayerServices[2];

class OfflineLayerServicesTest : public testing::Test {
protected:
    // Returns the body, or an empty array if no answer came at all. A status other than 200 fails
    // the test but still returns the body. The content type is stored only when a pointer is given
    // and an answer arrived.
    QByteArray Get(const LayerService& service, const QString& query, std::string* type = nullptr)
    {
        httplib::Client client("127.0.0.1", port_);
        const httplib::Result result = client.Get(std::string(service.path) + "?" + query.toStdString());
        if (!result) {
            return {};
        }
        EXPECT_EQ(result->status, 200);
        if (type) {
            *type = result->get_header_value("Content-Type");
        }
        return QByteArray::fromStdString(result->body);
    }

    // Draws one layer over the box at 600 x 550, the size PixelOf reckons with, so the two must
    // change together. A body that is not a PNG gives a null image.
    QImage Map(const LayerService& service, const char* layer, const GeoBox& box)
    {
        const QByteArray body = Get(
            service, QStringLiteral("SERVICE=WMS&VERSION=1.3.0&REQUEST=GetMap&LAYERS=%1&STYLES=&"
                                    "CRS=CRS:84&BBOX=%2&WIDTH=600&HEIGHT=550&FORMAT=image/png&"
                                    "TRANSPARENT=TRUE")
                         .arg(QString::fromLatin1(layer), map_service::BboxText(box, map_service::Crs::Crs84)));
        return QImage::fromData(body, "PNG").convertToFormat(QImage::Format_ARGB32);
    }

    // Must stand before server_, whose initialiser fills in the port. In the other order the 0
    // would be written afterwards and wipe it out.
    int port_ = 0;
    std::unique_ptr<radar_data::RadarServer> server_ = map_service::StartOfflineMapService(port_);
};

// The pixel a place falls in when `box` is drawn at 600 x 550.
QPoint PixelOf(const GeoBox& box, QPointF at)
{
    // Columns count from the west edge and rows from the north edge downwards, hence north minus
    // latitude. A place in the middle of the box falls in pixel (300, 275).
    return {static_cast<int>(std::floor((at.x() - box.west) / box.Width() * 600)),
            static_cast<int>(std::floor((box.north - at.y()) / box.Height() * 550))};
}

// The texts of the elements `name` whose parent is `parent`, in document order.
QStringList TextsOf(const QByteArray& document, const QString& parent, const QString& name)
{
    QXmlStreamReader xml(document);
    // The names of the elements open at this point, the innermost last.
    QStringList path;
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // For the root element the path is empty and value(-1) yields an empty string, so it
            // needs no case of its own.
            if (xml.name() == name && path.value(path.size() - 1) == parent) {
                // Also consumes the end tag, so a matched element must not be pushed on the path:
                // nothing would take it off again.
                texts.append(xml.readElementText());
                continue;
            }
            path.append(xml.name().toString());
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    // A document that breaks off would otherwise pass for one with fewer elements.
    EXPECT_FALSE(xml.hasError());
    return texts;
}

TEST_F(OfflineLayerServicesTest, CapabilitiesNameTheLayersByNumberWithTheirTitles)
{
    for (const LayerService& service : LayerServices) {
        const QByteArray document = Get(service, "SERVICE=WMS&REQUEST=GetCapabilities&VERSION=1.3.0");
        QStringList names;
        // The root layer has a title but no name, so this list is one entry longer than names.
        QStringList titles{QStringLiteral("Layers")};  // the root layer's
        for (int i = 0; i < service.layerCount; ++i) {
            names.append(QString::number(i));
            titles.append(QLatin1String(service.layers[static_cast<std::size_t>(i)].title));
        }
        EXPECT_EQ(TextsOf(document, "Service", "Title"), QStringList(QLatin1String(service.title)));
        EXPECT_EQ(TextsOf(document, "Layer", "Name"), names) << service.path;
        EXPECT_EQ(TextsOf(document, "Layer", "Title"), titles) << service.path;
    }
}

TEST_F(OfflineLayerServicesTest, KnownPlacesLandOnTheirPixelsAtBothRanges)
{
    const struct {
        const LayerService& service;
        const char* layer;
        QPointF place;
        MapFeature feature;
    } cases[] = {
        {Tiger, "0", map_service::KnownRoadCrossing, MapFeature::PrimaryRoads},
        {Tiger, "2", map_service::KnownPlace, MapFeature::Places},
        {Tiger, "3", map_service::KnownCountyCorner, MapFeature::Counties},
        {Hydrography, "0", map_service::KnownRiverMouth, MapFeature::Rivers},
        {Hydrography, "1", map_service::KnownRiverMouth + QPointF(0.12, 0), MapFeature::Lakes},
    };
    // Each place is looked up at two scales, so a layer drawn at fixed pixels regardless of BBOX
    // could not pass both.
    const GeoBox shortRange = map_service::SitePictureBox(DefaultRadarSiteIndex);
    for (const auto& c : cases) {
        for (const GeoBox& box : {shortRange, shortRange.Scaled(2)}) {
            const QImage picture = Map(c.service, c.layer, box);
            const QPoint at = PixelOf(box, c.place);
            // Colours are compared exactly, so the pixel under the place must carry the plain
            // colour of the feature, not a blend with its surroundings.
            EXPECT_EQ(picture.pixel(at), map_service::MapFeatureColour(c.feature))
                << c.service.path << " " << c.layer << " " << at.x() << "," << at.y();
            // Not a layer that draws everywhere.
            EXPECT_EQ(qAlpha(picture.pixel(at + QPoint(20, 20))), 0) << c.service.path << " " << c.layer;
        }
    }
}

TEST_F(OfflineLayerServicesTest, TheReliefIsOpaqueAndLitFromTheNorthWest)
{
    const GeoBox box = map_service::SitePictureBox(DefaultRadarSiteIndex);
    const QImage relief = Map(Relief, "0", box);
    // Samples 11 rows of 12 pixels, 132 in all, in place of the whole picture.
    for (int y = 0; y < 550; y += 50) {
        for (int x = 0; x < 600; x += 50) {
            EXPECT_EQ(qAlpha(relief.pixel(x, y)), 255);
        }
    }
    const QPoint summit = PixelOf(box, map_service::KnownSummit);
    // With light from the north-west, the slope up and to the left of the summit faces it and the
    // one down and to the right lies in shade. They must differ by more than 30 of 255 grey
    // levels.
    EXPECT_GT(qGray(relief.pixel(summit + QPoint(-8, -8))), qGray(relief.pixel(summit + QPoint(8, 8))) + 30);
}

// The request is complete except for layer 9, which the service does not have. The status is still
// 200, as Get checks, so only the content type and the code in the body tell the refusal from a
// map.
TEST_F(OfflineLayerServicesTest, AnUnknownLayerGetsAServiceException)
{
    std::string type;
    const QByteArray body = Get(Tiger,
                                "SERVICE=WMS&VERSION=1.3.0&REQUEST=GetMap&LAYERS=9&STYLES=&CRS=CRS:84&"
                                "BBOX=-75,40,-73,42&WIDTH=60&HEIGHT=55&FORMAT=image/png",
                                &type);
    EXPECT_EQ(type, "text/xml;charset=UTF-8");
    EXPECT_TRUE(body.contains("code=\"LayerNotDefined\"")) << body.toStdString();
}

}  // namespace
}  // namespace nimbrel
