#include "startup/conditions_command.h"

#include <QCoreApplication>
#include <QLabel>
#include <cstdio>

#include "display/form1.h"
#include "state/app_state.h"

namespace nimbrel {

int RunConditions(AppState& state)
{
    TForm1 form(state);
    form.RunWeather(true, 1);
    // The fetch ends after its hand-over, or after every station has failed.
    while (form.DownloadsPending()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (!form.Observation().HaveObservation) {
        std::fprintf(stderr, "nimbrel: no observation could be fetched from %s\n",
                     qUtf8Printable(state.settings.ObservationServer));
        return 1;
    }
    for (const QLabel* label : form.TempLabs()) {
        std::printf("%s\n", qUtf8Printable(label->text()));
    }
    return 0;
}

}  // namespace nimbrel
