/*
 * Checks the addresses that downloads are built from and the fitting of a received radar picture.
 * A server setting typed by the user becomes a base URL or is refused; alert and still addresses
 * are then made from a base, or from a site and number. The tests call plain functions with fixed
 * input, so nothing is fetched and no state is shared.
 */
#include <gtest/gtest.h>

#include "fetch/alerts/alerts_download.h"
#include "fetch/radar/radar_stills.h"
#include "fetch/server_url.h"

namespace nimbrel {
namespace {

TEST(ServiceBaseUrl, TakesAHostAHostWithPortOrABaseUrl)
{
    const struct {
        const char* setting;
        const char* base;  // nullptr: not accepted
    } cases[] = {
        {"https://api.weather.gov", "https://api.weather.gov"},
        {" https://api.weather.gov/ ", "https://api.weather.gov"},
        {"http://127.0.0.1:8080/nws/", "http://127.0.0.1:8080/nws"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"api.weather.gov", "http://api.weather.gov"},
        {"", nullptr},
        {"host/path", nullptr},
        {"ftp://host", nullptr},
        {"https://host/?x=1", nullptr},
        {"https://user@host", nullptr},
        {"host:0", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> base = ServiceBaseUrl(QString::fromLatin1(c.setting));
        // A refusal is an empty optional, not an empty string, so it is compared with nullopt.
        if (c.base == nullptr) {
            EXPECT_EQ(base, std::nullopt) << '"' << c.setting << '"';
        } else {
            EXPECT_EQ(base, QString::fromLatin1(c.base)) << '"' << c.setting << '"';
        }
    }
}

TEST(ActiveAlertsUrl, AsksForTheActualNewAndUpdatedWarningsOfTheFourKinds)
{
    EXPECT_EQ(ActiveAlertsUrl(QStringLiteral("https://api.weather.gov")),
              QStringLiteral("https://api.weather.gov/alerts/active?status=actual"
                             "&message_type=alert,update&event=Tornado%20Warning,"
                             "Severe%20Thunderstorm%20Warning,Flash%20Flood%20Warning,"
                             "Special%20Marine%20Warning"));
    // A base that is no URL gives no address at all.
    EXPECT_EQ(ActiveAlertsUrl(QStringLiteral("not a url")), std::nullopt);
}

TEST(RadarStillPath, NamesTheStillBySiteAndNumber)
{
    EXPECT_EQ(RadarStillPath(QStringLiteral("KOKX"), 0),
              QStringLiteral("/ridge/standard/KOKX_0.gif"));
    // The site is put in capitals, whatever its case in the settings.
    EXPECT_EQ(RadarStillPath(QStringLiteral("tjua"), 9),
              QStringLiteral("/ridge/standard/TJUA_9.gif"));
}

TEST(FitRadarPicture, ScalesAnotherSizeToFitKeepingItsShape)
{
    // The smaller of the two ratios to 600 x 550 scales both sides. For 800 x 600 they are 0.75
    // and about 0.92, so 0.75 gives 600 x 450; 300 x 275 is enlarged by 2.
    const struct {
        QSize size;
        QSize fitted;
    } cases[] = {
        {{600, 550}, {600, 550}},  {{1200, 1100}, {600, 550}}, {{300, 275}, {600, 550}},
        {{1200, 550}, {600, 275}}, {{600, 1100}, {300, 550}},  {{800, 600}, {600, 450}},
    };
    for (const auto& c : cases) {
        QImage picture(c.size, QImage::Format_RGB32);
        // One colour throughout means that scaling has nothing to blend, so the middle pixel must
        // still be exactly green.
        picture.fill(Qt::green);
        const QImage fitted = FitRadarPicture(picture);
        EXPECT_EQ(fitted.size(), c.fitted) << c.size.width() << 'x' << c.size.height();
        EXPECT_EQ(fitted.pixel(fitted.width() / 2, fitted.height() / 2), QColor(Qt::green).rgb());
    }
}

}  // namespace
}  // namespace nimbrel
