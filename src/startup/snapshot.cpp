#include "startup/snapshot.h"

#include <QImageWriter>
#include <cstdio>

#include "display/form1.h"
#include "state/app_state.h"
#include "util/event_wait.h"

namespace nimbrel {

namespace {

// How long the picture waits for the downloads of the first tick to hand their results over.
constexpr std::chrono::seconds DownloadTimeLimit(30);

}  // namespace

int RunSnapshot(AppState& state, const QString& path)
{
    state.saverMode = SaverMode::FullScreen;
    WeatherSession session(state.settings, DisplaySessionOptions(state));
    TForm1 form(state, session);
    session.MainTimerTimer();
    WaitForEvents([&session] { return !session.DownloadsPending(); }, DownloadTimeLimit);
    QImageWriter writer(path, "png");
    if (!writer.write(form.PaintSnapshotBMP())) {
        std::fprintf(stderr, "nimbrel: could not write the snapshot %s: %s\n", qUtf8Printable(path),
                     qUtf8Printable(writer.errorString()));
        return 1;
    }
    return 0;
}

}  // namespace nimbrel
