#pragma once

#include <QString>
#include <array>

namespace nimbrel {

// One radar site: its three-letter code in lower case, the name the lists and the age line show
// (a space, the state, " - " and the place), and its four-letter ICAO identifier, which names the
// site's stills on today's NWS radar server ("KOKX"; "PAHG", "TJUA" outside the contiguous states).
struct RadarSite {
    const char* code;
    const char* displayName;
    const char* icao;
};

// One radar product: the name the settings offer and the code of the servers' directories.
struct RadarProduct {
    const char* name;
    const char* code;
};

inline constexpr int RadarSiteCount = 155;
inline constexpr int RadarProductCount = 7;
inline constexpr int DefaultRadarSiteIndex = 106;

// Indexed by "RadarLocationBoxIndex".
extern const std::array<RadarSite, RadarSiteCount> RadarSites;
// Indexed by "RadarReflectivityBoxIndex"; rows 0 and 1 are the long- and short-range reflectivity.
extern const std::array<RadarProduct, RadarProductCount> RadarProducts;

// The product code of a row; empty when the index names no row.
QString RadarProductCode(int index);

// The row an index names; an index outside the table takes the default row.
int RadarSiteRow(int index);

// The ICAO identifier of a row; an index outside the table takes the default row.
QString RadarSiteIcao(int index);

// The site code of a row in upper case, as the servers' paths hold it.
QString RadarSiteCode(int index);

// The row of a three-letter site code in either case; -1 when no site has it.
int FindRadarSite(const QString& code);

}  // namespace nimbrel
