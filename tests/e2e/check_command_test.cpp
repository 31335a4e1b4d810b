/*
 * Checks the service check at three levels: the functions that query the services, the formatting
 * of one result line, and the whole program run with --check. Loopback servers play the reports,
 * radar, alerts and map layers in today's or the classic layout, and settings built from their
 * ports point the code at them. Results are read by position, with the observation first, the
 * radar second and the alerts third. The program tests pass their settings through a registry file
 * in a temporary home and then read the exit code and the printed lines.
 */
#include "startup/check_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fetch/alerts/alerts_download.h"
#include "offline_map_service.h"
#include "support/loopback_servers.h"
#include "support/nimbrel_program.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;
using namespace testing_support;
using weather_server::WeatherServer;

// 1 << 24 is 16,777,216 bytes, or 16 MiB.
const platform::HttpLimits Quick{.connectTimeout = 5s, .timeout = 10s, .maxBodyBytes = 1 << 24};

QString Http(int port) { return QStringLiteral("http://") + LoopbackHost(port); }

// The offline servers of one layout: the reports, and the radar with (today's) its alerts.
struct Servers {
    // The options are built in a lambda called on the spot, because the report server needs them
    // finished when it is constructed. Exactly one of the two report paths is switched on, so a
    // request in the other layout finds nothing.
    explicit Servers(bool today)
        : reports([today] {
              auto options = SampleServerOptions();
              options.classicPath = !today;
              options.todaysPath = today;
              return options;
          }()),
          radar(today ? StartTodaysRadarServer(radarPort) : StartRadarServer(radarPort))
    {
        reportPort = reports.Start();
    }

    // Settings that name the servers in the layout's own way.
    Settings SettingsFor(bool today) const
    {
        Settings settings;
        // Today's layout is named by a full URL with its path, the classic one by host and port
        // alone. Since the argument is separate from the constructor's, a test can ask a server in
        // the layout it does not serve.
        settings.ObservationServer =
            today ? Http(reportPort) + QLatin1String(weather_server::TodaysReportPath)
                  : LoopbackHost(reportPort);
        settings.RadarServer1 = LoopbackHost(radarPort);
        settings.RadarServer2.clear();  // no fall-back
        settings.AlertsServer = Http(radarPort);
        // No map layer source answers: the check tells so and still ends with zero.
        for (QString* layer : {&settings.TopoServer, &settings.CountiesServer,
                               &settings.HighwaysServer, &settings.CitiesServer,
                               &settings.RiversServer}) {
            *layer = Http(ClosedLoopbackPort());
        }
        return settings;
    }

    // Members are initialized in this order. radarPort has to come before radar, whose start-up
    // writes to it, while reportPort is filled in later by the constructor's body.
    WeatherServer reports;
    int reportPort = 0;
    int radarPort = 0;
    std::unique_ptr<radar_data::RadarServer> radar;
};

TEST(CheckServices, TodaysLayoutAnswersEveryService)
{
    const Servers servers(true);
    const std::vector<ServiceCheck> checks = CheckServices(servers.SettingsFor(true), Quick);
    // An ASSERT, since the lines below index the three results.
    ASSERT_EQ(checks.size(), 3u);
    const QString expectedUrls[] = {
        Http(servers.reportPort) + QStringLiteral("/data/observations/metar/decoded/KNYC.TXT"),
        Http(servers.radarPort) + QStringLiteral("/ridge/standard/KOKX_0.gif"),
        Http(servers.radarPort) + QLatin1String(ActiveAlertsQuery)};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        EXPECT_EQ(checks[i].url, expectedUrls[i]);
        EXPECT_EQ(checks[i].outcome, QStringLiteral("HTTP 200"));
        EXPECT_TRUE(checks[i].answered);
        // A size above 100 bytes shows that a real body was read, not just a status line.
        EXPECT_GT(checks[i].bytes, 100);
    }
    EXPECT_EQ(checks[1].layout, QStringLiteral("today's stills"));
    // Today's layouts were asked first, the map service before the stills, and the classic tree
    // not at all; every request named the program.
    EXPECT_EQ(servers.radar->Requests(), QStringList({QStringLiteral("/kokx/ows"),
                                                      QStringLiteral("/ridge/standard/KOKX_0.gif"),
                                                      QStringLiteral("/alerts/active")}));
    for (const radar_data::SeenRequest& request : servers.radar->Seen()) {
        EXPECT_EQ(request.userAgent, platform::UserAgentText());
    }
}

