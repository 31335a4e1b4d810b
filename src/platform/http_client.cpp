/*
 * Performs blocking HTTP GETs over one libcurl handle. The setters only store values in Impl; each
 * request resets the handle, sets its options anew from those values and runs with a Transfer of
 * its own, which the libcurl callbacks fill with the body and the reason phrase. Failure turns a
 * libcurl error into an HttpError, while GetResponse itself throws one for a status outside 2xx.
 * The handle lives as long as the client, so open connections can carry over from one request to
 * the next.
 */
#include "platform/http_client.h"

#include <curl/curl.h>

#include <QMap>
#include <QUrl>
#include <cerrno>
#include <mutex>
#include <string>

#include "platform/server_time.h"
#include "version.h"

namespace nimbrel::platform {
namespace {

// Counts only while redirects are followed; going over it makes libcurl fail the request, which
// Failure reports as Other.
constexpr long MaxRedirects = 10;

// Shared by the background start and every client's constructor: whichever comes second waits in
// call_once until the set-up is over, so no handle is made before it.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::future<void> PrepareHttpInBackground() { return std::async(std::launch::async, InitCurlOnce); }

namespace {

// What one request collects while it runs.
struct Transfer {
    QByteArray body;
    std::size_t maxBodyBytes = 0;
    bool overLimit = false;
    QString statusReason;
    // Points at the client's own check; stays null when none is set, and CheckAbort is then not
    // installed.
    const std::function<bool()>* shouldAbort = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Called for each piece of the body as it arrives. With a limit of 100 bytes and 90 collected, a
// piece of 10 still fits, while one of 11 sets overLimit and ends the request. The flag lets
// Failure tell this write error from others.
size_t AppendBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (static_cast<size_t>(transfer->body.size()) + length > transfer->maxBodyBytes) {
        transfer->overLimit = true;
        return 0;  // ends the request with a write error
    }
    transfer->body.append(data, static_cast<qsizetype>(length));
    return length;
}

// Keeps the reason phrase of the latest status line ("HTTP/1.1 404 Not Found").
size_t ReadHeaderLine(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t length = size * count;
    const QString line = QString::fromLatin1(data, static_cast<qsizetype>(length)).trimmed();
    if (line.startsWith(QLatin1String("HTTP/"))) {
        // Field 2 and all after it, so "Not Found" stays whole; an answer without a phrase gives
        // an empty text. When redirects are followed, each answer's status line replaces the one
        // before.
        transfer->statusReason = line.section(u' ', 2);
    }
    return length;
}

// Any result but 0 makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which Failure reports as
// Aborted.
int CheckAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<Transfer*>(user);
    return (*transfer->shouldAbort)() ? 1 : 0;
}

QString HostAndPort(const QString& host, int port) { return host + u':' + QString::number(port); }

HttpError Error(HttpErrorKind kind, const QString& text)
{
    return HttpError(text.toStdString(), kind);
}

bool IsSuccess(long status) { return status >= 200 && status < 300; }

// To be asked after the request has run and before the handle is reset. A missing header, a
// negative time and a time the plausibility check turns down all give nothing, never an error.
std::optional<QDateTime> FileTime(CURL* handle)
{
    // libcurl also answers -1 when the server sent no usable time.
    curl_off_t seconds = -1;
    if (curl_easy_getinfo(handle, CURLINFO_FILETIME_T, &seconds) != CURLE_OK || seconds < 0) {
        return std::nullopt;
    }
    const QDateTime time = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), Qt::UTC);
    if (!IsPlausibleServerTime(time, QDateTime::currentDateTimeUtc())) {
        return std::nullopt;
    }
    return time;
}

}  // namespace

QString UserAgentText()
{
    return QStringLiteral("Nimbrel/%1 (weather screen saver)").arg(QLatin1String(ProgramVersion));
}

// The handle's options point into this object (the header list, the abort check), so it must stay
// in place while a request runs.
struct HttpClient::Impl {
    CURL* handle = curl_easy_init();
    ProxySettings proxy;
    HttpLimits limits;
    bool followRedirects = false;
    bool reuseConnections = false;
    bool freshConnection = false;
    QMap<QString, QString> headerValues;  // whole lines by lower-case name
    curl_slist* headers = nullptr;
    std::function<bool()> shouldAbort;

    ~Impl()
    {
        curl_slist_free_all(headers);
        curl_easy_cleanup(handle);
    }

