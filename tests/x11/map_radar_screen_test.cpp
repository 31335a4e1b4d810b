// The whole program as a full-screen saver on screens of two sizes, against the offline NWS map
// service and its map layer services: what the radar shows stands where the georeference and the
// display's scale to the screen put it, and each layer box takes away its own layer only.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "alerts_feed.h"
#include "display_state.h"
#include "offline_map_service.h"
#include "radar_products.h"
#include "scaled_display.h"
#include "screen_of_size.h"
#include "session/map_frame_composition.h"
#include "session/warning_colours.h"
#include "support/loopback_servers.h"
#include "support/nimbrel_program.h"
#include "support/offline_settings.h"

namespace nimbrel {
namespace {

using namespace testing_support;
using map_service::MapFeature;

constexpr int Okx = DefaultRadarSiteIndex;
// The user's place: Central Park, west of the site.
constexpr double UserLatitude = 40.78;
constexpr double UserLongitude = -73.97;
constexpr QRgb RingGrey = 0xFFC0C0C0;
// A smoothly scaled picture mixes a pixel with its neighbours.
constexpr int ColourSlack = 40;
constexpr int PixelSlack = 2;

struct ScreenCase {
    const char* what;
    QSize screen;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.what; }

const ScreenCase Screens[] = {{"full HD", {1920, 1080}}, {"XGA", {1024, 768}}};

bool Near(QRgb a, QRgb b, int slack = ColourSlack)
{
    return std::abs(qRed(a) - qRed(b)) <= slack && std::abs(qGreen(a) - qGreen(b)) <= slack &&
           std::abs(qBlue(a) - qBlue(b)) <= slack;
}

// The pixel of a position in the frames of the site.
QPoint FramePixel(double longitude, double latitude)
{
    const ScaledPosition corner = FrameGeoreference(Okx);
    return LonLatToXY(corner.xScale, corner.yScale, corner.longitude, corner.latitude, longitude,
                      latitude);
}

// The box the program asks the map services to draw, as they take it.
map_service::GeoBox FrameMapBox()
{
    const GeoBox box = FramePixelEdges(FrameGeoreference(Okx));
    return {box.west, box.south, box.east, box.north};
}

// The full-screen saver against the offline services, showing the newest frame only; its screen
// once the radar has come.
class MapRadarScreen {
public:
    MapRadarScreen()
    {
        map_service::RadarMapOptions options;
        // A clock that stands still: every run shows the same scan and the same warnings.
        options.clock = [clock = clock_] { return clock; };
        server_ = map_service::StartOfflineMapService(port_, std::move(options));
    }

    // Every box on; no hint or warning labels over the radar.
    Settings EveryLayer() const
    {
        Settings settings = OfflineSettings();
        settings.ShowRadar = true;
        settings.AnimateRadar = false;
        settings.ShowHints = false;
        settings.WarningsTextBoxChecked = false;
        settings.TornadoSiren = false;
        settings.RadarLocationBoxIndex = Okx;
        settings.Stations[0].latitude = UserLatitude;
        settings.Stations[0].longitude = UserLongitude;
        settings.RadarServer1 = map_service::MapServiceRoot(port_);
        settings.RadarServer2.clear();
        settings.AlertsServer = QStringLiteral("http://") + LoopbackHost(port_);
        const auto& services = map_service::LayerServices;
        settings.TopoServer = map_service::LayerServiceUrl(port_, services[0]);
        settings.CountiesServer = settings.HighwaysServer = settings.CitiesServer =
            map_service::LayerServiceUrl(port_, services[1]);
        settings.RiversServer = map_service::LayerServiceUrl(port_, services[2]);
        return settings;
    }

    // The screen with the radar on it; the program's errors go to the test's output.
    QImage Show(const Settings& settings)
    {
        const QProcessEnvironment environment = IsolatedEnvironment(home_);
        StoreSettings(settings, environment);
        QProcess saver;
        saver.setProcessEnvironment(environment);
        saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        saver.start(NimbrelProgram(), {QStringLiteral("/s")});
        EXPECT_TRUE(saver.waitForStarted());
        EXPECT_TRUE(WaitFor([] { return ShowsSiteDot(Grab()); }, 20000))
            << "no radar frame on the screen";
        WaitFor([] { return false; }, 500);  // the loading text goes
        const QImage shown = Grab();
        saver.kill();
        saver.waitForFinished();
        return shown;
    }

