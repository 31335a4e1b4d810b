/*
 * Acquire and release share one lock object, built on first use and kept until the process exits.
 */
#include "startup/single_instance.h"

#include "platform/instance_lock.h"

namespace nimbrel {

namespace {

platform::InstanceLock& Guard()
{
    static platform::InstanceLock guard(platform::InstanceLockPath(QStringLiteral("Brindle")));
    return guard;
}

}  // namespace

bool AcquireSingleInstance()
{
    // Failure to set up the lock counts as success; only another holder refuses the start.
    return Guard().TryLock() != platform::InstanceLock::Result::HeldElsewhere;
}

void ReleaseSingleInstance() { Guard().Release(); }

}  // namespace nimbrel
