// Any bytes as a line of the station directory and as a coordinate text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "directory/directory_line.h"

using namespace nimbrel;

namespace {

// A position read from any text lies on the globe.
void CheckPosition(const std::optional<GeoPosition>& position)
{
    if (position && !(std::abs(position->latitude) <= 90 && std::abs(position->longitude) <= 180)) {
        std::fprintf(stderr, "position %g, %g is off the globe\n", position->latitude,
                     position->longitude);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
    if (const auto line = ParseDirectoryLine(text)) {
        CheckPosition(line->position);
    }
    CheckPosition(ParseStationPosition(text));
    ParseCoordinate(text);
    return 0;
}
