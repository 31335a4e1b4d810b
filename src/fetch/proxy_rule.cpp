/*
 * Turns the proxy settings into the HTTP client's form, passing user name and password along with
 * server and port.
 */
#include "fetch/proxy_rule.h"

namespace nimbrel {

platform::ProxySettings ProxyFromSettings(const Settings& settings)
{
    if (!settings.UseProxyServer || settings.ProxyServer.isEmpty() || settings.ProxyPort <= 0) {
        return {};
    }
    return {settings.ProxyServer, settings.ProxyPort, settings.ProxyUserName,
            settings.ProxyPassword};
}

}  // namespace nimbrel
