#pragma once

#include <atomic>
#include <memory>

namespace nimbrel {

// A flag that a fetch thread sets and the window reads (a refused connection, a stop); shared, so a
// thread still running at exit never writes freed memory.
using SharedFlag = std::shared_ptr<std::atomic<bool>>;

}  // namespace nimbrel