    // A server without a port above 0 counts as no proxy; PrepareProxy and ConnectFailure both ask
    // here, so an error names the host really dialled.
    bool UsesProxy() const { return !proxy.server.isEmpty() && proxy.port > 0; }
    void Prepare(const QString& url, Transfer& transfer);
    void PrepareTimeouts(const QString& url);
    void PrepareProxy();
    void PrepareCallbacks(Transfer& transfer);
    HttpError Failure(CURLcode code, const QString& url, const Transfer& transfer) const;
    HttpError ConnectFailure(const QString& url, const Transfer& transfer) const;
};

void HttpClient::Impl::Prepare(const QString& url, Transfer& transfer)
{
    // Drops the last request's options, with their pointers to a Transfer that is gone, but keeps
    // open connections for reuse. Everything below must therefore be set again each time.
    curl_easy_reset(handle);
    // libcurl copies text options, so the temporary strings here and below may die at the end of
    // their statements.
    curl_easy_setopt(handle, CURLOPT_URL, url.toStdString().c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // time-outs must not raise signals in threads
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, reuseConnections ? 0L : 1L);
    curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, freshConnection ? 1L : 0L);
    // A fresh connection is asked for one request only.
    freshConnection = false;
    curl_easy_setopt(handle, CURLOPT_USERAGENT, UserAgentText().toStdString().c_str());
    curl_easy_setopt(handle, CURLOPT_FILETIME, 1L);  // reads Last-Modified
    PrepareTimeouts(url);
    // Refuses a body whose announced size is over the limit before reading it; AppendBody catches
    // one that grows past the limit unannounced.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(limits.maxBodyBytes));
    // A server's redirect must never take us to FTP, a file or any other protocol.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, followRedirects ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MaxRedirects);
    // Unlike text options, the list is not copied: it must live until the request is over.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, transfer.errorText);
    PrepareProxy();
    PrepareCallbacks(transfer);
}

// Each time-out is cut to the time left before the deadline; none left fails the request unasked.
void HttpClient::Impl::PrepareTimeouts(const QString& url)
{
    using namespace std::chrono;
    // With the default 15 s and 60 s and 20 s left, connecting may take 15 s and the whole request
    // 20 s; with 5 s left, both get 5 s.
    milliseconds connect = limits.connectTimeout;
    milliseconds whole = limits.timeout;
    if (limits.deadline != steady_clock::time_point::max()) {
        const auto left = duration_cast<milliseconds>(limits.deadline - steady_clock::now());
        // The cast drops fractions, so less than one millisecond counts as none. A 0 must not
        // reach libcurl, which would take it as its default time-out for connecting and as no
        // limit for the whole.
        if (left <= milliseconds::zero()) {
            throw Error(HttpErrorKind::TimedOut,
                        QStringLiteral("Time-out getting %1 (the fetch's time is up)").arg(url));
        }
        connect = std::min(connect, left);
        whole = std::min(whole, left);
    }
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(whole.count()));
}

void HttpClient::Impl::PrepareProxy()
{
    if (!UsesProxy()) {
        // An empty proxy also keeps libcurl from taking one from http_proxy and its kin.
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
        return;
    }
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy.server.toStdString().c_str());
    curl_easy_setopt(handle, CURLOPT_PROXYPORT, static_cast<long>(proxy.port));
    if (!proxy.userName.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, proxy.userName.toStdString().c_str());
        curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, proxy.password.toStdString().c_str());
    }
}

void HttpClient::Impl::PrepareCallbacks(Transfer& transfer)
{
    // Must be set before the request runs: at its initial 0 the first byte of a body would be over
    // the limit.
    transfer.maxBodyBytes = limits.maxBodyBytes;
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, ReadHeaderLine);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    if (shouldAbort) {
        transfer.shouldAbort = &shouldAbort;
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, CheckAbort);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
        // libcurl leaves the progress callback uncalled unless this is switched off.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    }
}

// Names the proxy instead of the server when one is used, since that is the connection that
// failed. The system's error number singles out a refusal; other causes carry libcurl's own text.
HttpError HttpClient::Impl::ConnectFailure(const QString& url, const Transfer& transfer) const
{
    const QUrl parsed(url);
    const QString target = UsesProxy()
                               ? QStringLiteral("proxy ") + HostAndPort(proxy.server, proxy.port)
                               : HostAndPort(parsed.host(), parsed.port(80));
    long osError = 0;
    curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &osError);
    if (osError == ECONNREFUSED) {
        return Error(HttpErrorKind::Refused,
                     QStringLiteral("Connection refused (%1) connecting to %2")
                         .arg(QLatin1String(ConnectionRefusedCode), target));
    }
    return Error(HttpErrorKind::Other,
                 QStringLiteral("Could not connect to %1: %2")
                     .arg(target, QString::fromLocal8Bit(transfer.errorText)));
}

