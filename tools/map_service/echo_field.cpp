#include "echo_field.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace nimbrel::map_service {

namespace {

// Storms lie on a lattice of this spacing (degrees), about one in two of its cells holding one.
constexpr double Spacing = 1.1;
constexpr unsigned PresentPercent = 55;
// The drift of the whole field, degrees an hour (some 25 km/h toward the east-north-east).
constexpr double DriftEast = 0.25;
constexpr double DriftNorth = 0.08;
// How long a storm takes to grow and fade once.
constexpr double LifeHours = 2.5;
const QDateTime Epoch(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);

double HoursOf(const QDateTime& utc) { return static_cast<double>(Epoch.msecsTo(utc)) / 3.6e6; }

std::uint64_t Mix(std::uint64_t value)
{
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// A number in [0, 1) drawn for a lattice cell.
double Draw(std::uint64_t seed, int which)
{
    return static_cast<double>(Mix(seed + static_cast<std::uint64_t>(which) * 0x632BE59BD9B4E019ULL) >> 11) /
           9007199254740992.0;
}

// One storm's contribution at a place: its reflectivity and where the place lies across it
// (-1 at its western edge, 1 at its eastern).
struct Contribution {
    double dbz = 0;
    double across = 0;
};

Contribution Strongest(double hours, double longitude, double latitude)
{
    // In the frame that drifts with the storms the lattice stands still.
    const double u = longitude - DriftEast * hours;
    const double v = latitude - DriftNorth * hours;
    const auto column = static_cast<std::int64_t>(std::floor(u / Spacing));
    const auto row = static_cast<std::int64_t>(std::floor(v / Spacing));
    Contribution best;
    for (std::int64_t i = column - 1; i <= column + 1; ++i) {
        for (std::int64_t j = row - 1; j <= row + 1; ++j) {
            const std::uint64_t seed = Mix(static_cast<std::uint64_t>(i) * 0x100000001B3ULL ^
                                           static_cast<std::uint64_t>(j));
            if (seed % 100 >= PresentPercent) {
                continue;
            }
            const double centreU = (static_cast<double>(i) + 0.15 + 0.7 * Draw(seed, 1)) * Spacing;
            const double centreV = (static_cast<double>(j) + 0.15 + 0.7 * Draw(seed, 2)) * Spacing;
            const double radius = 0.25 + 0.35 * Draw(seed, 3);
            const double dx = (u - centreU) / (radius * 1.4);
            const double dy = (v - centreV) / radius;
            const double reach = dx * dx + dy * dy;
            if (reach >= 1) {
                continue;
            }
            const double phase = 2 * std::numbers::pi * (hours / LifeHours + Draw(seed, 4));
            const double peak = (35 + 30 * Draw(seed, 5)) * (0.6 + 0.4 * std::sin(phase));
            const double dbz = peak * (1 - reach);
            if (dbz > best.dbz) {
                best = {dbz, dx};
            }
        }
    }
    return best;
}

}  // namespace

double ReflectivityAt(const QDateTime& utc, double longitude, double latitude)
{
    const double dbz = Strongest(HoursOf(utc), longitude, latitude).dbz;
    return dbz >= EchoThresholdDbz ? dbz : 0;
}

bool HasEcho(const QDateTime& utc, double longitude, double latitude)
{
    return ReflectivityAt(utc, longitude, latitude) > 0;
}

std::optional<double> VelocityAt(const QDateTime& utc, double longitude, double latitude)
{
    const Contribution storm = Strongest(HoursOf(utc), longitude, latitude);
    if (storm.dbz < EchoThresholdDbz) {
        return std::nullopt;
    }
    return std::clamp(storm.across * 70, -64.0, 64.0);
}

double RainfallAt(const QDateTime& utc, double longitude, double latitude, double hours)
{
    // One sample every quarter of an hour, at most eight over the period (a storm total is
    // coarser): enough for smooth tracks, and a map of them is drawn in a fraction of a second.
    const int samples = std::clamp(static_cast<int>(std::lround(hours * 4)), 1, 8);
    const double step = hours / samples;
    const double end = HoursOf(utc);
    double millimetres = 0;
    for (int i = 0; i < samples; ++i) {
        const double dbz = Strongest(end - i * step, longitude, latitude).dbz;
        if (dbz >= EchoThresholdDbz) {
            millimetres += std::pow(std::pow(10.0, dbz / 10) / 200, 1 / 1.6) * step;
        }
    }
    return millimetres / 25.4;
}

Hydrometeor HydrometeorAt(const QDateTime& utc, double longitude, double latitude)
{
    const double dbz = ReflectivityAt(utc, longitude, latitude);
    if (dbz <= 0) {
        return Hydrometeor::None;
    }
    if (dbz < 15) {
        return Hydrometeor::Biological;
    }
    if (dbz < 40) {
        return Hydrometeor::LightRain;
    }
    if (dbz < 50) {
        return Hydrometeor::HeavyRain;
    }
    return dbz < 57 ? Hydrometeor::Graupel : Hydrometeor::Hail;
}

}  // namespace nimbrel::map_service
