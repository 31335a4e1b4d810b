/*
 * Holds the fixed tables of radar sites and radar products, and turns a stored row index or a site
 * code into the strings that radar URLs are built from. The two tables treat a bad index
 * differently: a site index outside its table falls back to the default row, so the lookup still
 * yields a site, while a product index outside its table yields an empty string. RadarSiteRow
 * alone decides the site fallback, and the ICAO and code lookups both go through it. FindRadarSite
 * works the other way, from code to row. The tables are constant, so no order of calls matters.
 */
#include "sites/radar_tables.h"

namespace nimbrel {

// The row number is the site's identity: settings keep an index, and DefaultRadarSiteIndex, 106,
// lands on "okx", New York City. Inserting, removing or moving a row shifts the rows after it, so
// a stored choice would name another site and the default would have to be recounted.
// RadarSiteCount must match the rows: too many rows do not compile, too few leave null pointers at
// the end. The ICAO column is written out because its first letter does not follow from the code:
// "K" for "okx", "P" for "ahg", "T" for "jua".
const std::array<RadarSite, RadarSiteCount> RadarSites{{
    {"ahg", " AK - Anchorage", "PAHG"},
    {"abc", " AK - Bethel", "PABC"},
    {"apd", " AK - Fairbanks", "PAPD"},
    {"acg", " AK - Juneau", "PACG"},
    {"akc", " AK - King Salmon", "PAKC"},
    {"aih", " AK - Middleton Islands", "PAIH"},
    {"aec", " AK - Nome", "PAEC"},
    {"bmx", " AL - Birmingham", "KBMX"},
    {"mxx", " AL - Carrville (Maxwell AFB)", "KMXX"},
    {"eox", " AL - Fort Rucker", "KEOX"},
    {"htx", " AL - Huntsville", "KHTX"},
    {"mob", " AL - Mobile", "KMOB"},
    {"srx", " AR - Fort Smith", "KSRX"},
    {"lzk", " AR - Little Rock", "KLZK"},
    {"fsx", " AZ - Flagstaff", "KFSX"},
    {"iwa", " AZ - Phoenix (Williams AFB)", "KIWA"},
    {"emx", " AZ - Tucson", "KEMX"},
    {"yux", " AZ - Yuma", "KYUX"},
    {"eyx", " CA - California City (Edwards AFB)", "KEYX"},
    {"bhx", " CA - Eureka", "KBHX"},
    {"hnx", " CA - Fresno", "KHNX"},
    {"vtx", " CA - Los Angeles", "KVTX"},
    {"bbx", " CA - Sacramento (Beale AFB)", "KBBX"},
    {"dax", " CA - Sacremento (McClellan AFB)", "KDAX"},
    {"nkx", " CA - San Diego", "KNKX"},
    {"mux", " CA - San Francisco", "KMUX"},
    {"sox", " CA - Santa Ana (March AFB)", "KSOX"},
    {"vbx", " CA - Santa Barbera (Vandenberg)", "KVBX"},
    {"ftg", " CO - Denver", "KFTG"},
    {"gjx", " CO - Grand Junction", "KGJX"},
    {"pux", " CO - Pueblo", "KPUX"},
    {"lwx", " DC - Washington", "KLWX"},
    {"dox", " DE - Dover AFB", "KDOX"},
    {"jax", " FL - Jacksonville", "KJAX"},
    {"byx", " FL - Key West", "KBYX"},
    {"mlb", " FL - Melbourne", "KMLB"},
    {"amx", " FL - Miami", "KAMX"},
    {"evx", " FL - Red Bay (Eglin AFB)", "KEVX"},
    {"tlh", " FL - Tallahassee", "KTLH"},
    {"tbw", " FL - Tampa Bay", "KTBW"},
    {"ffc", " GA - Atlanta", "KFFC"},
    {"vax", " GA - Moody AFB", "KVAX"},
    {"jgx", " GA - Robins AFB", "KJGX"},
    {"gua", " GU - Guam", "PGUA"},
    {"hkm", " HI - Kohala", "PHKM"},
    {"hmo", " HI - Molokai", "PHMO"},
    {"hwa", " HI - South Hawaii", "PHWA"},
    {"hki", " HI - South Kauai", "PHKI"},
    {"dvn", " IA - Davenport", "KDVN"},
    {"dmx", " IA - Des Moines", "KDMX"},
    {"cbx", " ID - Boise", "KCBX"},
    {"sfx", " ID - Pocatello", "KSFX"},
    {"lot", " IL - Chicago", "KLOT"},
    {"ilx", " IL - Springfield", "KILX"},
    {"vwx", " IN - Evansville", "KVWX"},
    {"ind", " IN - Indianapolis", "KIND"},
    {"iwx", " IN - Webster", "KIWX"},
    {"ddc", " KS - Dodge City", "KDDC"},
    {"gld", " KS - Goodland", "KGLD"},
    {"twx", " KS - Topeka", "KTWX"},
    {"ict", " KS - Wichita", "KICT"},
    {"hpx", " KY - Fort Campbell", "KHPX"},
    {"jkl", " KY - Jackson", "KJKL"},
    {"lvx", " KY - Louisville (Fort Knox)", "KLVX"},
    {"pah", " KY - Paducah", "KPAH"},
    {"poe", " LA - Fort Polk", "KPOE"},
    {"lch", " LA - Lake Charles", "KLCH"},
    {"lix", " LA - New Orleans", "KLIX"},
    {"shv", " LA - Shreveport", "KSHV"},
    {"box", " MA - Boston", "KBOX"},
    {"cbw", " ME - Caribou (Loring AFB)", "KCBW"},
    {"gyx", " ME - Portland", "KGYX"},
    {"dtx", " MI - Detroit", "KDTX"},
    {"apx", " MI - Gaylord", "KAPX"},
    {"grr", " MI - Grand Rapids", "KGRR"},
    {"mqt", " MI - Marquette", "KMQT"},
    {"dlh", " MN - Duluth", "KDLH"},
    {"mpx", " MN - Minneapolis-Saint Paul", "KMPX"},
    {"eax", " MO - Kansas City", "KEAX"},
    {"sgf", " MO - Springfield", "KSGF"},
    {"lsx", " MO - St Louis", "KLSX"},
    {"gwx", " MS - Columbus AFB", "KGWX"},
    {"dgx", " MS - Jackson", "KDGX"},
    {"blx", " MT - Billings", "KBLX"},
    {"ggw", " MT - Glasgow", "KGGW"},
    {"tfx", " MT - Great Falls", "KTFX"},
    {"msx", " MT - Missoula", "KMSX"},
    {"mhx", " NC - Newport", "KMHX"},
    {"rax", " NC - Raleigh-Durham", "KRAX"},
    {"ltx", " NC - Wilmington", "KLTX"},
    {"bis", " ND - Bismarck", "KBIS"},
    {"mvx", " ND - Fargo", "KMVX"},
    {"mbx", " ND - Minot AFB", "KMBX"},
    {"uex", " NE - Grand Island", "KUEX"},
    {"lnx", " NE - North Platte", "KLNX"},
    {"oax", " NE - Omaha", "KOAX"},
    {"hdx", " NM - Alamogordo (Holloman AFB)", "KHDX"},
    {"abx", " NM - Albuquerque", "KABX"},
    {"fdx", " NM - Clovis (Cannon AFB)", "KFDX"},
    {"lrx", " NV - Elko", "KLRX"},
    {"esx", " NV - Las Vegas", "KESX"},
    {"rgx", " NV - Reno", "KRGX"},
    {"enx", " NY - Albany", "KENX"},
    {"bgm", " NY - Binghamton", "KBGM"},
    {"buf", " NY - Buffalo", "KBUF"},
    {"tyx", " NY - Montague (Ft Drum AFB)", "KTYX"},
    {"okx", " NY - New York City", "KOKX"},
    {"iln", " OH - Cincinnati", "KILN"},
    {"cle", " OH - Cleveland", "KCLE"},
    {"vnx", " OK - Enid (Vance AFB)", "KVNX"},
    {"fdr", " OK - Frederick", "KFDR"},
    {"tlx", " OK - Oklahoma City", "KTLX"},
    {"inx", " OK - Tulsa", "KINX"},
    {"max", " OR - Medford", "KMAX"},
    {"pdt", " OR - Pendleton", "KPDT"},
    {"rtx", " OR - Portland", "KRTX"},
    {"dix", " PA - Philadelphia", "KDIX"},
    {"pbz", " PA - Pittsburgh", "KPBZ"},
    {"ccx", " PA - State College", "KCCX"},
    {"jua", " PR - San Juan", "TJUA"},
    {"clx", " SC - Charleston", "KCLX"},
    {"cae", " SC - Columbia", "KCAE"},
    {"gsp", " SC - Greenville", "KGSP"},
    {"abr", " SD - Aberdeen", "KABR"},
    {"udx", " SD - Rapid City", "KUDX"},
    {"fsd", " SD - Sioux Falls", "KFSD"},
    {"mrx", " TN - Knoxville", "KMRX"},
    {"nqa", " TN - Memphis", "KNQA"},
    {"ohx", " TN - Nashville", "KOHX"},
    {"dyx", " TX - Abilene (Moran/Dyess AFB)", "KDYX"},
    {"ama", " TX - Amarillo", "KAMA"},
    {"ewx", " TX - Austin-San Antonio", "KEWX"},
    {"dfx", " TX - Bracketville (Laughlin AFB)", "KDFX"},
    {"bro", " TX - Brownsville", "KBRO"},
    {"grk", " TX - Central Texas (Ft Hood)", "KGRK"},
    {"crp", " TX - Corpus Christi", "KCRP"},
    {"fws", " TX - Dallas-Ft Worth", "KFWS"},
    {"epz", " TX - El Paso", "KEPZ"},
    {"hgx", " TX - Houston", "KHGX"},
    {"lbb", " TX - Lubbock", "KLBB"},
    {"maf", " TX - Midland/Odessa", "KMAF"},
    {"sjt", " TX - San Angelo", "KSJT"},
    {"icx", " UT - Cedar City", "KICX"},
    {"mtx", " UT - Salt Lake City", "KMTX"},
    {"akq", " VA - Norfolk-Richmond", "KAKQ"},
    {"fcx", " VA - Roanoke", "KFCX"},
    {"cxx", " VT - Burlington", "KCXX"},
    {"atx", " WA - Seattle-Tacoma", "KATX"},
    {"otx", " WA - Spokane", "KOTX"},
    {"grb", " WI - Green Bay", "KGRB"},
    {"arx", " WI - LaCrosse", "KARX"},
    {"mkx", " WI - Milwaukee", "KMKX"},
    {"rlx", " WV - Charleston", "KRLX"},
    {"cys", " WY - Cheyenne", "KCYS"},
    {"riw", " WY - Riverton", "KRIW"},
}};

// A stored index addresses these rows as well, so a new product belongs at the end, together with
// a higher RadarProductCount. The codes are already in upper case and are handed out unchanged,
// unlike the site codes.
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
    // Valid indexes run from 0 to 6: 2 gives "NCR", while -1 and 7 are turned away. The test has
    // to come before the cast below, which would make a huge unsigned number of a negative index.
    if (index < 0 || index >= RadarProductCount) {
        // No product stands in for a bad index, as the default site does for a bad site index, so
        // a caller has to expect an empty code.
        return {};
    }
    return QString::fromLatin1(RadarProducts[static_cast<std::size_t>(index)].code);
}

