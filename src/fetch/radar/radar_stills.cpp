/*
 * Downloads a site's numbered radar stills one by one and returns them oldest first.
 * DownloadRadarStills counts up from the newest, number 0; for each number FetchStill makes the
 * request, checks and decodes the GIF and fits it to the frame size, turning an HTTP error into a
 * cause instead of letting it through. OldestFirst then reverses the collected stills and sorts
 * them by time if each has one from the server.
 */
#include "fetch/radar/radar_stills.h"

#include <algorithm>

#include "fetch/download_failure.h"
#include "fetch/image_signatures.h"
#include "fetch/radar/radar_paths.h"
#include "platform/gif_image.h"
#include "sites/radar_site_geo.h"

namespace nimbrel {

namespace {

constexpr QRgb Black = 0xFF000000;

// A still with the origin of its time. The time of arrival cannot order stills: the newest is
// asked for first, so by arrival it would look like the oldest.
struct Arrival {
    RadarStill still;
    bool timeFromHeader = false;
};

std::optional<QImage> DecodeStill(const QByteArray& bytes)
{
    // The signature is checked first, so that an error page sent in place of a picture does not
    // reach the decoder.
    if (!IsGifData(bytes)) {
        return std::nullopt;
    }
    const std::optional<platform::GifImage> gif = platform::GifImage::Decode(bytes);
    if (!gif) {
        return std::nullopt;
    }
    return FitRadarPicture(gif->ToIndexedImage(Black));
}

// One still, or why it did not come.
struct StillAnswer {
    std::optional<Arrival> arrival;
    QString cause;
    bool abandoned = false;  // the abort check ended the request: ask nothing more
};

StillAnswer FetchStill(platform::HttpClient& client, const QString& url)
{
    try {
        const platform::HttpResponse response = client.GetResponse(url);
        const std::optional<QImage> picture = DecodeStill(response.body);
        if (!picture) {
            return {std::nullopt, QStringLiteral("the answer is no GIF picture")};
        }
        const QDateTime time = response.lastModified.value_or(QDateTime::currentDateTimeUtc());
        return {Arrival{{time, *picture}, response.lastModified.has_value()}, QString()};
    } catch (const platform::HttpError& error) {
        // Only HttpError is turned into an answer; other exceptions leave the download.
        return {std::nullopt, FailureCause(error),
                error.Kind() == platform::HttpErrorKind::Aborted};
    }
}

// Newest first, as they were asked for; oldest first on return.
std::vector<RadarStill> OldestFirst(std::vector<Arrival> arrivals)
{
    std::reverse(arrivals.begin(), arrivals.end());
    const bool allTimed = std::all_of(arrivals.begin(), arrivals.end(),
                                      [](const Arrival& a) { return a.timeFromHeader; });
    // A single still without a server time keeps the order by number for the whole list. The sort
    // matters when the server renumbers during the download; being stable, it leaves stills of
    // equal time in their number order, and none is dropped.
    if (allTimed) {
        std::stable_sort(arrivals.begin(), arrivals.end(), [](const Arrival& a, const Arrival& b) {
            return a.still.time < b.still.time;
        });
    }
    std::vector<RadarStill> stills;
    for (Arrival& arrival : arrivals) {
        stills.push_back(std::move(arrival.still));
    }
    return stills;
}

}  // namespace

QString RadarStillPath(const QString& icao, int number)
{
    return QStringLiteral("/ridge/standard/%1_%2.gif").arg(icao.toUpper()).arg(number);
}

QImage FitRadarPicture(const QImage& picture)
{
    const QSize frame(RadarPictureWidth, RadarPictureHeight);
    if (picture.size() == frame || picture.isNull()) {
        return picture;
    }
    // Scaled to the largest size that fits: 1200 x 550 becomes 600 x 275, without padding to the
    // full frame.
    return picture.scaled(frame, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

RadarStills DownloadRadarStills(platform::HttpClient& client, const QString& server,
                                const QString& icao, int count, MissingNewest missingNewest)
{
    std::vector<Arrival> arrivals;
    QString failure;
    for (int number = 0; number < count; ++number) {
        StillAnswer answer = FetchStill(client, RadarUrl(server, RadarStillPath(icao, number)));
        if (answer.arrival) {
            arrivals.push_back(std::move(*answer.arrival));
        } else if (number == 0) {
            // Only the newest still's cause is kept; a later still that is missing leaves
            // `failure` as it was.
            failure = answer.cause;
        }
        // Can be true only in the first round, so EndDownload saves the remaining requests to a
        // server without stills, while a gap further on never ends the loop.
        const bool noneKept =
            number == 0 && !answer.arrival && missingNewest == MissingNewest::EndDownload;
        if (answer.abandoned || noneKept) {
            break;
        }
    }
    return {OldestFirst(std::move(arrivals)), failure};
}

}  // namespace nimbrel
