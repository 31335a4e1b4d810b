// The requests of a radar fetch: the fixed layers, the listings and the pictures of one layer.
#include <algorithm>

#include "fetch/image_signatures.h"
#include "fetch/radar/radar_fetch_thread.h"
#include "fetch/radar/radar_listing.h"
#include "platform/jpeg_image.h"

namespace nimbrel {

namespace {

// The fixed layers, in the order they are requested.
struct FixedLayer {
    RadarLayer layer;
    bool Settings::*wanted;
    const char* folder;
    const char* stem;
    const char* extension;
};

constexpr std::array<FixedLayer, 6> FixedLayers{{
    {RadarLayer::Topo, &Settings::TopoBoxChecked, "/ridge/Overlays/Topo/", "Topo_", ".jpg"},
    {RadarLayer::County, &Settings::CountiesBoxChecked, "/ridge/Overlays/County/", "County_",
     ".gif"},
    {RadarLayer::Rivers, &Settings::RiversBoxChecked, "/ridge/Overlays/Rivers/", "Rivers_", ".gif"},
    {RadarLayer::Highways, &Settings::HighwaysBoxChecked, "/ridge/Overlays/Highways/", "Highways_",
     ".gif"},
    {RadarLayer::Cities, &Settings::CitiesBoxChecked, "/ridge/Overlays/Cities/", "City_", ".gif"},
    {RadarLayer::RangeRing, &Settings::RangeRingBoxChecked, "/ridge/Overlays/RangeRings/",
     "RangeRing_", ".gif"},
}};

}  // namespace

bool TMyThread2::FetchOverlays(const QString& productCode, const QString& siteCode)
{
    const QString range = RangeWord(productCode);
    const FixedLayer& county = FixedLayers[1];
    // Asked once whatever the settings say; its outcome counts for nothing, so its picture is not
    // decoded.
    Get(OverlayPath(county.folder, county.stem, county.extension, siteCode, range));
    CheckStop();
    bool any = false;
    for (const FixedLayer& fixed : FixedLayers) {
        layers_.Loaded(fixed.layer) = false;
        const bool rangeRingFits = fixed.layer != RadarLayer::RangeRing || range == "Short";
        if (!(settings_.*fixed.wanted) || !rangeRingFits) {
            continue;
        }
        const QString path =
            OverlayPath(fixed.folder, fixed.stem, fixed.extension, siteCode, range);
        FetchTwice(fixed.layer, [&] {
            if (fixed.layer == RadarLayer::Topo) {
                return FetchJpeg(path, layers_.RadarJpegImage);
            }
            return FetchGif(path, layers_.RadarGifImages[GifSlotOf(fixed.layer)]);
        });
        CheckStop();
        any = any || layers_.Loaded(fixed.layer);
    }
    return any;
}

// A request that timed out is not asked again: the server would keep the fetch waiting as long.
// Nor is one answered 404: Get does not ask it twice.
void TMyThread2::FetchTwice(RadarLayer layer, const std::function<bool()>& request)
{
    layers_.Loaded(layer) = request();
    CheckStop();
    if (!layers_.Loaded(layer) && !lastRequestTimedOut_) {
        layers_.Loaded(layer) = request();
    }
}

// The client cuts each request to the time left (the deadline is in its limits).
void TMyThread2::LimitNextRequest()
{
    if (std::chrono::steady_clock::now() >= context_.deadline) {
        throw OutOfTime{};
    }
    lastRequestTimedOut_ = false;
}

void TMyThread2::NoteFailure(const QString& url, const platform::HttpError& error)
{
    lastRequestTimedOut_ = error.Kind() == platform::HttpErrorKind::TimedOut;
    if (error.Kind() == platform::HttpErrorKind::HttpStatus && error.Status() == 404) {
        notFound_.insert(url);
    }
}

bool TMyThread2::FetchListing(const QString& directory, const QString& pattern1,
                              const QString& pattern2, QStringList& target)
{
    context_.connectionRefused->store(false);
    const QString host = context_.host->Get();
    if (host.isEmpty()) {
        return false;  // no such server: nothing is asked, so nothing is refused
    }
    QByteArray page;
    client_->CloseConnection();
    LimitNextRequest();
    const QString url = RadarUrl(host, directory);
    try {
        page = client_->Get(url);
    } catch (const platform::HttpError& error) {
        NoteFailure(url, error);
        context_.connectionRefused->store(error.Kind() == platform::HttpErrorKind::Refused);
    }
    client_->CloseConnection();
    if (context_.connectionRefused->load()) {
        return false;
    }
    if (page.isEmpty()) {
        return false;
    }
    target.clear();
    const std::optional<QStringList> names = ReadListing(page, pattern1, pattern2);
    if (!names) {
        return false;
    }
    target = *names;
    return true;
}

std::optional<QByteArray> TMyThread2::Get(const QString& path)
{
    const QString host = context_.host->Get();
    const QString url = RadarUrl(host, path);
    if (host.isEmpty() || notFound_.contains(url)) {
        return std::nullopt;
    }
    LimitNextRequest();
    try {
        return client_->Get(url);
    } catch (const platform::HttpError& error) {
        NoteFailure(url, error);
        return std::nullopt;
    }
}

bool TMyThread2::FetchGif(const QString& path, std::optional<platform::GifImage>& image)
{
    const std::optional<QByteArray> bytes = Get(path);
    if (!bytes || !IsGifData(*bytes)) {
        return false;
    }
    image = platform::GifImage::Decode(*bytes);
    if (!image) {
        return false;
    }
    // Once per download: every frame of the fetch is composed from the cleaned layer.
    image->OptimizeColorMap();
    return true;
}

bool TMyThread2::FetchJpeg(const QString& path, std::optional<QImage>& image)
{
    const std::optional<QByteArray> bytes = Get(path);
    if (!bytes || !IsJpegData(*bytes)) {
        return false;
    }
    image = platform::DecodeJpeg(*bytes);
    return image.has_value();
}

}  // namespace nimbrel
