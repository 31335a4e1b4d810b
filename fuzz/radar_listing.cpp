// Any bytes as a server's directory page, read the way the radar fetch reads its listings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fetch/radar/radar_listing.h"
#include "util/text_helpers.h"

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray page(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // A listing gives the newest ten names or nothing, never another count.
    const auto names = ReadListing(page, QStringLiteral("N0R"), QStringLiteral(".gif"));
    if (names && names->size() != ListingNameCount) {
        std::fprintf(stderr, "a listing of %lld names\n", static_cast<long long>(names->size()));
        std::abort();
    }
    try {
        GetWordNum(SplitLines(QString::fromLatin1(page)), QStringLiteral("_"), QStringLiteral("."));
    } catch (const FieldRangeError&) {
        // A line over 255 characters: the fetch counts the listing as failed.
    }
    return 0;
}