HttpError HttpClient::Impl::Failure(CURLcode code, const QString& url,
                                    const Transfer& transfer) const
{
    // The error buffer holds the more exact text but may be left empty; the general text for the
    // code then stands in.
    const QString detail = transfer.errorText[0] != '\0'
                               ? QString::fromLocal8Bit(transfer.errorText)
                               : QString::fromLatin1(curl_easy_strerror(code));
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return ConnectFailure(url, transfer);
        case CURLE_OPERATION_TIMEDOUT:
            return Error(HttpErrorKind::TimedOut,
                         QStringLiteral("Time-out getting %1 (%2)").arg(url, detail));
        case CURLE_FILESIZE_EXCEEDED:
            return Error(HttpErrorKind::TooLarge,
                         QStringLiteral("Response from %1 is larger than %2 bytes")
                             .arg(url)
                             .arg(limits.maxBodyBytes));
        case CURLE_WRITE_ERROR:
            if (transfer.overLimit) {
                // Goes one level deep only, as the case for that code returns at once.
                return Failure(CURLE_FILESIZE_EXCEEDED, url, transfer);
            }
            break;
        case CURLE_ABORTED_BY_CALLBACK:
            return Error(HttpErrorKind::Aborted,
                         QStringLiteral("Request for %1 abandoned").arg(url));
        default:
            break;
    }
    return Error(HttpErrorKind::Other,
                 QStringLiteral("Request for %1 failed: %2").arg(url, detail));
}

HttpClient::HttpClient()
{
    InitCurlOnce();
    impl_ = std::make_unique<Impl>();
    // Throwing here still destroys impl_; libcurl's clean-up calls accept null.
    if (impl_->handle == nullptr) {
        throw HttpError("The HTTP library could not be started");
    }
}

HttpClient::~HttpClient() = default;

void HttpClient::SetProxy(const ProxySettings& proxy) { impl_->proxy = proxy; }

// The deadline is a point in time, not a span, so repeated requests share what is left of it,
// while the two time-outs start afresh with each.
void HttpClient::SetLimits(const HttpLimits& limits) { impl_->limits = limits; }

void HttpClient::SetFollowRedirects(bool follow) { impl_->followRedirects = follow; }

void HttpClient::SetReuseConnections(bool reuse) { impl_->reuseConnections = reuse; }

// Closes nothing by itself; the flag waits for the next Prepare.
void HttpClient::CloseConnection() { impl_->freshConnection = true; }

void HttpClient::SetRequestHeader(const QString& name, const QString& value)
{
    // The lower-case key makes "accept" replace an earlier "Accept", and the line is sent in the
    // newer spelling.
    impl_->headerValues.insert(name.toLower(), name + QStringLiteral(": ") + value);
    // A curl_slist can only be appended to, so a replaced header means building the whole list
    // again. The handle may still point at the freed list until Prepare sets the new one.
    curl_slist_free_all(impl_->headers);
    impl_->headers = nullptr;
    for (const QString& line : std::as_const(impl_->headerValues)) {
        impl_->headers = curl_slist_append(impl_->headers, line.toStdString().c_str());
    }
}

void HttpClient::SetAbortCheck(std::function<bool()> shouldAbort)
{
    impl_->shouldAbort = std::move(shouldAbort);
}

QByteArray HttpClient::Get(const QString& url) { return GetResponse(url).body; }

HttpResponse HttpClient::GetResponse(const QString& url)
{
    Transfer transfer;
    impl_->Prepare(url, transfer);
    const CURLcode code = curl_easy_perform(impl_->handle);
    if (code != CURLE_OK) {
        throw impl_->Failure(code, url, transfer);
    }
    long status = 0;
    curl_easy_getinfo(impl_->handle, CURLINFO_RESPONSE_CODE, &status);
    // With redirects not followed, a 301 ends up here too and is thrown as HttpStatus.
    if (!IsSuccess(status)) {
        const QString statusLine =
            QStringLiteral("HTTP %1 %2").arg(status).arg(transfer.statusReason);
        // Reads "HTTP 404 Not Found from URL"; trimming removes the space left by an empty reason
        // phrase.
        throw HttpError((statusLine.trimmed() + QStringLiteral(" from ") + url).toStdString(),
                        HttpErrorKind::HttpStatus, static_cast<int>(status));
    }
    return {static_cast<int>(status), std::move(transfer.body), FileTime(impl_->handle)};
}

}  // namespace nimbrel::platform
