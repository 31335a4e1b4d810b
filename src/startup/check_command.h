#pragma once

#include <QString>
#include <chrono>
#include <vector>

#include "platform/http_client.h"
#include "settings/settings.h"

namespace nimbrel {

// What one service said to `nimbrel --check`.
struct ServiceCheck {
    QString service;  // "observation", "radar", "alerts", or a map layer: "Topo", "Counties", ...
    QString url;      // the URL asked, or the setting that names no URL
    QString outcome;  // "HTTP 200", or why there was no usable answer
    qsizetype bytes = 0;
    std::chrono::milliseconds time{0};
    QString layout;  // the radar's: "classic tree", "today's stills", "map service" or "none"
    bool answered = false;
    QString products;  // a map service's: the products the site's capabilities offer
};

// The limits of each request of the check: a service that says nothing for long has failed.
inline constexpr platform::HttpLimits CheckLimits{.connectTimeout = std::chrono::seconds(15),
                                                  .timeout = std::chrono::seconds(30),
                                                  .maxBodyBytes = 16 * 1024 * 1024};

// Asks each configured service once: the observation of slot 1, the radar of the chosen site in
// whichever layout answers (the servers in their order), and the alerts.
std::vector<ServiceCheck> CheckServices(const Settings& settings,
                                        const platform::HttpLimits& limits = CheckLimits);

// Asks each map layer's source (Topo, Counties, Rivers, Highways, Cities): its capabilities and
// one GetMap of the layers found there by title over the chosen site's box.
std::vector<ServiceCheck> CheckMapLayers(const Settings& settings,
                                         const platform::HttpLimits& limits = CheckLimits);

// "radar  URL  HTTP 200  51234 bytes  0.35 s  layout: today's stills"; a map service's line ends
// with "  products: " and the products the site offers.
QString CheckLine(const ServiceCheck& check);

// `nimbrel --check`: prints a line per service and per map layer source; 0 when the three services
// answered, 1 otherwise (the radar shows without its map).
int RunCheckCommand();

}  // namespace nimbrel
