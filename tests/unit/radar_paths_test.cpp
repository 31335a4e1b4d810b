/*
 * Checks how the addresses of radar pictures are put together. RadarUrl joins a configured server
 * and a path; DirectoriesOf and OverlayPath build such paths from the product, the site and the
 * range word that follows from the product.
 */
#include "fetch/radar/radar_paths.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

struct UrlCase {
    const char* host;
    const char* url;
};

class RadarUrlTest : public testing::TestWithParam<UrlCase> {};

TEST_P(RadarUrlTest, PutsThePathAfterTheServer)
{
    EXPECT_EQ(RadarUrl(QString::fromLatin1(GetParam().host), QStringLiteral("/ridge/x/")),
              QString::fromLatin1(GetParam().url));
}

// A bare host gets http in front and a given scheme stays. A base path is kept, and its closing
// slash doesn't double the one the path begins with.
INSTANTIATE_TEST_SUITE_P(
    Forms, RadarUrlTest,
    testing::Values(UrlCase{"radar.weather.gov", "http://radar.weather.gov/ridge/x/"},
                    UrlCase{"127.0.0.1:8080", "http://127.0.0.1:8080/ridge/x/"},
                    UrlCase{"http://mirror.example/base", "http://mirror.example/base/ridge/x/"},
                    UrlCase{"http://mirror.example/base/", "http://mirror.example/base/ridge/x/"}));

TEST(RadarUrlTest, ServerPartIsCutTo135Characters)
{
    const QString url = RadarUrl(QString(200, u'h'), QStringLiteral("/ridge/"));
    EXPECT_EQ(url, QStringLiteral("http://") + QString(128, u'h') + QStringLiteral("/ridge/"));
}

TEST(RadarPathsTest, DirectoriesAndFixedLayersFollowTheRange)
{
    const RadarDirectories shortRange = DirectoriesOf(QStringLiteral("N0R"), QStringLiteral("OKX"));
    EXPECT_EQ(shortRange.frames, QStringLiteral("/ridge/RadarImg/N0R/OKX/"));
    EXPECT_EQ(shortRange.legend, QStringLiteral("/ridge/Legend/N0R/OKX/"));
    EXPECT_EQ(shortRange.warnings, QStringLiteral("/ridge/Warnings/Short/OKX/"));
    // The product decides the range: N0R uses the Short warnings and N0Z the Long ones.
    EXPECT_EQ(DirectoriesOf(QStringLiteral("N0Z"), QStringLiteral("OKX")).warnings,
              QStringLiteral("/ridge/Warnings/Long/OKX/"));
    // An empty product is not refused; it leaves an empty part between two slashes.
    EXPECT_EQ(DirectoriesOf(QString(), QStringLiteral("OKX")).frames,
              QStringLiteral("/ridge/RadarImg//OKX/"));
    // The range word appears twice, as a directory and at the end of the file name.
    EXPECT_EQ(OverlayPath("/ridge/Overlays/County/", "County_", ".gif", QStringLiteral("OKX"),
                          RangeWord(QStringLiteral("N0R"))),
              QStringLiteral("/ridge/Overlays/County/Short/OKX_County_Short.gif"));
}

}  // namespace
}  // namespace nimbrel
