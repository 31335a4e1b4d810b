/*
 * Drives HttpClient over loopback connections and checks the body, status, time or error that
 * comes back. The peers run inside the test process: WeatherServer supplies sample reports and
 * injected faults, LoopbackServer runs a handler written in the test, and SilentListener detects a
 * connection that should not happen. Failing requests go through ErrorOf, which turns the thrown
 * HttpError into a value whose kind, status and text can be compared. Data captured by reference
 * in a handler is declared before its server, because the server's thread can use it until the
 * server's destructor has joined that thread.
 */
#include "platform/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <mutex>
#include <optional>
#include <thread>

#include "support/loopback_servers.h"
#include "support/scoped_environment.h"
#include "version.h"

namespace nimbrel::platform {
namespace {

using namespace std::chrono_literals;
using testing_support::ClosedLoopbackPort;
using testing_support::ReportUrl;
using testing_support::SampleReport;
using testing_support::SampleServerOptions;
using weather_server::WeatherServer;
using weather_server::WeatherServerOptions;

// Returns a copy of the caught error, so it outlives the catch block. A request that succeeds is
// recorded as a non-fatal failure and gives nullopt, which is why callers assert has_value()
// before they dereference. An exception of another type is not caught here and fails the test by
// itself.
std::optional<HttpError> ErrorOf(HttpClient& client, const QString& url)
{
    try {
        client.Get(url);
    } catch (const HttpError& error) {
        return error;
    }
    ADD_FAILURE() << "no error from " << url.toStdString();
    return std::nullopt;
}

// A plain cpp-httplib server on loopback that answers every GET with handler.
class LoopbackServer {
public:
    explicit LoopbackServer(httplib::Server::Handler handler)
    {
        // The pattern matches any path, so one handler serves the whole test and has to tell paths
        // apart itself. It is registered before the thread starts, so the first request already
        // finds it.
        server_.Get(".*", std::move(handler));
        // Binding happens on the constructing thread, so the port the system picked is known
        // before the listening thread starts and Port() needs no waiting.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The constructor returns only once the accept loop runs. A test can therefore send its
        // request at once, and the destructor's stop() has a running loop to end.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~LoopbackServer()
    {
        // stop() makes listen_after_bind() return, which lets join() finish. The join is required:
        // destroying a std::thread that is still joinable terminates the program.
        server_.stop();
        thread_.join();
    }
    int Port() const { return port_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// What a server playing the proxy saw of the one request it answered.
struct ProxySeen {
    // Held by the handler while it writes the fields below, since handlers run on the server's
    // threads and not on the test's.
    std::mutex mutex;
    // Counts requests, so a test can also prove that the proxy was left alone: it stays 0 then.
    int requests = 0;
    // The request target as it stood in the request line; a proxied plain HTTP request has the
    // whole URL here, not just the path.
    std::string target;
    std::string authorization;
};

// The returned handler keeps a reference to seen, so seen must outlive the server that runs it. It
// forwards nothing: the fixed body is the sign that an answer came from here.
httplib::Server::Handler PlayProxy(ProxySeen& seen)
{
    return [&seen](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(seen.mutex);
        ++seen.requests;
        seen.target = request.target;
        seen.authorization = request.get_header_value("Proxy-Authorization");
        response.set_content("through the proxy", "text/plain");
    };
}

TEST(HttpClient, GetReturnsTheBody)
{
    WeatherServer server(SampleServerOptions());
    const int port = server.Start();
    HttpClient client;
    // The body arrives as bytes and is decoded as Latin-1, one character per byte, before it is
    // compared with the sample text.
    EXPECT_EQ(QString::fromLatin1(client.Get(ReportUrl(port, "KNYC"))),
              SampleReport(QStringLiteral("KNYC")));
}

// One row of the failure table: what the server does wrong, what is asked under which limits, and
// the error that must result. An empty faults or limits leaves the defaults in force.
struct FailureCase {
    const char* name;
    WeatherServerOptions faults;
    const char* code;
    HttpLimits limits;
    const char* expected;  // part of the error text
    HttpErrorKind kind;
    // Stays 0 for failures that are not of the HttpStatus kind; the test compares it in those
    // cases too.
    int status = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class HttpClientFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(HttpClientFailureTest, FailsWithItsKindAndATextSayingWhatHappened)
{
    WeatherServerOptions options = GetParam().faults;
    // The table rows carry only faults, so the folder of sample reports is filled in here for each
    // of them. Without it the KNYC rows would not have their report to serve.
    options.reportFolder = SampleServerOptions().reportFolder;
    WeatherServer server(options);
    const int port = server.Start();
    HttpClient client;
    client.SetLimits(GetParam().limits);
    const std::optional<HttpError> error = ErrorOf(client, ReportUrl(port, GetParam().code));
    ASSERT_TRUE(error.has_value());
    // Only a part of the text is compared, because the full message can hold the server's port,
    // which differs between runs.
    EXPECT_NE(std::string(error->what()).find(GetParam().expected), std::string::npos)
        << error->what();
    EXPECT_EQ(error->Kind(), GetParam().kind);
    EXPECT_EQ(error->Status(), GetParam().status);
}

// Builds options in a single expression, so that a table row can hold them: change edits default
// options in place, and the result is returned by value.
WeatherServerOptions Faults(auto&& change)
{
    WeatherServerOptions options;
    change(options);
    return options;
}

// The last argument turns each row's name into the test's suffix, so names must be unique and made
// of letters and digits. HugeBody sends 20 * 1024 * 1024 = 20971520 bytes against the default
// limit of 16777216, while BodyOverLimit keeps the normal report and lowers the limit to 100.
// SlowAnswer waits 30 s against a 300 ms timeout, a gap wide enough that a slow machine does not
// change the outcome.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientFailureTest,
    testing::Values(FailureCase{"NotFound",
                                {},
                                "KXXX",
                                {},
                                "HTTP 404 Not Found from http://127.0.0.1:",
                                HttpErrorKind::HttpStatus,
                                404},
                    FailureCase{"ServerError",
                                Faults([](auto& o) { o.failFirstRequest = true; }),
                                "KNYC",
                                {},
                                "HTTP 500 Internal Server Error",
                                HttpErrorKind::HttpStatus,
                                500},
                    FailureCase{"ErrorPage",
                                Faults([](auto& o) { o.errorPage = true; }),
                                "KNYC",
                                {},
                                "HTTP 503 Service Unavailable",
                                HttpErrorKind::HttpStatus,
                                503},
                    FailureCase{"NoAnswer",
                                Faults([](auto& o) { o.dropConnections = true; }),
                                "KNYC",
                                {},
                                "Empty reply from server",
                                HttpErrorKind::Other},
                    FailureCase{"HugeBody",
                                Faults([](auto& o) { o.hugeBodyBytes = 20 * 1024 * 1024; }),
                                "KNYC",
                                {},
                                "is larger than 16777216 bytes",
                                HttpErrorKind::TooLarge},
                    FailureCase{"BodyOverLimit",
                                {},
                                "KNYC",
                                {.maxBodyBytes = 100},
                                "is larger than 100 bytes",
                                HttpErrorKind::TooLarge},
                    FailureCase{"SlowAnswer",
                                Faults([](auto& o) { o.delay = 30s; }),
                                "KNYC",
                                {.timeout = 300ms},
                                "Time-out getting http://127.0.0.1:",
                                HttpErrorKind::TimedOut}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Nothing listens on the port, so the connection attempt itself fails and no HTTP status exists.
// Kind and text are checked separately, as callers may branch on the one and show the other.
TEST(HttpClient, RefusedConnectionIsOfItsKindAndCarriesTheRefusalCode)
{
    HttpClient client;
    const std::optional<HttpError> error = ErrorOf(client, ReportUrl(ClosedLoopbackPort(), "KNYC"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Kind(), HttpErrorKind::Refused);
    EXPECT_NE(std::string(error->what()).find("Connection refused (10061)"), std::string::npos)
        << error->what();
}

TEST(HttpClient, ProxySeesTheWholeUrlAndTheCredentials)
{
    ProxySeen seen;
    LoopbackServer proxy(PlayProxy(seen));
    HttpClient client;
    client.SetProxy({QStringLiteral("127.0.0.1"), proxy.Port(), QStringLiteral("user"),
                     QStringLiteral("s3cret")});
    // Names under .invalid never resolve, so the request can succeed only if the client leaves the
    // host name to the proxy.
    const QString url = QStringLiteral("http://weather.invalid:8080/pub/KNYC.TXT");

    EXPECT_EQ(client.Get(url), QByteArray("through the proxy"));
    EXPECT_EQ(seen.target, url.toStdString());
    // Basic authentication sends user and password joined by a colon and encoded in Base64; the
    // expected value is built the same way.
    EXPECT_EQ(seen.authorization, "Basic " + QByteArray("user:s3cret").toBase64().toStdString());
}

// The proxy's port is closed, so the failure arises while credentials are set. The text of such an
// error may be logged or shown, hence the check that the password is not part of it.
TEST(HttpClient, RefusingProxyKeepsTheCredentialsOutOfTheError)
{
    HttpClient client;
    client.SetProxy({QStringLiteral("127.0.0.1"), ClosedLoopbackPort(), QStringLiteral("user"),
                     QStringLiteral("s3cret")});
    const std::optional<HttpError> error =
        ErrorOf(client, QStringLiteral("http://weather.invalid/x.TXT"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Kind(), HttpErrorKind::Refused);
    EXPECT_EQ(std::string(error->what()).find("s3cret"), std::string::npos) << error->what();
}

TEST(HttpClient, DirectConnectionIgnoresTheProxyOfTheEnvironment)
{
    ProxySeen seen;
    LoopbackServer proxy(PlayProxy(seen));
    const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.Port());
    // Both spellings are set, so the test does not depend on which one a library reads. The guards
    // live to the end of the test and thus cover both rounds of the loop.
    const testing_support::ScopedEnvironment lower("http_proxy", proxyUrl.c_str());
    const testing_support::ScopedEnvironment upper("HTTP_PROXY", proxyUrl.c_str());
    WeatherServer server(SampleServerOptions());
    const int port = server.Start();

    // Two ways to say "no proxy": settings left at their defaults, and a host whose port is 0.
    // Each gets a new client, so nothing carries over from the first round.
    for (const ProxySettings& direct :
         {ProxySettings{}, ProxySettings{QStringLiteral("127.0.0.1"), 0, {}, {}}}) {
        HttpClient client;
        client.SetProxy(direct);
        EXPECT_EQ(QString::fromLatin1(client.Get(ReportUrl(port, "KNYC"))),
                  SampleReport(QStringLiteral("KNYC")));
    }
    // The right report alone would not show which way it came; the zero count shows that the proxy
    // took no part.
    EXPECT_EQ(seen.requests, 0);
}

TEST(HttpClient, ARedirectNotFollowedFailsAndFollowedOnRequestWithTheHeaders)
{
    LoopbackServer server([](const httplib::Request& request, httplib::Response& response) {
        if (request.path == "/moved") {
            // set_redirect answers 302 unless told otherwise, which is the status checked below.
            response.set_redirect("/here");
            return;
        }
        // Echoes the headers that reached /here, so the body shows what was sent on the second
        // request, after the redirect.
        response.set_content(
            request.get_header_value("User-Agent") + "|" + request.get_header_value("X-Layer"),
            "text/plain");
    });
    const QString url = QStringLiteral("http://127.0.0.1:%1/moved").arg(server.Port());
    HttpClient client;
    const std::optional<HttpError> error = ErrorOf(client, url);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Kind(), HttpErrorKind::HttpStatus);
    EXPECT_EQ(error->Status(), 302);

    // The same client is used again, so the option also has to take effect after a request that
    // failed.
    client.SetFollowRedirects(true);
    client.SetRequestHeader(QStringLiteral("X-Layer"), QStringLiteral("topo"));
    EXPECT_EQ(client.Get(url).toStdString(),
              std::string("Nimbrel/") + ProgramVersion + " (weather screen saver)|topo");
}

// A listener on loopback that never answers: whether anyone connected to it.
class SilentListener {
public:
    SilentListener()
    {
        // SOCK_NONBLOCK makes accept() in Connected() return at once when nobody has connected,
        // where a blocking socket would hang the test.
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Passed by address to getsockname below, which reads it as the buffer's size and writes
        // back the length used.
        socklen_t size = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(socket_, 4);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
        // The address was bound with port 0, so the system chose a free one; getsockname has put
        // it into address in network byte order.
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(socket_); }
    int Port() const { return port_; }
    bool Connected() const
    {
        // The kernel completes connections into the listen queue without the program's help, so
        // one made earlier is still found here. Each call takes one connection off the queue, so a
        // second call does not report it again.
        const int connection = ::accept(socket_, nullptr, nullptr);
        if (connection >= 0) {
            ::close(connection);
        }
        return connection >= 0;
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

TEST(HttpClient, ARedirectToAnotherProtocolIsNotFollowed)
{
    SilentListener elsewhere;
    for (const char* scheme : {"ftp", "gopher", "telnet"}) {
        const std::string target =
            std::string(scheme) + "://127.0.0.1:" + std::to_string(elsewhere.Port()) + "/x";
        // target is captured by reference and declared before the server, so it is still there
        // while the server's thread runs.
        LoopbackServer server([&](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(target);
        });
        HttpClient client;
        // Short limits keep a wrongly followed redirect from stalling the test: the listener never
        // answers, so it would end as a timeout.
        client.SetLimits({.connectTimeout = 2s, .timeout = 3s});
        client.SetFollowRedirects(true);
        const std::optional<HttpError> error =
            ErrorOf(client, QStringLiteral("http://127.0.0.1:%1/").arg(server.Port()));
        ASSERT_TRUE(error.has_value()) << scheme;
        // Two signs are checked: an error other than a timeout means the client did not wait on
        // the silent listener, and Connected() shows that it never reached it.
        EXPECT_NE(error->Kind(), HttpErrorKind::TimedOut) << scheme;
        EXPECT_FALSE(elsewhere.Connected()) << scheme;
    }
}

TEST(HttpClient, AHeaderSetAgainReplacesTheOneOfThatName)
{
    LoopbackServer server([](const httplib::Request& request, httplib::Response& response) {
        // Sends back how many Accept headers arrived along with the value, since a duplicate would
        // not show in the value alone.
        response.set_content(std::to_string(request.get_header_value_count("Accept")) + "|" +
                                 request.get_header_value("Accept"),
                             "text/plain");
    });
    HttpClient client;
    client.SetRequestHeader(QStringLiteral("Accept"), QStringLiteral("text/html"));
    // Differs from the first name only in case. HTTP header names ignore case, so this must
    // replace the first value: the answer is "1|...", not "2|...".
    client.SetRequestHeader(QStringLiteral("accept"), QStringLiteral("application/geo+json"));
    EXPECT_EQ(client.Get(QStringLiteral("http://127.0.0.1:%1/").arg(server.Port())).toStdString(),
              "1|application/geo+json");
}

TEST(HttpClient, AResponseCarriesItsStatusAndLastModifiedTime)
{
    LoopbackServer server([](const httplib::Request& request, httplib::Response& response) {
        if (request.path == "/dated") {
            response.set_header("Last-Modified", "Tue, 21 Jan 2025 11:54:07 GMT");
        }
        // A success status other than 200, so the test shows that the real status is passed on and
        // that 203 is not treated as a failure.
        response.status = 203;
        response.set_content("still", "image/gif");
    });
    HttpClient client;
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.Port());
    const HttpResponse dated = client.GetResponse(base + QStringLiteral("/dated"));
    EXPECT_EQ(dated.status, 203);
    EXPECT_EQ(dated.body, QByteArray("still"));
    EXPECT_EQ(dated.lastModified, QDateTime(QDate(2025, 1, 21), QTime(11, 54, 7), Qt::UTC));
    // Without the header the time is absent, not a default date.
    EXPECT_EQ(client.GetResponse(base + QStringLiteral("/undated")).lastModified, std::nullopt);
}

// A time no server clock can mean is no time: the caller takes the arrival, as for none.
TEST(HttpClient, ALastModifiedOutsideTheSaneWindowIsNone)
{
    // The handler reads this through a reference, so one server can send a different date for each
    // round. It is set before the request goes out, and GetResponse returns only after the answer.
    std::string lastModified;
    LoopbackServer server([&](const httplib::Request&, httplib::Response& response) {
        response.set_header("Last-Modified", lastModified);
        response.set_content("still", "image/gif");
    });
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server.Port());
    // Two dates lie far in the future and two in the past. All four are well-formed, so it is
    // their value that must be turned down, not their syntax.
    for (const char* time : {"Fri, 31 Dec 9999 23:59:59 GMT", "Thu, 01 Jan 2094 00:00:00 GMT",
                             "Mon, 31 Dec 1989 23:59:59 GMT", "Thu, 01 Jan 1970 00:00:00 GMT"}) {
        lastModified = time;
        HttpClient client;
        EXPECT_EQ(client.GetResponse(url).lastModified, std::nullopt) << time;
    }
}

TEST(HttpClient, AbortCheckAbandonsTheRequest)
{
    // The 60 s delay keeps the answer from arriving first, so the request is still pending when
    // the abort check is consulted.
    WeatherServer server(Faults([](auto& o) {
        o.delay = 60s;
        o.reportFolder = SampleServerOptions().reportFolder;
    }));
    const int port = server.Start();
    HttpClient client;
    // Says "abort" from the first call on. The kind must then be Aborted and not TimedOut, so that
    // callers can tell a stop they asked for from a failing server.
    client.SetAbortCheck([] { return true; });
    const std::optional<HttpError> error = ErrorOf(client, ReportUrl(port, "KNYC"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Kind(), HttpErrorKind::Aborted);
    EXPECT_NE(std::string(error->what()).find("abandoned"), std::string::npos);
}

}  // namespace
}  // namespace nimbrel::platform