// Checks both ends of the range, so the lookups below can cast its result to std::size_t and index
// the table directly.
int RadarSiteRow(int index)
{
    // 0 to 154 come back unchanged; -1 and 155 both become 106. This relies on
    // DefaultRadarSiteIndex being a row of the table itself.
    return index >= 0 && index < RadarSiteCount ? index : DefaultRadarSiteIndex;
}

QString RadarSiteIcao(int index)
{
    // RadarSiteRow settles the row first, so index 0 gives "PAHG" and index 500 gives "KOKX".
    return QString::fromLatin1(RadarSites[static_cast<std::size_t>(RadarSiteRow(index))].icao);
}

QString RadarSiteCode(int index)
{
    const RadarSite& site = RadarSites[static_cast<std::size_t>(RadarSiteRow(index))];
    // The table keeps codes in lower case, so the code is raised here: index 106 gives "OKX".
    return QString::fromLatin1(site.code).toUpper();
}

// Scans the rows from the top, and the first match wins. There is no fallback to the default site
// here, so a caller must test for -1 before using the result as a row: passed on to RadarSiteRow,
// -1 would quietly become row 106.
int FindRadarSite(const QString& code)
{
    for (int row = 0; row < RadarSiteCount; ++row) {
        // The whole code is compared, so "okx" and "OKX" both give 106, while the ICAO form "KOKX"
        // and an empty string match nothing.
        if (code.compare(QLatin1String(RadarSites[static_cast<std::size_t>(row)].code),
                         Qt::CaseInsensitive) == 0) {
            return row;
        }
    }
    return -1;
}

}  // namespace nimbrel
