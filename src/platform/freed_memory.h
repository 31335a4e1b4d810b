#pragma once

namespace nimbrel::platform {

// Hands the pages of freed memory back to the system. A refresh frees the ten frames of the
// last one and the pictures it composed them from; the allocator keeps their pages otherwise.
void ReturnFreedMemory();

}  // namespace nimbrel::platform
