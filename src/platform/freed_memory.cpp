/*
 * Has the C library's allocator release free heap memory, keeping no extra padding.
 */
#include "platform/freed_memory.h"

#include <malloc.h>

namespace nimbrel::platform {

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace nimbrel::platform
