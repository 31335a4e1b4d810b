/*
 * Runs the preview as a small state machine on one timer: waiting for the host, drawing, finished.
 * Each tick does one short piece of work and returns to the event loop.
 */
#include "display/preview_runner.h"

namespace nimbrel {

namespace {

constexpr int PassPause = 100;      // ms between two pictures
constexpr int VisibilityPoll = 20;  // ms between looks at a hidden host

}  // namespace

// The bitmap is held by reference and written on each drawing pass, so it must outlive the runner.
PreviewRunner::PreviewRunner(unsigned long hostWindow, QImage& previewBitmap, PaintPass paint,
                             QObject* parent)
    : QObject(parent), host_(hostWindow), previewBitmap_(previewBitmap), paint_(std::move(paint))
{
    connect(&timer_, &QTimer::timeout, this, &PreviewRunner::Tick);
}

void PreviewRunner::Start()
{
    if (!host_.Exists()) {
        Finish();
        return;
    }
    stage_ = Stage::WaitingForHost;
    // The first look comes as soon as the event loop is free; a hidden host then slows the timer
    // to the poll interval.
    timer_.start(0);
}

void PreviewRunner::Tick()
{
    if (stage_ == Stage::WaitingForHost) {
        WaitForHost();
    } else if (stage_ == Stage::Drawing) {
        DrawPass();
    }
}

// A window destroyed before it was ever shown ends the preview without drawing.
void PreviewRunner::WaitForHost()
{
    if (!host_.Exists()) {
        Finish();
    } else if (!host_.IsVisible()) {
        timer_.setInterval(VisibilityPoll);
    } else {
        stage_ = Stage::Drawing;
        // Measured once, so later pictures keep this size.
        hostSize_ = host_.Size();
        emit Started();
        DrawPass();
        timer_.setInterval(PassPause);
    }
}

void PreviewRunner::DrawPass()
{
    if (!host_.IsVisible()) {
        Finish();
        return;
    }
    const QImage& picture = paint_(pass_++);
    previewBitmap_ = picture.scaled(hostSize_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Painting takes time, so the host is looked at again before the picture goes into it.
    if (!host_.IsVisible()) {
        Finish();
        return;
    }
    host_.PutImage(previewBitmap_);
}

void PreviewRunner::Finish()
{
    timer_.stop();
    // Set before the signal, so a slot on Ended already finds IsFinished() true.
    stage_ = Stage::Finished;
    emit Ended();
}

}  // namespace nimbrel