// Each map layer source is asked for its capabilities and one picture of the layers found there
// by title, over the chosen site's box.
TEST(CheckMapLayers, EachSourceAnswersWithThePictureOfItsLayers)
{
    int port = 0;
    const auto server = map_service::StartOfflineMapService(port);
    Settings settings;
    settings.TopoServer = map_service::LayerServiceUrl(port, map_service::LayerServices[0]);
    settings.CountiesServer = map_service::LayerServiceUrl(port, map_service::LayerServices[1]);
    // Three settings share one service, yet each is checked separately and asks for its own
    // picture.
    settings.HighwaysServer = settings.CitiesServer = settings.CountiesServer;
    settings.RiversServer = map_service::LayerServiceUrl(port, map_service::LayerServices[2]);
    const std::vector<ServiceCheck> checks = CheckMapLayers(settings, Quick);
    ASSERT_EQ(checks.size(), 5u);
    // LAYERS as found by title: TIGERweb names States 4, Counties 3, and so on.
    const char* layers[] = {"layers=0&", "layers=3,4&", "layers=1,0&", "layers=1,0&",
                            "layers=2&"};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        EXPECT_EQ(checks[i].outcome, QStringLiteral("HTTP 200")) << checks[i].service.toStdString();
        EXPECT_TRUE(checks[i].answered);
        EXPECT_TRUE(checks[i].url.contains(QLatin1String(layers[i]))) << checks[i].url.toStdString();
    }
    EXPECT_TRUE(checks[0].url.contains(QStringLiteral("transparent=false")));
    // Five pictures for five sources, so none is fetched twice even where the service is shared.
    EXPECT_EQ(map_service::CountWmsRequests(*server, QStringLiteral("GetMap")), 5);
}

// The alerts have one size limit, the saver's and the check's: an outbreak's 6 MB answer is read,
// one over 16 MiB is refused in words that name the alerts.
TEST(CheckServices, TheAlertsAnswerHasItsOwnSizeLimit)
{
    const Servers servers(true);
    const struct {
        int farAwayAlerts;
        bool answered;
        const char* outcome;
    } cases[] = {
        {2800, true, "HTTP 200"},
        {8500, false, "the alerts answer is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        servers.radar->Override(QStringLiteral("/alerts/active"),
                                radar_data::ActiveAlertsFeed(DefaultRadarSiteIndex,
                                                             QDateTime::currentDateTimeUtc(),
                                                             c.farAwayAlerts));
        // Copied out of the vector, which is a temporary and is gone after this statement.
        const ServiceCheck alerts = CheckServices(servers.SettingsFor(true), Quick).at(2);
        EXPECT_EQ(alerts.answered, c.answered) << c.farAwayAlerts;
        EXPECT_EQ(alerts.outcome, QLatin1String(c.outcome)) << c.farAwayAlerts;
    }
}

// The classic radar server offers no alerts, so the third check must report a 404 while the first
// two still succeed. One failing service does not spoil the results of the others.
TEST(CheckServices, TheClassicLayoutAnswersWithoutAlerts)
{
    const Servers servers(false);
    const std::vector<ServiceCheck> checks = CheckServices(servers.SettingsFor(false), Quick);
    ASSERT_EQ(checks.size(), 3u);
    EXPECT_EQ(checks[0].url, ReportUrl(servers.reportPort, "KNYC"));
    EXPECT_TRUE(checks[0].answered);
    EXPECT_EQ(checks[1].url, Http(servers.radarPort) + QStringLiteral("/ridge/RadarImg/N0R/OKX/"));
    EXPECT_EQ(checks[1].layout, QStringLiteral("classic tree"));
    EXPECT_TRUE(checks[1].answered);
    EXPECT_EQ(checks[2].outcome, QStringLiteral("not found (HTTP 404)"));
    EXPECT_FALSE(checks[2].answered);
}

// Crosses servers and settings both ways. The report address is fixed by the setting, so the wrong
// layout gives a 404, whereas the radar check goes on from today's layouts to the classic tree.
TEST(CheckServices, EachLayoutIsServedAloneWhenAskedTo)
{
    const Servers today(true);
    const std::vector<ServiceCheck> classicAsks = CheckServices(today.SettingsFor(false), Quick);
    EXPECT_EQ(classicAsks[0].outcome, QStringLiteral("not found (HTTP 404)"));
    const Servers classic(false);
    const std::vector<ServiceCheck> todayAsks = CheckServices(classic.SettingsFor(true), Quick);
    EXPECT_EQ(todayAsks[0].outcome, QStringLiteral("not found (HTTP 404)"));
    // Found by falling back from today's layouts, each asked once.
    EXPECT_EQ(todayAsks[1].layout, QStringLiteral("classic tree"));
    EXPECT_EQ(classic.radar->RequestCount(QStringLiteral("/kokx/ows")), 1);
    EXPECT_EQ(classic.radar->RequestCount(QStringLiteral("/ridge/standard/KOKX_0.gif")), 1);
}

