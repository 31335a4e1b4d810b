// Serves decoded observation reports on loopback, so the display runs without a network and the
// tests have a server whose faults they choose.

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "alerts_feed.h"
#include "offline_map_service.h"
#include "radar_server.h"
#include "radar_stills_tree.h"
#include "radar_tree.h"
#include "sites/radar_tables.h"
#include "weather_server.h"

namespace {

using nimbrel::weather_server::WeatherServerOptions;

// Fail prints this text to std::cerr after its message, while --help prints it to std::cout. The
// "... on ADDRESS" lines it quotes are the ones main and StartRadarServer write, so a change to
// either wording has to be made in both places.
constexpr const char* Usage =
    "usage: weather_server [--reports DIR] [--port N] [--fresh-times] [--fail-first]\n"
    "                      [--error-page] [--moved] [--drop] [--delay-ms N]\n"
    "                      [--huge-body BYTES] [--radar] [--layout classic|today|both|map]\n"
    "Serves DIR/CODE.TXT as /pub/data/observations/metar/decoded/CODE.TXT (the classic layout)\n"
    "and /data/observations/metar/decoded/CODE.TXT (today's) on 127.0.0.1.\n"
    "  --port N         port to listen on; 0 (the default) picks a free one\n"
    "  --fresh-times    give each report the current time\n"
    "  --fail-first     answer the first request of each report with HTTP 500\n"
    "  --error-page     answer every report request with an HTML 503 page\n"
    "  --moved          send each report with the status 301 Moved Permanently\n"
    "  --drop           close every connection without an answer\n"
    "  --delay-ms N     wait N ms before each answer\n"
    "  --huge-body N    answer with N bytes of filler instead of the report\n"
    "  --radar          also serve generated radar pictures of the default radar site, ending\n"
    "                   now, on a port of their own (printed as \"radar on ADDRESS\"): the\n"
    "                   classic /ridge/ tree and today's /ridge/standard/ stills, and with the\n"
    "                   stills the NWS active alerts around the site at /alerts/active\n"
    "                   (printed as \"alerts on ADDRESS\")\n"
    "  --layout L       classic: only the classic paths; today: only today's; both (default);\n"
    "                   map: today's and, with --radar, the NWS radar map service (WMS) of\n"
    "                   every site at /geoserver/SITE/ows on the radar's port (printed as\n"
    "                   \"map service on URL\"), and the map layer services (relief, TIGERweb,\n"
    "                   hydrography) at /arcgis/services/... (each printed as\n"
    "                   \"layer service on URL\")\n";

// Chooses the paths for the reports and the radar pictures alike. Map counts as today's layout
// with the map services added, so the checks below test for "not Classic" where today's paths are
// meant.
enum class Layouts { Classic, Today, Both, Map };

// What ReadCommandLine hands to main: options goes to the WeatherServer as it is, while port,
// radar and layouts steer main itself. Port 0 lets the system pick a free port, which is then
// printed.
struct CommandLine {
    WeatherServerOptions options;
    int port = 0;
    bool radar = false;
    Layouts layouts = Layouts::Both;
};

// Ends the process with status 2 for a bad command line; a server that cannot start gives status 1
// instead. Being noreturn, it lets the callers below go on without a return or an else after a
// failed check.
[[noreturn]] void Fail(std::string_view message)
{
    std::cerr << "weather_server: " << message << "\n" << Usage;
    std::exit(2);
}

// Moves the caller's index on to the option's value, so the loop in ReadCommandLine does not read
// the value as an option. With the arguments --port 8080, index goes from 1 to 2, argv[2] is
// returned, and the loop's own step then takes it to 3.
const char* NextArgument(int& index, int argc, char** argv)
{
    // The index has already moved when the check fails, so argv[index - 1] is the option that
    // lacks its value.
    if (++index >= argc) {
        Fail(std::string(argv[index - 1]) + " needs a value");
    }
    return argv[index];
}

// Reads the option's value as a whole decimal number of 0 or more. "250" gives 250; "250ms" is
// refused because end stops at the "m", and "-1" because it is negative.
long long NumberArgument(int& index, int argc, char** argv)
{
    NextArgument(index, argc, argv);
    char* end = nullptr;
    const long long value = std::strtoll(argv[index], &end, 10);
    // The empty argument needs its own test: strtoll converts nothing there and leaves end on the
    // terminating zero, which would otherwise pass as the number 0.
    if (*argv[index] == '\0' || *end != '\0' || value < 0) {
        Fail(std::string("not a number: ") + argv[index]);
    }
    return value;
}

Layouts LayoutsArgument(int& index, int argc, char** argv)
{
    const std::string_view value = NextArgument(index, argc, argv);
    if (value == "classic") {
        return Layouts::Classic;
    }
    if (value == "today") {
        return Layouts::Today;
    }
    if (value == "map") {
        return Layouts::Map;
    }
    // The other three names have returned by now, so anything but "both" is an error here.
    if (value != "both") {
        Fail("--layout takes classic, today, both or map, not " + std::string(value));
    }
    return Layouts::Both;
}

// Goes through the arguments from left to right; when an option is repeated, its last value
// counts. Any argument it does not know ends the program through Fail.
CommandLine ReadCommandLine(int argc, char** argv)
{
    CommandLine line;
    // The folder used when no --reports replaces it.
    line.options.reportFolder = WEATHER_SERVER_SAMPLES;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--reports") {
            line.options.reportFolder = NextArgument(i, argc, argv);
        } else if (argument == "--port") {
            line.port = static_cast<int>(NumberArgument(i, argc, argv));
        } else if (argument == "--fresh-times") {
            line.options.freshTimes = true;
        } else if (argument == "--fail-first") {
            line.options.failFirstRequest = true;
        } else if (argument == "--error-page") {
            line.options.errorPage = true;
        } else if (argument == "--moved") {
            line.options.movedReports = true;
        } else if (argument == "--drop") {
            line.options.dropConnections = true;
        } else if (argument == "--delay-ms") {
            line.options.delay = std::chrono::milliseconds(NumberArgument(i, argc, argv));
        } else if (argument == "--huge-body") {
            line.options.hugeBodyBytes = static_cast<std::size_t>(NumberArgument(i, argc, argv));
        } else if (argument == "--radar") {
            line.radar = true;
        } else if (argument == "--layout") {
            line.layouts = LayoutsArgument(i, argc, argv);
        } else if (argument == "--help") {
            // Leaves at once with status 0, so arguments after --help are not looked at.
            std::cout << Usage;
            std::exit(0);
        } else {
            Fail("unknown argument " + std::string(argument));
        }
    }
    // Worked out after the loop, so the place of --layout among the arguments does not matter.
    // Both sets the two flags, Classic only the first, and Today and Map only the second.
    line.options.classicPath = line.layouts == Layouts::Classic || line.layouts == Layouts::Both;
    line.options.todaysPath = line.layouts != Layouts::Classic;
    return line;
}

