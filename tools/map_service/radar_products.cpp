/*
 * Paints radar products from the synthetic weather, one pixel at a time. Each pixel centre is
 * turned into a position, tested against the coverage, given a value by the product's field
 * function and coloured through the product's ramp. The ramps are built once, on first use, and
 * serve pictures and legends alike. A pixel stays transparent when any of these steps gives
 * nothing.
 */
#include "radar_products.h"

#include "colour_ramp.h"
#include "echo_field.h"
#include "radar_pictures.h"

namespace nimbrel::map_service {

namespace {

// The NWS reflectivity scale from 5 dBZ in steps of 5, its two strongest steps above the colours
// the classic pictures use.
ColourRamp ReflectivityRamp()
{
    ColourRamp ramp;
    // Each palette colour moves the scale up by 5, so from 5 dBZ twelve colours end at 60. The two
    // fixed steps at 65 and 70 follow on from there; a thirteenth palette colour would land on 65
    // as well.
    double dbz = EchoThresholdDbz;
    for (const QRgb colour : radar_data::ReflectivityColours()) {
        ramp.push_back({dbz, colour, QString::number(dbz)});
        dbz += 5;
    }
    ramp.push_back({65, 0xF800FD, QStringLiteral("65")});
    ramp.push_back({70, 0x9854C6, QStringLiteral("70")});
    return ramp;
}

// Knots: inbound in greens, outbound in reds.
const ColourRamp& VelocityRamp()
{
    // The label is separate from the value and may differ from it: the first step is set at -1000
    // but labelled -64, and the one at -1 is labelled 0.
    static const ColourRamp ramp{
        {-1000, 0x02FC02, QStringLiteral("-64")}, {-50, 0x01E401, QStringLiteral("-50")},
        {-36, 0x01C501, QStringLiteral("-36")},   {-26, 0x07AC04, QStringLiteral("-26")},
        {-20, 0x068F03, QStringLiteral("-20")},   {-10, 0x047202, QStringLiteral("-10")},
        {-1, 0x7C977B, QStringLiteral("0")},      {1, 0x987777, QStringLiteral("1")},
        {10, 0x890000, QStringLiteral("10")},     {20, 0xA20000, QStringLiteral("20")},
        {26, 0xB90000, QStringLiteral("26")},     {36, 0xD80000, QStringLiteral("36")},
        {50, 0xEF0000, QStringLiteral("50")},     {64, 0xFE0000, QStringLiteral("64")},
    };
    return ramp;
}

// Inches of rain; the storm total's steps are twice the hour's.
ColourRamp RainRamp(double scale)
{
    const std::array<std::pair<double, QRgb>, 10> steps{{{0.05, 0x82D9F4},
                                                         {0.1, 0x4F8EF5},
                                                         {0.25, 0x28D43E},
                                                         {0.5, 0x1A8F27},
                                                         {0.75, 0xF5F531},
                                                         {1, 0xF2B42B},
                                                         {1.5, 0xF26A2B},
                                                         {2, 0xD9241F},
                                                         {3, 0xA31D8C},
                                                         {4, 0xEBEBEB}}};
    ColourRamp ramp;
    for (const auto& [inches, colour] : steps) {
        // Value and label are scaled together, so the legend text matches the step. With a scale
        // of 2 the first step becomes 0.1 and the last one 8.
        ramp.push_back({inches * scale, colour, QString::number(inches * scale)});
    }
    return ramp;
}

const ColourRamp& HydrometeorRamp()
{
    // The enumerators themselves serve as values on the ramp. ValueAt casts a class to double in
    // the same way, and the two casts must stay alike for a class to find its colour.
    static const ColourRamp ramp{
        {static_cast<double>(Hydrometeor::Biological), 0x9C9C9C, QStringLiteral("BI")},
        {static_cast<double>(Hydrometeor::LightRain), 0x6EDC6E, QStringLiteral("RA")},
        {static_cast<double>(Hydrometeor::HeavyRain), 0x00A000, QStringLiteral("HR")},
        {static_cast<double>(Hydrometeor::Graupel), 0xF5F57A, QStringLiteral("GR")},
        {static_cast<double>(Hydrometeor::Hail), 0xFF0000, QStringLiteral("HA")},
    };
    return ramp;
}

const ColourRamp& RampOf(RadarProduct product)
{
    // Function statics keep the ramps alive for the whole run, so the returned references stay
    // valid.
    static const ColourRamp reflectivity = ReflectivityRamp();
    static const ColourRamp hourRain = RainRamp(1);
    static const ColourRamp stormRain = RainRamp(2);
    switch (product) {
    case RadarProduct::Velocity: return VelocityRamp();
    case RadarProduct::OneHourRain: return hourRain;
    case RadarProduct::StormTotalRain: return stormRain;
    case RadarProduct::Hydrometeors: return HydrometeorRamp();
    // Reflectivity leaves the switch for the return below. Having no default lets a compiler warn
    // when a new product is not handled here.
    case RadarProduct::Reflectivity: break;
    }
    return reflectivity;
}

// The value a product shows at a place; nothing where it shows nothing.
std::optional<double> ValueAt(RadarProduct product, const QDateTime& time, QPointF at)
{
    switch (product) {
    case RadarProduct::Velocity: return VelocityAt(time, at.x(), at.y());
    case RadarProduct::OneHourRain: return RainfallAt(time, at.x(), at.y(), 1);
    case RadarProduct::StormTotalRain: return RainfallAt(time, at.x(), at.y(), 6);
    case RadarProduct::Hydrometeors:
        // This branch gives a value at every place, so within the coverage only ColourOf can leave
        // a hydrometeor pixel transparent.
        return static_cast<double>(HydrometeorAt(time, at.x(), at.y()));
    case RadarProduct::Reflectivity: break;
    }
    return ReflectivityAt(time, at.x(), at.y());
}

}  // namespace

QImage DrawRadarProduct(RadarProduct product, const GeoBox& box, QSize size, const QDateTime& time,
                        const GeoBox& coverage)
{
    const ColourRamp& ramp = RampOf(product);
    QImage picture(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the loop skips those without a value, so the
    // picture has to be cleared first.
    picture.fill(Qt::transparent);
    for (int y = 0; y < size.height(); ++y) {
        // ARGB32 stores one QRgb a pixel, which is what allows a row to be written as an array of
        // them.
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const QPointF at = PixelCentre(box, size, x, y);
            if (!coverage.Contains(at.x(), at.y())) {
                continue;
            }
            if (const std::optional<double> value = ValueAt(product, time, at)) {
                if (const std::optional<QRgb> colour = ColourOf(ramp, *value)) {
                    // The ramp colours above are written without alpha, as in 0x02FC02; setting
                    // the top byte makes the pixel opaque.
                    line[x] = 0xFF000000 | *colour;
                }
            }
        }
    }
    return picture;
}

QImage RadarLegend(RadarProduct product) { return RampLegend(RampOf(product)); }

}  // namespace nimbrel::map_service