// A status of 200 is not enough to count as answered: the body must also be a GIF picture or a
// GeoJSON FeatureCollection. The station is changed to one the report server does not know, so all
// three checks fail, each for a different reason.
TEST(CheckServices, AnswersThatAreNotWhatTheServiceSendsDoNotCount)
{
    Servers servers(true);
    servers.radar->Override(QStringLiteral("/ridge/standard/KOKX_0.gif"), "<html></html>");
    servers.radar->Override(QStringLiteral("/alerts/active"), "<html></html>");
    Settings settings = servers.SettingsFor(true);
    settings.Stations[0].code = QStringLiteral("KXYZ");
    const std::vector<ServiceCheck> checks = CheckServices(settings, Quick);
    EXPECT_EQ(checks[0].outcome, QStringLiteral("not found (HTTP 404)"));
    EXPECT_EQ(checks[1].outcome, QStringLiteral("HTTP 200, but no GIF picture"));
    // With the stills refused for their content and no other layout served, no layout is left to
    // name.
    EXPECT_EQ(checks[1].layout, QStringLiteral("none"));
    EXPECT_TRUE(checks[2].outcome.startsWith(
        QStringLiteral("HTTP 200, but the answer is not a GeoJSON FeatureCollection")));
    for (const ServiceCheck& check : checks) {
        EXPECT_FALSE(check.answered);
    }
}

TEST(CheckLine, TellsUrlOutcomeBytesTimeAndTheRadarsLayout)
{
    // The initializers follow the order of the fields: service, URL, outcome, bytes, time, layout,
    // answered, products. The service name is padded to 13 columns, and 350 ms prints as 0.35 s.
    const ServiceCheck radar{
        "radar", "http://x/ridge/standard/KOKX_0.gif", "HTTP 200", 51234, 350ms, "today's stills",
        true, ""};
    EXPECT_EQ(CheckLine(radar), QStringLiteral("radar        http://x/ridge/standard/KOKX_0.gif  "
                                               "HTTP 200  51234 bytes  0.35 s  layout: today's "
                                               "stills"));
    // The escape character in the outcome must not reach the terminal, so only "[2J" is left of
    // the sequence. An empty layout and empty products print nothing, not even their labels.
    const ServiceCheck alerts{"alerts", "http://x/a", "timed out\x1b[2J", 0, 30000ms, "", false, ""};
    EXPECT_EQ(CheckLine(alerts),
              QStringLiteral("alerts       http://x/a  timed out[2J  0 bytes  30.00 s"));
    const ServiceCheck map{"radar", "http://x/kokx/ows", "HTTP 200", 9000, 120ms, "map service",
                           true, "Reflectivity - Long Range, Base Velocity"};
    EXPECT_TRUE(CheckLine(map).endsWith(QStringLiteral(
        "layout: map service  products: Reflectivity - Long Range, Base Velocity")));
}

// Writes the settings where the program will look for them, under the configuration folder of the
// given environment. An ASSERT that fails here returns from this function only, so the calling
// test goes on. The file is flushed and closed on return, before the caller starts the program.
void StoreSettings(const QProcessEnvironment& environment, const Settings& settings)
{
    const QString folder = environment.value(QStringLiteral("XDG_CONFIG_HOME")) + "/nimbrel";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/registry.reg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The placeholders are numbered out of order: %3 is the alerts server and %4 the second radar
    // server, matching the argument list below. All four are replaced in a single call, so a
    // percent sign inside a value is not taken for a placeholder.
    file.write(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                              "[HKEY_CURRENT_USER\\Software\\Nimbrel\\SETTINGS]\r\n"
                              "\"ObservationServer\"=\"%1\"\r\n\"RadarServer1\"=\"%2\"\r\n"
                              "\"RadarServer2\"=\"%4\"\r\n\"AlertsServer\"=\"%3\"\r\n")
                   .arg(settings.ObservationServer, settings.RadarServer1, settings.AlertsServer,
                        settings.RadarServer2)
                   .toUtf8());
    // These lines carry on the SETTINGS section opened above, so they must be written after it
    // with no other section header in between.
    for (const auto& [name, value] : {std::pair{"TopoServer", settings.TopoServer},
                                      {"CountiesServer", settings.CountiesServer},
                                      {"HighwaysServer", settings.HighwaysServer},
                                      {"CitiesServer", settings.CitiesServer},
                                      {"RiversServer", settings.RiversServer}}) {
        file.write(QStringLiteral("\"%1\"=\"%2\"\r\n").arg(QLatin1String(name), value).toUtf8());
    }
}

