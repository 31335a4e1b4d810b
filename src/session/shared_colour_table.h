#pragma once

#include <QImage>
#include <span>

namespace nimbrel {

// Frames of few colours, as today's stills are, become indices into one colour table shared by
// them all: a quarter of the memory, and still a frame compares with the next byte for byte.
// Frames of more colours together than a table holds, or of a format with transparency, stay
// as they are. Null frames stay null.
void ShareOneColourTable(std::span<QImage> frames);

}  // namespace nimbrel
