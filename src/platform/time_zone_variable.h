#pragma once

#include <QString>

namespace nimbrel::platform {

// The C library (and Qt through it) reads the zone that $TZ names as a file: a FIFO there blocks
// the start for good and a device is read without end. When $TZ names something that exists
// but is not a regular file, this removes $TZ, so that the system's zone applies, and returns a
// line for stderr saying so; otherwise it changes nothing and returns an empty text. Call it
// before anything reads the time zone.
QString DropTimeZoneThatIsNoFile();

}  // namespace nimbrel::platform
