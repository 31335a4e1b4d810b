#include "map_features.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace nimbrel::map_service {

namespace {

// County lines every half degree, state lines every four county lines.
constexpr double CountySpacing = 0.5;
constexpr double StateSpacing = 2.0;
constexpr double PrimaryRoadsEastWest = 1.5;   // meridians apart
constexpr double PrimaryRoadsNorthSouth = 1.25;
constexpr double SecondaryRoadSpacing = 0.9;   // along the diagonal
constexpr double PlaceSpacing = 0.75;
constexpr double RiverSpacing = 1.5;           // degrees of latitude between rivers
constexpr double LakeRadius = 0.12;
constexpr int PlaceRadiusPixels = 3;

// The part of the map one pixel covers.
struct PixelArea {
    double west, east, south, north;
    QPointF centre;
};

PixelArea AreaOf(const GeoBox& box, QSize size, int x, int y)
{
    const double width = box.Width() / size.width();
    const double height = box.Height() / size.height();
    const double west = box.west + x * width;
    const double north = box.north - y * height;
    return {west, west + width, north - height, north, PixelCentre(box, size, x, y)};
}

// Whether a level offset + k * spacing lies in [low, high).
bool CrossesLevel(double low, double high, double offset, double spacing)
{
    return std::floor((high - offset) / spacing) != std::floor((low - offset) / spacing);
}

// Lines of constant longitude or latitude.
bool OnGrid(const PixelArea& area, QPointF offset, double spacingX, double spacingY)
{
    return CrossesLevel(area.west, area.east, offset.x(), spacingX) ||
           CrossesLevel(area.south, area.north, offset.y(), spacingY);
}

// The river through latitude band `k`: a meander around offset + k * spacing.
double RiverLatitude(double longitude, double band)
{
    return KnownRiverMouth.y() + band * RiverSpacing +
           0.2 * std::sin((longitude - KnownRiverMouth.x()) * 2.1 + band);
}

bool OnRiver(const PixelArea& area)
{
    // Rivers run west of their mouths' meridian only (they end in the lakes there).
    if (area.west > KnownRiverMouth.x()) {
        return false;
    }
    const double band = std::round((area.centre.y() - KnownRiverMouth.y()) / RiverSpacing);
    for (double k = band - 1; k <= band + 1; ++k) {
        const double left = RiverLatitude(area.west, k);
        const double right = RiverLatitude(std::min(area.east, KnownRiverMouth.x()), k);
        if (std::max(left, right) >= area.south && std::min(left, right) < area.north) {
            return true;
        }
    }
    return false;
}

// Each river ends in a lake centred a lake's radius east of its mouth.
bool InLake(const PixelArea& area)
{
    const double band = std::round((area.centre.y() - KnownRiverMouth.y()) / RiverSpacing);
    const double dx = area.centre.x() - (KnownRiverMouth.x() + LakeRadius);
    const double dy = area.centre.y() - RiverLatitude(KnownRiverMouth.x(), band);
    return dx * dx + dy * dy <= LakeRadius * LakeRadius;
}

bool NearPlace(const PixelArea& area)
{
    const double width = area.east - area.west;
    const double height = area.north - area.south;
    const double column = std::round((area.centre.x() - KnownPlace.x()) / PlaceSpacing);
    const double row = std::round((area.centre.y() - KnownPlace.y()) / PlaceSpacing);
    const double dx = (area.centre.x() - (KnownPlace.x() + column * PlaceSpacing)) / width;
    const double dy = (area.centre.y() - (KnownPlace.y() + row * PlaceSpacing)) / height;
    return dx * dx + dy * dy <= PlaceRadiusPixels * PlaceRadiusPixels;
}

// Rolling hills with one mountain at the known summit, and the slope there.
double Height(double longitude, double latitude)
{
    const double dx = (longitude - KnownSummit.x()) / 0.3;
    const double dy = (latitude - KnownSummit.y()) / 0.3;
    return 300 * std::sin(longitude * 3.1) * std::cos(latitude * 2.7) +
           150 * std::sin(longitude * 7.3 + latitude * 5.9) + 1500 * std::exp(-(dx * dx + dy * dy));
}

// The slope is measured over a fixed distance, so the shading is the same at every scale.
QRgb Relief(QPointF at)
{
    constexpr double step = 0.005;
    const double east = (Height(at.x() + step, at.y()) - Height(at.x() - step, at.y())) / (2 * step);
    const double north = (Height(at.x(), at.y() + step) - Height(at.x(), at.y() - step)) / (2 * step);
    // Lit from the north-west: light falls on slopes that face it.
    const double facing = (east - north) / std::sqrt(2.0) / 3000;
    const int grey = std::clamp(static_cast<int>(200 + 55 * std::tanh(facing)), 0, 255);
    return qRgb(grey, grey, std::max(0, grey - 12));
}

std::function<bool(const PixelArea&)> TestOf(MapFeature feature)
{
    switch (feature) {
    case MapFeature::States:
        return [](const PixelArea& area) {
            return OnGrid(area, KnownCountyCorner, StateSpacing, StateSpacing);
        };
    case MapFeature::Counties:
        return [](const PixelArea& area) {
            return OnGrid(area, KnownCountyCorner, CountySpacing, CountySpacing);
        };
    case MapFeature::PrimaryRoads:
        return [](const PixelArea& area) {
            return OnGrid(area, KnownRoadCrossing, PrimaryRoadsEastWest, PrimaryRoadsNorthSouth);
        };
    case MapFeature::SecondaryRoads:
        return [](const PixelArea& area) {
            // Diagonals, south-west to north-east: lines of constant latitude minus longitude.
            return CrossesLevel(area.south - area.east, area.north - area.west,
                                KnownRoadCrossing.y() - KnownRoadCrossing.x() + 0.45,
                                SecondaryRoadSpacing);
        };
    case MapFeature::Places: return NearPlace;
    case MapFeature::Rivers: return OnRiver;
    case MapFeature::Lakes: return InLake;
    case MapFeature::ShadedRelief: break;
    }
    return {};
}

}  // namespace

QRgb MapFeatureColour(MapFeature feature)
{
    switch (feature) {
    case MapFeature::States: return 0xFF202020;
    case MapFeature::Counties: return 0xFF8C8C8C;
    case MapFeature::PrimaryRoads: return 0xFFE03C28;
    case MapFeature::SecondaryRoads: return 0xFFF0A050;
    case MapFeature::Places: return 0xFFFFFFFF;
    case MapFeature::Rivers: return 0xFF3C78D8;
    case MapFeature::Lakes: return 0xFF9CC3F0;
    case MapFeature::ShadedRelief: break;
    }
    return 0;
}

QImage DrawMapFeature(MapFeature feature, const GeoBox& box, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const auto test = TestOf(feature);
    const QRgb colour = MapFeatureColour(feature);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const PixelArea area = AreaOf(box, size, x, y);
            if (!test) {
                line[x] = 0xFF000000 | Relief(area.centre);
            } else if (test(area)) {
                line[x] = colour;
            }
        }
    }
    return picture;
}

}  // namespace nimbrel::map_service
