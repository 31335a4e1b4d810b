#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "display/window_fit.h"

namespace nimbrel {

// A hack's view of a display whose layout does not fit its window: over the whole window, the
// display's panel scaled into its fitted place, the window's background around it. The panel is
// pictured anew ten times a second, as its clock and animation change beneath the view.
class ScaledPanelView : public QWidget {
public:
    ScaledPanelView(QWidget* panel, QWidget* window);

    // Shows the view for a scaled fit; hides it when the window shows the layout as it is.
    void Follow(const WindowFit& fit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void TakePicture();

    QWidget* panel_;
    QRect place_;
    QPixmap picture_;  // the panel at the size of place_
    QTimer timer_;
};

}  // namespace nimbrel
