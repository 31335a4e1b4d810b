#pragma once

#include <QString>

#include "map_layer.h"
#include "radar_server.h"
#include "wms_query.h"

namespace nimbrel::map_service {

// WMS 1.3.0 times as GeoServer writes them: "2026-12-16T13:05:00.000Z".
QString WmsTime(const QDateTime& utc);

// Answers one WMS request of `service`, asked at `serviceUrl` (the address without query; the
// schemas lie under `schemaBase`): GetCapabilities, GetMap (PNG) or GetLegendGraphic (PNG), or a
// ServiceExceptionReport with HTTP status 200 for a request it cannot answer.
radar_data::RoutedAnswer AnswerWms(const MapService& service, const WmsQuery& query,
                                   const QString& serviceUrl, const QString& schemaBase);

}  // namespace nimbrel::map_service
