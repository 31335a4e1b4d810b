#include "fetch/observation/observation_server.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

TEST(ObservationBaseUrl, TakesAHostAHostWithPortOrABaseUrl)
{
    const struct {
        const char* setting;
        const char* base;  // nullptr: not accepted
    } cases[] = {
        {"tgftp.nws.noaa.gov", "http://tgftp.nws.noaa.gov/pub/data/observations/metar/decoded/"},
        {" 127.0.0.1:8080 ", "http://127.0.0.1:8080/pub/data/observations/metar/decoded/"},
        {"\t[::1]:8080", "http://[::1]:8080/pub/data/observations/metar/decoded/"},
        {"https://tgftp.nws.noaa.gov/data/observations/metar/decoded/",
         "https://tgftp.nws.noaa.gov/data/observations/metar/decoded/"},
        {"http://host", "http://host/"},
        {"HTTP://Host:81/reports", "http://host:81/reports/"},
        {"http://127.0.0.1:8080/pub/data/observations/metar/decoded/",
         "http://127.0.0.1:8080/pub/data/observations/metar/decoded/"},
        {"", nullptr},
        {"   ", nullptr},
        {"host/path", nullptr},
        {"host:port", nullptr},
        {"host:0", nullptr},
        {"host:70000", nullptr},
        {"user@host", nullptr},
        {"host?x=1", nullptr},
        {"two words", nullptr},
        {"ftp://host/data/", nullptr},
        {"http://", nullptr},
        {"http:///data/", nullptr},
        {"https://host/data/?x=1", nullptr},
        {"https://host/data/#top", nullptr},
        {"http://user:secret@host/", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> base = ObservationBaseUrl(QString::fromLatin1(c.setting));
        if (c.base == nullptr) {
            EXPECT_EQ(base, std::nullopt) << '"' << c.setting << '"';
        } else {
            EXPECT_EQ(base, QString::fromLatin1(c.base)) << '"' << c.setting << '"';
        }
    }
}

TEST(ObservationBaseUrl, TheMessageNamesTheSettingAndItsValue)
{
    const QString text = InvalidObservationServerText(QStringLiteral("host/path"));
    EXPECT_TRUE(text.contains(QStringLiteral("ObservationServer \"host/path\"")))
        << text.toStdString();
}

}  // namespace
}  // namespace nimbrel
