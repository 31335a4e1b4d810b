/*
 * Puts a recording error handler around one request. The handler and the recorded code are shared
 * process-wide, so calls must not overlap.
 */
#include "platform/x11_errors.h"

namespace nimbrel::platform {

namespace {

int lastErrorCode = 0;

int RecordError(Display*, XErrorEvent* event)
{
    lastErrorCode = event->error_code;
    return 0;
}

}  // namespace

bool WithoutXErrors(Display* display, const std::function<void()>& request)
{
    lastErrorCode = 0;
    const auto previous = XSetErrorHandler(RecordError);
    request();
    // Errors arrive asynchronously; this must precede restoring the handler.
    XSync(display, False);
    XSetErrorHandler(previous);
    return lastErrorCode == 0;
}

}  // namespace nimbrel::platform
