#pragma once

namespace nimbrel {

// Takes the process-wide guard "Brindle"; false when another running copy holds it. Where the
// guard cannot be set up at all, this copy runs unguarded.
bool AcquireSingleInstance();

// Gives the guard up (a preview does, so it never blocks a full-screen or configure run);
// doing so again does nothing.
void ReleaseSingleInstance();

}  // namespace nimbrel
