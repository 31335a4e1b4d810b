#pragma once

#include "platform/http_client.h"
#include "settings/settings.h"

namespace nimbrel {

// The proxy of the settings when it is switched on with a server and a port above 0; otherwise
// none (a direct connection). Both fetchers use this rule.
platform::ProxySettings ProxyFromSettings(const Settings& settings);

}  // namespace nimbrel
