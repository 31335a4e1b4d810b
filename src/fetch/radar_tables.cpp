/*
 * Holds the fixed lists of radar sites and radar products, and turns a row number into its code or
 * a site code back into its row. A row's position in its array is its index, so the order of the
 * rows matters to whoever keeps such an index. Bad input is met in two ways: a product index
 * outside its table gives an empty string, while a site index outside its table falls back to
 * DefaultRadarSiteIndex. RadarSiteCode gets that fallback from RadarSiteRow; FindRadarSite goes
 * the other way and answers -1 when nothing matches.
 */
#include "fetch/radar_tables.h"

namespace nimbrel {

// Rows run by the two-letter region at the start of the label, then by place, so row 0 is "ahg"
// and row 7 is "bmx". A row put in the middle shifts those after it, and a row number kept as a
// plain integer then names another site. RadarSiteCount must change with the rows: too many rows
// do not compile, while too few leave value-initialised rows at the end, which FindRadarSite would
// still read.
const std::array<RadarSite, RadarSiteCount> RadarSites{{
    {"ahg", " AK - Anchorage"},
    {"abc", " AK - Bethel"},
    {"apd", " AK - Fairbanks"},
    {"acg", " AK - Juneau"},
    {"akc", " AK - King Salmon"},
    {"aih", " AK - Middleton Islands"},
    {"aec", " AK - Nome"},
    {"bmx", " AL - Birmingham"},
    {"mxx", " AL - Carrville (Maxwell AFB)"},
    {"eox", " AL - Fort Rucker"},
    {"htx", " AL - Huntsville"},
    {"mob", " AL - Mobile"},
    {"srx", " AR - Fort Smith"},
    {"lzk", " AR - Little Rock"},
    {"fsx", " AZ - Flagstaff"},
    {"iwa", " AZ - Phoenix (Williams AFB)"},
    {"emx", " AZ - Tucson"},
    {"yux", " AZ - Yuma"},
    {"eyx", " CA - California City (Edwards AFB)"},
    {"bhx", " CA - Eureka"},
    {"hnx", " CA - Fresno"},
    {"vtx", " CA - Los Angeles"},
    {"bbx", " CA - Sacramento (Beale AFB)"},
    {"dax", " CA - Sacremento (McClellan AFB)"},
    {"nkx", " CA - San Diego"},
    {"mux", " CA - San Francisco"},
    {"sox", " CA - Santa Ana (March AFB)"},
    {"vbx", " CA - Santa Barbera (Vandenberg)"},
    {"ftg", " CO - Denver"},
    {"gjx", " CO - Grand Junction"},
    {"pux", " CO - Pueblo"},
    {"lwx", " DC - Washington"},
    {"dox", " DE - Dover AFB"},
    {"jax", " FL - Jacksonville"},
    {"byx", " FL - Key West"},
    {"mlb", " FL - Melbourne"},
    {"amx", " FL - Miami"},
    {"evx", " FL - Red Bay (Eglin AFB)"},
    {"tlh", " FL - Tallahassee"},
    {"tbw", " FL - Tampa Bay"},
    {"ffc", " GA - Atlanta"},
    {"vax", " GA - Moody AFB"},
    {"jgx", " GA - Robins AFB"},
    {"gua", " GU - Guam"},
    {"hkm", " HI - Kohala"},
    {"hmo", " HI - Molokai"},
    {"hwa", " HI - South Hawaii"},
    {"hki", " HI - South Kauai"},
    {"dvn", " IA - Davenport"},
    {"dmx", " IA - Des Moines"},
    {"cbx", " ID - Boise"},
    {"sfx", " ID - Pocatello"},
    {"lot", " IL - Chicago"},
    {"ilx", " IL - Springfield"},
    {"vwx", " IN - Evansville"},
    {"ind", " IN - Indianapolis"},
    {"iwx", " IN - Webster"},
    {"ddc", " KS - Dodge City"},
    {"gld", " KS - Goodland"},
    {"twx", " KS - Topeka"},
    {"ict", " KS - Wichita"},
    {"hpx", " KY - Fort Campbell"},
    {"jkl", " KY - Jackson"},
    {"lvx", " KY - Louisville (Fort Knox)"},
    {"pah", " KY - Paducah"},
    {"poe", " LA - Fort Polk"},
    {"lch", " LA - Lake Charles"},
    {"lix", " LA - New Orleans"},
    {"shv", " LA - Shreveport"},
    {"box", " MA - Boston"},
    {"cbw", " ME - Caribou (Loring AFB)"},
    {"gyx", " ME - Portland"},
    {"dtx", " MI - Detroit"},
    {"apx", " MI - Gaylord"},
    {"grr", " MI - Grand Rapids"},
    {"mqt", " MI - Marquette"},
    {"dlh", " MN - Duluth"},
    {"mpx", " MN - Minneapolis-Saint Paul"},
    {"eax", " MO - Kansas City"},
    {"sgf", " MO - Springfield"},
    {"lsx", " MO - St Louis"},
    {"gwx", " MS - Columbus AFB"},
    {"dgx", " MS - Jackson"},
    {"blx", " MT - Billings"},
    {"ggw", " MT - Glasgow"},
    {"tfx", " MT - Great Falls"},
    {"msx", " MT - Missoula"},
    {"mhx", " NC - Newport"},
    {"rax", " NC - Raleigh-Durham"},
    {"ltx", " NC - Wilmington"},
    {"bis", " ND - Bismarck"},
    {"mvx", " ND - Fargo"},
    {"mbx", " ND - Minot AFB"},
    {"uex", " NE - Grand Island"},
    {"lnx", " NE - North Platte"},
    {"oax", " NE - Omaha"},
    {"hdx", " NM - Alamogordo (Holloman AFB)"},
    {"abx", " NM - Albuquerque"},
    {"fdx", " NM - Clovis (Cannon AFB)"},
    {"lrx", " NV - Elko"},
    {"esx", " NV - Las Vegas"},
    {"rgx", " NV - Reno"},
    {"enx", " NY - Albany"},
    {"bgm", " NY - Binghamton"},
    {"buf", " NY - Buffalo"},
    {"tyx", " NY - Montague (Ft Drum AFB)"},
    {"okx", " NY - New York City"},
    {"iln", " OH - Cincinnati"},
    {"cle", " OH - Cleveland"},
    {"vnx", " OK - Enid (Vance AFB)"},
    {"fdr", " OK - Frederick"},
    {"tlx", " OK - Oklahoma City"},
    {"inx", " OK - Tulsa"},
    {"max", " OR - Medford"},
    {"pdt", " OR - Pendleton"},
    {"rtx", " OR - Portland"},
    {"dix", " PA - Philadelphia"},
    {"pbz", " PA - Pittsburgh"},
    {"ccx", " PA - State College"},
    {"jua", " PR - San Juan"},
    {"clx", " SC - Charleston"},
    {"cae", " SC - Columbia"},
    {"gsp", " SC - Greenville"},
    {"abr", " SD - Aberdeen"},
    {"udx", " SD - Rapid City"},
    {"fsd", " SD - Sioux Falls"},
    {"mrx", " TN - Knoxville"},
    {"nqa", " TN - Memphis"},
    {"ohx", " TN - Nashville"},
    {"dyx", " TX - Abilene (Moran/Dyess AFB)"},
    {"ama", " TX - Amarillo"},
    {"ewx", " TX - Austin-San Antonio"},
    {"dfx", " TX - Bracketville (Laughlin AFB)"},
    {"bro", " TX - Brownsville"},
    {"grk", " TX - Central Texas (Ft Hood)"},
    {"crp", " TX - Corpus Christi"},
    {"fws", " TX - Dallas-Ft Worth"},
    {"epz", " TX - El Paso"},
    {"hgx", " TX - Houston"},
    {"lbb", " TX - Lubbock"},
    {"maf", " TX - Midland/Odessa"},
    {"sjt", " TX - San Angelo"},
    {"icx", " UT - Cedar City"},
    {"mtx", " UT - Salt Lake City"},
    {"akq", " VA - Norfolk-Richmond"},
    {"fcx", " VA - Roanoke"},
    {"cxx", " VT - Burlington"},
    {"atx", " WA - Seattle-Tacoma"},
    {"otx", " WA - Spokane"},
    {"grb", " WI - Green Bay"},
    {"arx", " WI - LaCrosse"},
    {"mkx", " WI - Milwaukee"},
    {"rlx", " WV - Charleston"},
    {"cys", " WY - Cheyenne"},
    {"riw", " WY - Riverton"},
}};

// The position is the index here too: 0 is "N0Z", 2 is "NCR" and 6 is "N0V". RadarProductCode
// hands a code out as written here, while a site code is raised to upper case on its way out.
const std::array<RadarProduct, RadarProductCount> RadarProducts{{
    {"Reflectivity - Long Range", "N0Z"},
    {"Reflectivity - Short Range", "N0R"},
    {"Composite", "NCR"},
    {"Rainfall Inches - 1 Hour Total", "N1P"},
    {"Rainfall Inches - Storm Total", "NTP"},
    {"Storm Relative Motion", "N0S"},
    {"Base Velocity", "N0V"},
}};

QString RadarProductCode(int index)
{
    // There is no default product to fall back on, so the caller tells a bad index by the empty
    // string. RadarProductCount itself is already out of range.
    if (index < 0 || index >= RadarProductCount) {
        return {};
    }
    return QString::fromLatin1(RadarProducts[static_cast<std::size_t>(index)].code);
}

// Gives a row inside the table for any integer, as long as DefaultRadarSiteIndex is one: 7 stays
// 7, and -1, the "not found" of FindRadarSite, becomes the default row.
int RadarSiteRow(int index)
{
    return index >= 0 && index < RadarSiteCount ? index : DefaultRadarSiteIndex;
}

QString RadarSiteCode(int index)
{
    // The range check has to come before the cast: a negative index cast to std::size_t becomes a
    // huge subscript, and operator[] does not check it.
    const RadarSite& site = RadarSites[static_cast<std::size_t>(RadarSiteRow(index))];
    return QString::fromLatin1(site.code).toUpper();
}

// Scans from row 0 and returns the first row whose code equals the whole text: "bmx" and "BMX"
// both give 7. Spaces are not trimmed, so " bmx" gives -1.
int FindRadarSite(const QString& code)
{
    for (int row = 0; row < RadarSiteCount; ++row) {
        if (code.compare(QLatin1String(RadarSites[static_cast<std::size_t>(row)].code),
                         Qt::CaseInsensitive) == 0) {
            return row;
        }
    }
    return -1;
}

}  // namespace nimbrel
