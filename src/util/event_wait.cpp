#include "util/event_wait.h"

#include <QCoreApplication>
#include <QTimer>

namespace nimbrel {

bool WaitForEvents(const std::function<bool()>& done, std::chrono::milliseconds timeLimit)
{
    QTimer limit;  // its expiry also wakes the wait below
    limit.setSingleShot(true);
    limit.start(timeLimit);
    while (!done() && limit.isActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

}  // namespace nimbrel