    static QImage Grab()
    {
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
            QImage::Format_RGB32);
    }

    // The newest scan the service offers.
    QDateTime Scan() const
    {
        return QDateTime::fromSecsSinceEpoch(clock_.toSecsSinceEpoch() /
                                                 (map_service::VolumeScanMinutes * 60) *
                                                 (map_service::VolumeScanMinutes * 60),
                                             QTimeZone::utc());
    }

    // The white dot on the site, the centre of the frame.
    static bool ShowsSiteDot(const QImage& shown)
    {
        return Finds(shown, SitePixel(), qRgb(255, 255, 255));
    }

    static QPoint SitePixel()
    {
        const ScaledPosition corner = FrameGeoreference(Okx);
        long double longitude = corner.longitude;
        long double latitude = corner.latitude;
        WHtoLonLat(RadarPictureWidth, RadarPictureHeight, corner.xScale, corner.yScale, longitude,
                   latitude);
        return FramePixel(static_cast<double>(longitude), static_cast<double>(latitude));
    }

    // Whether the screen shows the colour within a pixel or two of where the frame's pixel lands.
    static bool Finds(const QImage& shown, QPoint framePixel, QRgb colour,
                      int colourSlack = ColourSlack)
    {
        return FindsPixel(shown, framePixel,
                          [&](QRgb pixel) { return Near(pixel, colour, colourSlack); });
    }

    // The same for the one-pixel grey ring on black, which the scaling mixes with the black
    // beside it: a grey of at least a third of the ring's brightness.
    static bool FindsRing(const QImage& shown, QPoint framePixel)
    {
        return FindsPixel(shown, framePixel, [](QRgb pixel) {
            return qGray(pixel) >= qGray(RingGrey) / 3 &&
                   Near(pixel, qRgb(qGray(pixel), qGray(pixel), qGray(pixel)), 8);
        });
    }

