/*
 * Checks the reading of what a WMS server answers: its capabilities document, the time extents
 * inside it, and the error document that may come in its place. ReadWmsCapabilities is given a
 * sample with two named layers and must return their titles, times and legend. ReadWmsTimeExtent
 * is tried on its own with lists, intervals and items it cannot use. WmsServiceException must
 * recognise the error document by its content and leave capabilities and pictures alone. The last
 * test feeds bodies that are neither.
 */
#include "fetch/wms_capabilities.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

// The trailing Z makes the result UTC, so it can be compared with the instants the reader returns.
QDateTime Utc(const char* text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); }

// The shape GeoServer answers a site's virtual service in: the root layer, named layers inside it
// with their time dimension, and a legend per style.
constexpr const char* SiteCapabilities = R"(<?xml version="1.0" encoding="UTF-8"?>
<WMS_Capabilities version="1.3.0" updateSequence="1"
    xmlns="http://www.opengis.net/wms" xmlns:xlink="http://www.w3.org/1999/xlink"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <Service><Name>WMS</Name><Title>kokx</Title></Service>
  <Capability>
    <Request><GetMap><Format>image/png</Format></GetMap></Request>
    <Exception><Format>XML</Format></Exception>
    <Layer>
      <Title>kokx</Title>
      <CRS>EPSG:4326</CRS><CRS>CRS:84</CRS>
      <Layer queryable="1" opaque="0">
        <Name>kokx_sr_bref</Name>
        <Title>Super-Res Base Reflectivity</Title>
        <EX_GeographicBoundingBox><westBoundLongitude>-75.8</westBoundLongitude>
          <eastBoundLongitude>-69.9</eastBoundLongitude><southBoundLatitude>38.2</southBoundLatitude>
          <northBoundLatitude>43.4</northBoundLatitude></EX_GeographicBoundingBox>
        <Dimension name="time" default="2024-05-01T12:10:00Z" units="ISO8601">2024-05-01T12:00:00.000Z,2024-05-01T12:10:00.000Z,2024-05-01T12:05:00Z</Dimension>
        <Style>
          <Name>radar_reflectivity</Name><Title>radar_reflectivity</Title>
          <LegendURL width="20" height="20">
            <Format>image/png</Format>
            <OnlineResource xmlns:xlink="http://www.w3.org/1999/xlink" xlink:type="simple"
              xlink:href="https://opengeo.example/geoserver/kokx/ows?service=WMS&amp;request=GetLegendGraphic&amp;format=image%2Fpng&amp;layer=kokx_sr_bref"/>
          </LegendURL>
        </Style>
      </Layer>
      <Layer queryable="1" opaque="0">
        <Name>kokx:kokx_bdsa</Name>
        <Title>Storm Total Accumulation</Title>
        <Dimension name="time" units="ISO8601">2024-05-01T11:00:00Z/2024-05-01T12:00:00Z/PT20M</Dimension>
      </Layer>
    </Layer>
  </Capability>
</WMS_Capabilities>)";

TEST(ReadWmsCapabilities, ReadsEachNamedLayerWithItsTimesAndLegend)
{
    const WmsCapabilitiesReading reading = ReadWmsCapabilities(SiteCapabilities);
    // The optional is dereferenced on the next line, so the test has to stop here when the reading
    // failed.
    ASSERT_TRUE(reading.capabilities) << reading.failure.toStdString();
    const WmsCapabilities& capabilities = *reading.capabilities;
    ASSERT_EQ(capabilities.layers.size(), 2u);  // the root layer has no name
    // The layer is a pointer, null for a name that is not listed, and is used while the reading is
    // still in scope.
    const WmsLayer* bref = capabilities.Layer(QStringLiteral("kokx_sr_bref"));
    ASSERT_NE(bref, nullptr);
    EXPECT_EQ(bref->title, QStringLiteral("Super-Res Base Reflectivity"));
    // The document lists 12:00, 12:10 and 12:05, two of them with milliseconds. The times come
    // back in ascending order.
    EXPECT_EQ(bref->times, (std::vector<QDateTime>{Utc("2024-05-01T12:00:00Z"),
                                                   Utc("2024-05-01T12:05:00Z"),
                                                   Utc("2024-05-01T12:10:00Z")}));
    // The address is taken from the xlink:href attribute inside the layer's style, whose last
    // query item names the layer.
    EXPECT_TRUE(bref->legendUrl.endsWith(QStringLiteral("layer=kokx_sr_bref")));
    // A workspace before the name does not hide the layer.
    const WmsLayer* bdsa = capabilities.Layer(QStringLiteral("kokx_bdsa"));
    ASSERT_NE(bdsa, nullptr);
    // Steps of 20 minutes from 11:00 to 12:00 with both ends counted: 11:00, 11:20, 11:40 and
    // 12:00.
    EXPECT_EQ(bdsa->times.size(), 4u);
    EXPECT_EQ(capabilities.Layer(QStringLiteral("kokx_sr_bvel")), nullptr);
}

