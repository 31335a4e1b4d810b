#pragma once

// What a test needs of the offline map services: the server on loopback, its request log, where
// the synthetic weather shows an echo, and the known places of the synthetic map.

#include <QString>
#include <memory>

#include "echo_field.h"
#include "layer_services.h"
#include "map_features.h"
#include "radar_map_service.h"
#include "radar_server.h"

namespace nimbrel::map_service {

// A started loopback radar server in the map-service layout: the map service under /geoserver/
// (options choose each site's layers, the sites left out and the clock), the map layer services
// under /arcgis/services/ (LayerServices), and, for the fall-back, today's stills of the default
// site ending at the clock's time and the active alerts around it at /alerts/active. Every
// request lands in the server's log (RadarServer::Seen).
std::unique_ptr<radar_data::RadarServer> StartOfflineMapService(int& port,
                                                                RadarMapOptions options = {});

// "http://127.0.0.1:PORT/geoserver": the RadarServer1 value of a map service on that port.
QString MapServiceRoot(int port);

// "http://127.0.0.1:PORT/arcgis/services/...": the address of a layer service on that port.
QString LayerServiceUrl(int port, const LayerService& service);

// How many requests of this WMS operation ("GetCapabilities", "GetMap", "GetLegendGraphic")
// the server has received, by the REQUEST parameter of each logged request.
int CountWmsRequests(const radar_data::RadarServer& server, const QString& operation);

}  // namespace nimbrel::map_service
