// Any bytes as the program's arguments (separated by NUL bytes), read as a start reads them.
#include "commands/command_line.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "commands/nearest_command.h"
#include "sites/radar_tables.h"
#include "startup/saver_command.h"

using namespace nimbrel;

namespace {

// Splitting keeps empty pieces, so the bytes a, NUL, NUL, b give three arguments with an empty one
// in the middle, and empty input gives one empty argument.
QStringList Arguments(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList arguments;
    for (const QByteArray& argument : bytes.split('\0')) {
        arguments << QString::fromLocal8Bit(argument);
    }
    return WithLongOptionsSpelledOut(arguments);
}

// Both sides must lie from 1 to MaxSnapshotSide inclusive; a zero or negative side fails.
bool IsSnapshotSize(QSize size)
{
    const auto inRange = [](int side) { return side >= 1 && side <= MaxSnapshotSide; };
    return inRange(size.width()) && inRange(size.height());
}

// An accepted hack names where to draw, and a site of the table if any.
bool IsHackWindow(const HackCommand& hack)
{
    // Without the root window, an id has to be nonzero and fit in 32 bits.
    const bool window = hack.root || (hack.windowId >= 1 && hack.windowId <= 0xFFFFFFFFLL);
    // An index of -1 stands for no chosen site; RadarSiteCount itself is already one past the
    // table.
    return window && hack.siteIndex >= -1 && hack.siteIndex < RadarSiteCount;
}

// The poles and the 180th meridian count as on the globe. A NaN coordinate fails, since its
// comparisons are false.
bool IsOnTheGlobe(GeoPosition position)
{
    return std::abs(position.latitude) <= 90 && std::abs(position.longitude) <= 180;
}

}  // namespace

// Feeds one argument list to the long-option reader and the hack reader, and aborts when either
// accepts a value outside its range, which the fuzzer records as a crash. Refused input is a
// normal outcome.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList arguments = Arguments(data, size);
    const LongCommand command = ReadLongOptions(arguments);
    // Checked for every command read without an error, whichever option it holds, so the size left
    // when none is given has to be in range too.
    if (command.error.isEmpty() && !IsSnapshotSize(command.desktopSize)) {
        std::fprintf(stderr, "accepted a desktop of %dx%d\n", command.desktopSize.width(),
                     command.desktopSize.height());
        std::abort();
    }
    if (command.option == LongOption::Nearest) {
        const PositionReading reading = ReadPosition(command.position);
        // A text that could not be read gives no position and passes; just an accepted one is held
        // to the limits.
        if (reading.position && !IsOnTheGlobe(*reading.position)) {
            std::fprintf(stderr, "accepted the position %g,%g\n", reading.position->latitude,
                         reading.position->longitude);
            std::abort();
        }
    }
    const HackCommand hack = ReadHackOptions(arguments);
    if (hack.error.isEmpty() && hack.requested && !IsHackWindow(hack)) {
        std::fprintf(stderr, "accepted a hack without a window or with site %d\n", hack.siteIndex);
        std::abort();
    }
    // The saver's own arguments are read when neither a long option nor a hack was asked for. The
    // results are dropped: these two calls just have to return for any text.
    if (command.option == LongOption::None && !hack.requested) {
        ReadSaverMode(arguments);
        SkipsLoadingSettings(arguments);
    }
    return 0;
}
