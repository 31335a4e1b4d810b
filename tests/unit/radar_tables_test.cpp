/*
 * Checks the fixed tables of radar sites and radar products, both by reading their rows directly
 * and through the lookup functions that take an index. The two kinds of lookup treat an index
 * outside the table differently: site lookups fall back to row 106, while the product lookup gives
 * an empty string. One test compares the site table with the CSV list in the source tree, so that
 * file has to be present where the tests run.
 */
#include "sites/radar_tables.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

namespace nimbrel {
namespace {

struct SiteCase {
    int index;
    const char* code;
    const char* displayName;
};

class RadarSiteRowTest : public testing::TestWithParam<SiteCase> {};

// Names are compared character by character, leading space included. The table holds codes in
// lower case and RadarSiteCode returns them in upper case, so row 0 holds "ahg" and yields "AHG".
TEST_P(RadarSiteRowTest, HoldsCodeAndNameAsListed)
{
    const RadarSite& site = RadarSites[static_cast<std::size_t>(GetParam().index)];
    EXPECT_STREQ(site.code, GetParam().code);
    EXPECT_STREQ(site.displayName, GetParam().displayName);
    EXPECT_EQ(RadarSiteCode(GetParam().index), QString::fromLatin1(GetParam().code).toUpper());
}

INSTANTIATE_TEST_SUITE_P(Rows, RadarSiteRowTest,
                         testing::Values(SiteCase{0, "ahg", " AK - Anchorage"},
                                         SiteCase{23, "dax", " CA - Sacremento (McClellan AFB)"},
                                         SiteCase{27, "vbx", " CA - Santa Barbera (Vandenberg)"},
                                         SiteCase{43, "gua", " GU - Guam"},
                                         SiteCase{106, "okx", " NY - New York City"},
                                         SiteCase{119, "jua", " PR - San Juan"},
                                         SiteCase{140, "maf", " TX - Midland/Odessa"},
                                         SiteCase{154, "riw", " WY - Riverton"}));

TEST(RadarSitesTest, EveryRowHasItsOwnCodeAndAStateName)
{
    QSet<QString> codes;
    for (const RadarSite& site : RadarSites) {
        const QString code = QString::fromLatin1(site.code);
        const QString name = QString::fromLatin1(site.displayName);
        EXPECT_EQ(code.size(), 3);
        EXPECT_EQ(code, code.toLower());
        // In " AK - Anchorage" the space is at 0, the state letters are at 1 and 2, and the
        // separator starts at 3, which is the part mid(3, 3) cuts out.
        EXPECT_TRUE(name.size() <= 50 && name.mid(3, 3) == QStringLiteral(" - "))
            << site.displayName;
        EXPECT_EQ(name[0], u' ');
        codes.insert(code);
    }
    // The set drops duplicates, so two rows sharing a code would leave it smaller than the table.
    EXPECT_EQ(codes.size(), RadarSiteCount);
}

// The identifiers come from the same list of sites as the georeference table.
TEST(RadarSitesTest, IcaoIdentifiersFollowTheListOfSites)
{
    QFile list(QStringLiteral(NIMBREL_SOURCE_DIR "/tools/radar_site_geo/nexrad_sites.csv"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    list.readLine();  // index,site,icao,latitude,longitude
    int row = 0;
    for (; !list.atEnd(); ++row) {
        // readLine keeps the line break, but it ends up in the last column and does not disturb
        // columns 1 and 2.
        const QStringList columns = QString::fromLatin1(list.readLine()).split(u',');
        // Stops a list longer than the table before the array is indexed past its end; the count
        // after the loop catches a shorter one.
        ASSERT_LT(row, RadarSiteCount);
        EXPECT_EQ(columns[1], QLatin1String(RadarSites[static_cast<std::size_t>(row)].code));
        EXPECT_EQ(RadarSiteIcao(row), columns[2]);
    }
    EXPECT_EQ(row, RadarSiteCount);
    EXPECT_EQ(RadarSiteIcao(106), QStringLiteral("KOKX"));
    // San Juan's "jua" becomes "TJUA", so an identifier cannot be formed by putting K before the
    // code.
    EXPECT_EQ(RadarSiteIcao(119), QStringLiteral("TJUA"));
    EXPECT_EQ(RadarSiteIcao(-1), QStringLiteral("KOKX"));
}

TEST(RadarSitesTest, IndexOutsideTheTableTakesTheDefaultRow)
{
    // Row 154 is the last one, which makes 155 the first index past the end.
    for (const int index : {-1, 155, 100000}) {
        EXPECT_EQ(RadarSiteRow(index), 106);
        EXPECT_EQ(RadarSiteCode(index), QStringLiteral("OKX"));
    }
    EXPECT_EQ(RadarSiteRow(0), 0);
    EXPECT_EQ(RadarSiteRow(154), 154);
}

TEST(RadarProductsTest, RowsAsListedWithDigitZeroInTheCodes)
{
    // Should RadarProductCount grow, the entries not listed here would be null pointers and fail
    // the name comparison.
    const std::array<std::pair<const char*, const char*>, RadarProductCount> expected{{
        {"Reflectivity - Long Range", "N0Z"},
        {"Reflectivity - Short Range", "N0R"},
        {"Composite", "NCR"},
        {"Rainfall Inches - 1 Hour Total", "N1P"},
        {"Rainfall Inches - Storm Total", "NTP"},
        {"Storm Relative Motion", "N0S"},
        {"Base Velocity", "N0V"},
    }};
    for (int index = 0; index < RadarProductCount; ++index) {
        const auto& [name, code] = expected[static_cast<std::size_t>(index)];
        EXPECT_STREQ(RadarProducts[static_cast<std::size_t>(index)].name, name);
        EXPECT_EQ(RadarProductCode(index), QString::fromLatin1(code));
    }
    EXPECT_FALSE(RadarProductCode(0).contains(u'O'));
}

TEST(RadarProductsTest, IndexOutsideTheTableGivesAnEmptyCode)
{
    // Seven products use indexes 0 to 6, so 7 is the first one outside.
    EXPECT_TRUE(RadarProductCode(-1).isEmpty());
    EXPECT_TRUE(RadarProductCode(7).isEmpty());
}

}  // namespace
}  // namespace nimbrel
