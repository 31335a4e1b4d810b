// The preview: the display shrunk into the host window, drawn by a runner of its own.
#include "display/form1.h"
#include "display/preview_runner.h"

namespace nimbrel {

void TForm1::StartPreview()
{
    preview_ = new PreviewRunner(
        static_cast<unsigned long>(state_.HostWindow), state_.objects->PreviewBitmap,
        [this](int pass) -> const QImage& { return PaintPreviewPass(pass); }, this);
    connect(preview_, &PreviewRunner::Started, this, &TForm1::PreviewStarted);
    connect(preview_, &PreviewRunner::Ended, this, &TForm1::PreviewEnded);
    preview_->Start();
}

bool TForm1::PreviewFinished() const { return preview_ != nullptr && preview_->IsFinished(); }

// The first pass starts the observation fetch, the second the radar's.
const QImage& TForm1::PaintPreviewPass(int pass)
{
    const Settings& settings = CurrentSettings();
    DrawMainClock(session_.CurrentTime());
    if (pass == 0 && settings.ShowTemperature) {
        session_.RunWeather(true, 1);
    } else if (pass == 1 && settings.ShowRadar) {
        session_.RunRadar(true, false);
    }
    PaintScreenBMP();
    return ScreenBitmap();
}

}  // namespace nimbrel