TEST(CheckCommand, PrintsALinePerServiceAndEndsWithZeroWhenAllAnswered)
{
    const Servers servers(true);
    // The temporary folder has to live until the program has ended, as its environment points
    // there.
    QTemporaryDir home;
    const QProcessEnvironment environment = IsolatedEnvironment(home);
    StoreSettings(environment, servers.SettingsFor(true));
    const ProgramRun run = RunNimbrel({"--check"}, environment);
    ASSERT_TRUE(run.finished);
    // Zero is expected although all five map layers refuse the connection: only the three services
    // decide the exit code here.
    EXPECT_EQ(run.exitCode, 0) << run.standardOutput.toStdString();
    const QStringList lines = run.standardOutput.split(u'\n', Qt::SkipEmptyParts);
    // Three service lines and five layer lines; the layers start at index 3.
    ASSERT_EQ(lines.size(), 8);
    const char* layers[] = {"Topo", "Counties", "Rivers", "Highways", "Cities"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(lines[3 + i].startsWith(QLatin1String(layers[i])));
        EXPECT_TRUE(lines[3 + i].contains(QStringLiteral("  connection refused  ")));
    }
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("observation  http://")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("/ridge/standard/KOKX_0.gif  HTTP 200  ")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" s  layout: today's stills")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("/alerts/active?status=actual")));
}

// Every address leads to a port where nothing listens, so each of the eight lines must show the
// refusal and no bytes. Unlike the run above, the three services fail as well, and the exit code
// becomes 1.
TEST(CheckCommand, AClosedPortIsRefusedAndEndsWithOne)
{
    const QString closed = LoopbackHost(ClosedLoopbackPort());
    Settings settings;
    settings.ObservationServer = closed;
    settings.RadarServer1 = closed;
    settings.RadarServer2.clear();  // no fall-back
    settings.AlertsServer = closed;
    settings.TopoServer = settings.CountiesServer = settings.HighwaysServer =
        settings.CitiesServer = settings.RiversServer = QStringLiteral("http://") + closed;
    QTemporaryDir home;
    const QProcessEnvironment environment = IsolatedEnvironment(home);
    StoreSettings(environment, settings);
    const ProgramRun run = RunNimbrel({"--check"}, environment);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = run.standardOutput.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8);
    // The double spaces around the text are the column gaps, so the outcome must fill its column
    // exactly.
    for (const QString& line : lines) {
        EXPECT_TRUE(line.contains(QStringLiteral("  connection refused  0 bytes  ")))
            << line.toStdString();
    }
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("layout: none")));
    // Both layouts failed: the line names today's stills, not the retired classic tree.
    EXPECT_TRUE(lines[1].contains(QStringLiteral("/ridge/standard/KOKX_0.gif"))) << lines[1].toStdString();
}

}  // namespace
}  // namespace nimbrel

namespace nimbrel {
namespace {

// The map service: its capabilities and one map, the products of the site, and the layout named.
TEST(CheckServices, AMapServiceIsAskedForItsCapabilitiesAndOneMap)
{
    int port = 0;
    map_service::RadarMapOptions options;
    // Two layers are served for the site, yet three products are expected below, as reflectivity
    // is listed at both long and short range.
    options.siteLayers[QStringLiteral("kokx")] = {QStringLiteral("sr_bref"),
                                                  QStringLiteral("sr_bvel")};
    const auto server = map_service::StartOfflineMapService(port, options);
    Settings settings;
    // Only the service's root is set; the check itself adds the site, which is why the URL tested
    // at the end contains /geoserver/kokx/ows.
    settings.RadarServer1 = map_service::MapServiceRoot(port);
    settings.RadarServer2.clear();
    const ServiceCheck radar = CheckServices(settings, Quick)[1];
    EXPECT_TRUE(radar.answered) << radar.outcome.toStdString();
    EXPECT_EQ(radar.layout, QStringLiteral("map service"));
    EXPECT_EQ(radar.products,
              QStringLiteral("Reflectivity - Long Range, Reflectivity - Short Range, Base Velocity"));
    // One request of each kind shows that the capabilities are read once and that a single map is
    // enough, even with three products on offer.
    EXPECT_EQ(map_service::CountWmsRequests(*server, QStringLiteral("GetCapabilities")), 1);
    EXPECT_EQ(map_service::CountWmsRequests(*server, QStringLiteral("GetMap")), 1);
    EXPECT_TRUE(radar.url.contains(QStringLiteral("/geoserver/kokx/ows?")));
}

}  // namespace
}  // namespace nimbrel