struct ExtentCase {
    const char* extent;
    // The greatest number of instants to return. When there are more, the newest are the ones that
    // stay.
    int limit;
    std::vector<const char*> instants;
};

class WmsTimeExtentTest : public testing::TestWithParam<ExtentCase> {};

TEST_P(WmsTimeExtentTest, ReadsListsAndIntervals)
{
    std::vector<QDateTime> expected;
    for (const char* instant : GetParam().instants) {
        expected.push_back(Utc(instant));
    }
    // Vectors compare element by element, so the order and the absence of duplicates are checked
    // along with the instants.
    EXPECT_EQ(ReadWmsTimeExtent(QLatin1String(GetParam().extent), GetParam().limit), expected);
}

// The daily interval is followed by its own first day, and that day appears once in the result.
// The one-minute interval has over two million steps, of which a limit of 2 leaves the last two.
// In the row of mixed items the P1M interval still gives its two ends, as an interval without a
// period does, while the reversed interval and the word give nothing.
INSTANTIATE_TEST_SUITE_P(
    AnnexC, WmsTimeExtentTest,
    testing::Values(
        ExtentCase{"2024-05-01T12:05:00Z, 2024-05-01T12:00:00.000Z", 10,
                   {"2024-05-01T12:00:00Z", "2024-05-01T12:05:00Z"}},
        // An interval stands for its steps; one that ends between steps ends on the last step.
        ExtentCase{"2024-05-01T12:00:00Z/2024-05-01T12:17:00Z/PT5M", 10,
                   {"2024-05-01T12:00:00Z", "2024-05-01T12:05:00Z", "2024-05-01T12:10:00Z",
                    "2024-05-01T12:15:00Z"}},
        // Only the newest of a long interval are kept.
        ExtentCase{"2020-01-01T00:00:00Z/2024-05-01T12:00:00Z/PT1M", 2,
                   {"2024-05-01T11:59:00Z", "2024-05-01T12:00:00Z"}},
        ExtentCase{"2024-05-01T00:00:00Z/2024-05-02T00:00:00Z/P1D,2024-05-01T00:00:00Z", 10,
                   {"2024-05-01T00:00:00Z", "2024-05-02T00:00:00Z"}},
        // A continuous interval: its ends.
        ExtentCase{"2024-05-01T12:00:00Z/2024-05-01T13:00:00Z", 10,
                   {"2024-05-01T12:00:00Z", "2024-05-01T13:00:00Z"}},
        // Unreadable items are left out: a calendar period, an end before its start, words.
        ExtentCase{"2024-05-01T12:00:00Z/2024-06-01T12:00:00Z/P1M,"
                   "2024-05-01T12:00:00Z/2024-04-01T12:00:00Z/PT5M,current,2024-05-01T12:00:00Z",
                   10,
                   {"2024-05-01T12:00:00Z", "2024-06-01T12:00:00Z"}},
        ExtentCase{"", 10, {}}));

// GeoServer answers an unknown layer or time with HTTP 200 and this document.
constexpr const char* UnknownLayer = R"(<?xml version="1.0" encoding="UTF-8"?>
<ServiceExceptionReport version="1.3.0" xmlns="http://www.opengis.net/ogc"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <ServiceException code="LayerNotDefined" locator="layers">
      Could not find layer kokx:kokx_cref
</ServiceException></ServiceExceptionReport>)";

TEST(WmsServiceException, TellsTheErrorDocumentByItsText)
{
    // The code attribute comes first, then the element's text without the line breaks and spaces
    // around it.
    EXPECT_EQ(WmsServiceException(UnknownLayer),
              QStringLiteral("LayerNotDefined: Could not find layer kokx:kokx_cref"));
    // The same document read as capabilities gives no capabilities but sets serviceException, so a
    // caller can tell a server's refusal from a broken answer.
    const WmsCapabilitiesReading reading = ReadWmsCapabilities(UnknownLayer);
    EXPECT_FALSE(reading.capabilities);
    EXPECT_TRUE(reading.serviceException);
    EXPECT_EQ(WmsServiceException(SiteCapabilities), std::nullopt);
    EXPECT_EQ(WmsServiceException(QByteArray("\x89PNG\r\n\x1a\n", 8)), std::nullopt);
}

TEST(ReadWmsCapabilities, AnythingElseIsAFailure)
{
    for (const char* body : {"", "<html><body>Not found</body></html>", "<WMS_Capabilities><"}) {
        const WmsCapabilitiesReading reading = ReadWmsCapabilities(body);
        // A reader may give up on such a body or return a reading without layers, and both are
        // accepted. What matters is that no layer is made up.
        EXPECT_TRUE(!reading.capabilities || reading.capabilities->layers.empty()) << body;
        EXPECT_FALSE(reading.serviceException) << body;
    }
    // This one is well-formed XML with a foreign root element, so here the capabilities must be
    // absent altogether.
    EXPECT_FALSE(ReadWmsCapabilities("<html/>").capabilities);
}

}  // namespace
}  // namespace nimbrel
