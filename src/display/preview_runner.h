#pragma once

#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/x11_window.h"

namespace nimbrel {

// The preview: waits for the host window to be shown, then copies a shrunk picture of the display
// into it every tenth of a second until the host is hidden or gone. Driven by a timer, so the
// event loop runs freely in between.
class PreviewRunner : public QObject {
    Q_OBJECT

public:
    // Paints the display for the given pass (0, 1, ...) and gives its picture.
    using PaintPass = std::function<const QImage&(int pass)>;

    PreviewRunner(unsigned long hostWindow, QImage& previewBitmap, PaintPass paint,
                  QObject* parent = nullptr);

    // An id that is no window ends the preview at once, before this returns.
    void Start();
    bool IsFinished() const { return stage_ == Stage::Finished; }

signals:
    // The host is showing and drawing begins.
    void Started();
    void Ended();

private:
    enum class Stage { Idle, WaitingForHost, Drawing, Finished };

    void Tick();
    void WaitForHost();
    void DrawPass();
    void Finish();

    platform::X11Window host_;
    QImage& previewBitmap_;
    PaintPass paint_;
    Stage stage_ = Stage::Idle;
    QSize hostSize_;
    int pass_ = 0;
    QTimer timer_;
};

}  // namespace nimbrel