// The radar pictures of the site a new user's settings show, their newest taken now, in the
// layouts asked for; with today's, the alerts around the site, their times following the clock;
// with the map layout, the map service of every site beside today's stills (its fall-back).
std::unique_ptr<nimbrel::radar_data::RadarServer> StartRadarServer(Layouts layouts)
{
    using namespace nimbrel::radar_data;
    const QString site = nimbrel::RadarSiteCode(nimbrel::DefaultRadarSiteIndex);
    // One moment is used for both trees, so the classic pictures and today's stills end at the
    // same time when both are served.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    RadarFiles files;
    if (layouts == Layouts::Classic || layouts == Layouts::Both) {
        RadarTreeOptions tree;
        tree.sites = {site};
        tree.newest = now;
        files = MakeRadarTree(tree);
    }
    RadarStillFiles stills;
    if (layouts != Layouts::Classic) {
        RadarStillsOptions options;
        options.sites = {site};
        options.newest = now;
        stills = MakeRadarStills(options);
        // Both layouts go into one set of files, because a single server on a single port answers
        // for them.
        files.insert(stills.files.begin(), stills.files.end());
    }
    auto server = std::make_unique<RadarServer>(std::move(files), std::move(stills.times));
    if (layouts != Layouts::Classic) {
        // The function reads the clock itself instead of capturing now, which would tie the alerts
        // to the moment the server started. It captures nothing, so it can outlive this call.
        server->Generate(QStringLiteral("/alerts/active"), [] {
            return ActiveAlertsFeed(nimbrel::DefaultRadarSiteIndex,
                                    QDateTime::currentDateTimeUtc());
        });
    }
    if (layouts == Layouts::Map) {
        nimbrel::map_service::ServeRadarMapService(*server, {});
        nimbrel::map_service::ServeLayerServices(*server);
    }
    // Everything to be served is registered before this call, and the addresses are printed after
    // it because they need the port it returns.
    const int port = server->Start();
    if (layouts == Layouts::Map) {
        std::cout << "map service on " << nimbrel::map_service::MapServiceRoot(port).toStdString()
                  << std::endl;
        for (const auto& service : nimbrel::map_service::LayerServices) {
            std::cout << "layer service on "
                      << nimbrel::map_service::LayerServiceUrl(port, service).toStdString()
                      << std::endl;
        }
    }
    if (layouts != Layouts::Classic) {
        std::cout << "alerts on 127.0.0.1:" << port << std::endl;
    }
    // Printed last, in every layout, so a reader that waits for this line has already been given
    // the map, layer and alert addresses.
    std::cout << "radar on 127.0.0.1:" << port << std::endl;
    return server;
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.port > 65535) {
        Fail("port out of range");
    }
    // Checked before the server exists, so a mistyped folder ends with a message and status 2
    // rather than with a 404 for each report.
    if (!std::filesystem::is_directory(line.options.reportFolder)) {
        Fail("no report folder " + line.options.reportFolder.string());
    }
    // The signals are blocked before any server thread is started, because a thread takes over the
    // mask of the one that creates it. Left unblocked, SIGINT or SIGTERM would end the process by
    // default and sigwait below would not get to return. One that arrives during start-up stays
    // pending until sigwait collects it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // the server's threads inherit this

    nimbrel::weather_server::WeatherServer server(line.options);
    // Declared outside the try block so that the radar server lives on until main returns.
    std::unique_ptr<nimbrel::radar_data::RadarServer> radar;
    try {
        // Start returns the port really bound, which matters when 0 was asked for. std::endl
        // flushes the line, so a program reading this output through a pipe gets the port right
        // away.
        const int port = server.Start(line.port);
        std::cout << "listening on 127.0.0.1:" << port << std::endl;
        if (line.radar) {
            radar = StartRadarServer(line.layouts);
        }
    } catch (const std::exception& error) {
        // If the radar server fails after the report server has started, returning from here still
        // stops the latter through its destructor.
        std::cerr << "weather_server: " << error.what() << "\n";
        return 1;
    }
    int signal = 0;
    // Holds the main thread while the servers work on their own threads. Once a signal comes,
    // returning destroys radar first and then server, in reverse order of declaration.
    sigwait(&stopSignals, &signal);
    return 0;
}
