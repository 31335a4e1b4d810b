#pragma once

#include <chrono>
#include <functional>

namespace nimbrel {

// Lets the thread's events run, blocking while none arrive, until `done` holds or the time limit
// has passed; true when `done` held. Whatever `done` waits for must post an event when it changes
// (a fetch thread's end does), or the wait lasts until the limit.
bool WaitForEvents(const std::function<bool()>& done, std::chrono::milliseconds timeLimit);

}  // namespace nimbrel