    static bool FindsPixel(const QImage& shown, QPoint framePixel,
                           const std::function<bool(QRgb)>& wanted)
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QPoint centre = ScreenPixelOfRadarPixel(framePixel, screen);
        for (int dy = -PixelSlack; dy <= PixelSlack; ++dy) {
            for (int dx = -PixelSlack; dx <= PixelSlack; ++dx) {
                const QPoint at = centre + QPoint(dx, dy);
                if (shown.rect().contains(at) && wanted(shown.pixel(at))) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    QDateTime clock_ = QDateTime::currentDateTimeUtc();
    int port_ = 0;
    std::unique_ptr<radar_data::RadarServer> server_;
    QTemporaryDir home_;
};

class MapRadarScreenTest : public testing::TestWithParam<ScreenCase> {
protected:
    bool RanElsewhere() { return RanOnScreenOfSize(GetParam().screen); }
};

// The corners of the warnings in force that the offline alerts service sends, with their mark.
struct WarningCorner {
    QPointF position;
    QRgb mark;
};
std::vector<WarningCorner> WarningCorners(const QDateTime& clock)
{
    const QJsonArray features = QJsonDocument::fromJson(radar_data::ActiveAlertsFeed(Okx, clock))
                                    .object()["features"]
                                    .toArray();
    std::vector<WarningCorner> corners;
    // The first two are the Tornado and the Severe Thunderstorm Warning in force.
    const QRgb marks[] = {WarningMark(&WarningKinds::Tornado),
                          WarningMark(&WarningKinds::SevereThunderstorm)};
    for (int n = 0; n < 2; ++n) {
        const QJsonArray ring =
            features[n].toObject()["geometry"].toObject()["coordinates"].toArray()[0].toArray();
        for (const QJsonValue& corner : ring) {
            corners.push_back(
                {{corner.toArray()[0].toDouble(), corner.toArray()[1].toDouble()}, marks[n]});
        }
    }
    return corners;
}

// The site and the user's dots, the corners of both warnings, the range ring north, south and
// west of the site, and the legend in the upper right corner, each where the georeference puts it.
// The radar and the map are off, so that the thin grey ring, which the scaling to the screen mixes
// with its neighbours, stands on the plain background; the echoes are the Radar box's row below.
TEST_P(MapRadarScreenTest, ShowsDotsWarningsRingAndLegendWhereTheyBelong)
{
    if (RanElsewhere()) {
        return;
    }
    MapRadarScreen program;
    Settings settings = program.EveryLayer();
    settings.RadarBoxChecked = settings.TopoBoxChecked = settings.CountiesBoxChecked =
        settings.RiversBoxChecked = settings.HighwaysBoxChecked = settings.CitiesBoxChecked = false;
    const QImage shown = program.Show(settings);

    EXPECT_TRUE(MapRadarScreen::ShowsSiteDot(shown));
    EXPECT_TRUE(
        MapRadarScreen::Finds(shown, FramePixel(UserLongitude, UserLatitude), qRgb(255, 0, 0)))
        << "the user's red dot";

    const std::vector<WarningCorner> corners = WarningCorners(program.Scan());
    ASSERT_EQ(corners.size(), 16u);
    for (const WarningCorner& corner : corners) {
        const QPoint pixel = FramePixel(corner.position.x(), corner.position.y());
        EXPECT_TRUE(MapRadarScreen::Finds(shown, pixel, corner.mark))
            << "warning corner at " << pixel.x() << "," << pixel.y();
    }

    // A nautical mile is a minute of latitude, and of longitude times the cosine of the latitude.
    const QPoint site = MapRadarScreen::SitePixel();
    const ScaledPosition corner = FrameGeoreference(Okx);
    const double ringNorth = RangeRingNauticalMiles / 60 / static_cast<double>(corner.yScale);
    const double siteLatitude =
        static_cast<double>(corner.latitude - site.y() * corner.yScale) * std::numbers::pi / 180;
    const double ringWest =
        ringNorth * static_cast<double>(corner.yScale / corner.xScale) / std::cos(siteLatitude);
    // East of the site the legend covers the ring.
    const QPointF ringPoints[] = {{0, -ringNorth}, {0, ringNorth}, {-ringWest, 0}};
    for (const QPointF offset : ringPoints) {
        const QPoint pixel = site + offset.toPoint();
        EXPECT_TRUE(MapRadarScreen::FindsRing(shown, pixel))
            << "range ring at " << pixel.x() << "," << pixel.y();
    }

    // The legend's swatches, each sampled inside, away from its edges.
    const QImage legend = map_service::RadarLegend(map_service::RadarProduct::Reflectivity)
                              .convertToFormat(QImage::Format_RGB32);
    const QPoint legendCorner(RadarPictureWidth - 4 - legend.width(), 4);
    int samples = 0;
    int found = 0;
    for (int y = 3; y < legend.height() - 3; y += 4) {
        for (int x = 3; x < legend.width() - 3; x += 4) {
            const QRgb colour = legend.pixel(x, y);
            bool even = true;
            for (int d = -3; d <= 3 && even; ++d) {
                even = legend.pixel(x + d, y) == colour && legend.pixel(x, y + d) == colour;
            }
            if (even && colour != qRgb(255, 255, 255)) {
                ++samples;
                found +=
                    MapRadarScreen::Finds(shown, legendCorner + QPoint(x, y), colour, 16) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(samples, 20);
    EXPECT_EQ(found, samples) << "legend swatches on the screen";
}

// One layer box and where its layer draws on a frame of the site.
struct LayerBox {
    const char* name;
    bool Settings::*box;
    std::vector<MapFeature> features;  // none: the radar's echoes
};

// Where the layer draws on the frame.
std::vector<bool> Footprint(const LayerBox& layer, const QDateTime& scan)
{
    const QSize size(RadarPictureWidth, RadarPictureHeight);
    std::vector<bool> drawn(static_cast<std::size_t>(size.width() * size.height()), false);
    const map_service::GeoBox box = FrameMapBox();
    for (const MapFeature feature : layer.features) {
        const QImage picture = map_service::DrawMapFeature(feature, box, size);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                drawn[static_cast<std::size_t>(y * size.width() + x)] =
                    drawn[static_cast<std::size_t>(y * size.width() + x)] ||
                    qAlpha(picture.pixel(x, y)) > 0;
            }
        }
    }
    if (layer.features.empty()) {
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QPointF place = map_service::PixelCentre(box, size, x, y);
                drawn[static_cast<std::size_t>(y * size.width() + x)] =
                    map_service::HasEcho(scan, place.x(), place.y());
            }
        }
    }
    return drawn;
}

// Whether the layer draws on the frame pixel or one beside it (a scaled screen pixel mixes
// neighbours).
bool DrawsNear(const std::vector<bool>& footprint, QPoint pixel)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint at = pixel + QPoint(dx, dy);
            if (QRect(0, 0, RadarPictureWidth, RadarPictureHeight).contains(at) &&
                footprint[static_cast<std::size_t>(at.y() * RadarPictureWidth + at.x())]) {
                return true;
            }
        }
    }
    return false;
}

