/*
 * Runs ProxyFromSettings over settings that differ in the switch, the server and the port. With
 * the switch on, a server given and a port above zero, the four proxy fields come through
 * unchanged. The other cases must give a blank proxy with port 0.
 */
#include "fetch/proxy_rule.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

struct ProxyCase {
    bool use;
    const char* server;
    int port;
    bool throughProxy;
};

class ProxyFromSettingsTest : public testing::TestWithParam<ProxyCase> {};

TEST_P(ProxyFromSettingsTest, TakesTheProxyOnlyWhenComplete)
{
    Settings settings;
    settings.UseProxyServer = GetParam().use;
    settings.ProxyServer = QString::fromLatin1(GetParam().server);
    settings.ProxyPort = GetParam().port;
    // The credentials are filled in for every case, so the blank ones expected below show that
    // they were dropped with the proxy and not merely never set.
    settings.ProxyUserName = QStringLiteral("user");
    settings.ProxyPassword = QStringLiteral("secret");

    const platform::ProxySettings proxy = ProxyFromSettings(settings);
    if (GetParam().throughProxy) {
        EXPECT_EQ(proxy.server, settings.ProxyServer);
        EXPECT_EQ(proxy.port, settings.ProxyPort);
        EXPECT_EQ(proxy.userName, settings.ProxyUserName);
        EXPECT_EQ(proxy.password, settings.ProxyPassword);
    } else {
        EXPECT_TRUE(proxy.server.isEmpty() && proxy.userName.isEmpty() && proxy.password.isEmpty());
        EXPECT_EQ(proxy.port, 0);
    }
}

// The first case is complete; each later one changes a single value of it, so a failure points to
// the condition that broke.
INSTANTIATE_TEST_SUITE_P(Cases, ProxyFromSettingsTest,
                         testing::Values(ProxyCase{true, "proxy.example", 3128, true},
                                         ProxyCase{false, "proxy.example", 3128, false},
                                         ProxyCase{true, "", 3128, false},
                                         ProxyCase{true, "proxy.example", 0, false},
                                         ProxyCase{true, "proxy.example", -1, false}));

}  // namespace
}  // namespace nimbrel
