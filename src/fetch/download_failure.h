#pragma once

#include <QString>

#include "platform/http_client.h"

namespace nimbrel {

// Why a request failed, in a few words: "timed out", "not found (HTTP 404)".
QString FailureCause(const platform::HttpError& error);

// Why a station's download gave no report, led by its code: "KSEA: not found (HTTP 404)".
QString DownloadFailureText(const QString& code, const platform::HttpError& error);

// A report that came but holds no temperature.
QString NoTemperatureText(const QString& code);

// A fetch of every slot when none of them is in use.
QString NoStationText();

}  // namespace nimbrel
