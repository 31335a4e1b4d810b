#pragma once

#include <QString>

#include "fetch/wms_capabilities.h"
#include "fetch/wms_requests.h"
#include "platform/http_client.h"

namespace nimbrel {

// The capabilities of a WMS endpoint, asked once with the caller's client (its proxy, limits and
// abort check). A failed request gives its cause; `serviceException` tells that the service
// answered with an error document.
WmsCapabilitiesReading DownloadWmsCapabilities(platform::HttpClient& client,
                                               const QString& serviceUrl);

// One picture (GetMap, GetLegendGraphic) of a map service; a failed request gives its cause.
WmsPicture DownloadWmsPicture(platform::HttpClient& client, const QString& url);

}  // namespace nimbrel
