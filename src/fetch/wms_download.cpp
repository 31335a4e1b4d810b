/*
 * Joins the HTTP client to the readers of its answers: a platform::HttpError becomes a result with
 * its cause and serviceException false, so callers check one result for failed requests and
 * unreadable answers alike.
 */
#include "fetch/wms_download.h"

#include "fetch/download_failure.h"

namespace nimbrel {

WmsCapabilitiesReading DownloadWmsCapabilities(platform::HttpClient& client,
                                               const QString& serviceUrl)
{
    try {
        return ReadWmsCapabilities(client.Get(WmsCapabilitiesUrl(serviceUrl)));
    } catch (const platform::HttpError& error) {
        return {std::nullopt, FailureCause(error), false};
    }
}

WmsPicture DownloadWmsPicture(platform::HttpClient& client, const QString& url)
{
    try {
        return ReadWmsPicture(client.Get(url));
    } catch (const platform::HttpError& error) {
        return {std::nullopt, FailureCause(error), false};
    }
}

}  // namespace nimbrel