// Smooth scaling rounds a screen pixel one level either way, depending on where a repaint of the
// picture was cut: only a larger change is a change.
constexpr int RoundingSlack = 1;

// With every box on, then each layer box off in turn: the screen pixels that change are those
// where that layer draws, and most of those do change (the rest lie under the layers above).
TEST_P(MapRadarScreenTest, EachLayerBoxTakesAwayItsOwnLayer)
{
    if (RanElsewhere()) {
        return;
    }
    const LayerBox layers[] = {
        {"Topo", &Settings::TopoBoxChecked, {MapFeature::ShadedRelief}},
        {"Radar", &Settings::RadarBoxChecked, {}},
        {"Counties", &Settings::CountiesBoxChecked, {MapFeature::Counties, MapFeature::States}},
        {"Rivers", &Settings::RiversBoxChecked, {MapFeature::Rivers, MapFeature::Lakes}},
        {"Highways",
         &Settings::HighwaysBoxChecked,
         {MapFeature::PrimaryRoads, MapFeature::SecondaryRoads}},
        {"Cities", &Settings::CitiesBoxChecked, {MapFeature::Places}},
    };
    MapRadarScreen program;
    const QImage every = program.Show(program.EveryLayer());
    const QSize screen = every.size();
    const QRect radar = ScaledPlace(RadarPictureDesignPlace, screen).toAlignedRect();
    for (const LayerBox& layer : layers) {
        Settings settings = program.EveryLayer();
        settings.*layer.box = false;
        const QImage without = program.Show(settings);
        const std::vector<bool> footprint = Footprint(layer, program.Scan());

        int changed = 0;
        int elsewhere = 0;
        for (int y = radar.top(); y <= radar.bottom(); ++y) {
            for (int x = radar.left(); x <= radar.right(); ++x) {
                if (!Near(every.pixel(x, y), without.pixel(x, y), RoundingSlack)) {
                    ++changed;
                    elsewhere +=
                        DrawsNear(footprint, RadarPixelOfScreenPixel({x, y}, screen)) ? 0 : 1;
                }
            }
        }
        int drawn = 0;
        int gone = 0;
        for (int y = 0; y < RadarPictureHeight; ++y) {
            for (int x = 0; x < RadarPictureWidth; ++x) {
                if (footprint[static_cast<std::size_t>(y * RadarPictureWidth + x)]) {
                    ++drawn;
                    const QPoint at = ScreenPixelOfRadarPixel(QPointF(x, y), screen);
                    gone += Near(every.pixel(at), without.pixel(at), RoundingSlack) ? 0 : 1;
                }
            }
        }
        EXPECT_GT(changed, 0) << layer.name;
        EXPECT_EQ(elsewhere, 0) << layer.name << ": pixels changed where the layer does not draw";
        EXPECT_GT(gone, drawn / 2) << layer.name << ": " << gone << " of " << drawn;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MapRadarScreenTest, testing::ValuesIn(Screens));

}  // namespace
}  // namespace nimbrel
