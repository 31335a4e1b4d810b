#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace nimbrel {

// Tabs filled with the button face, each caption centred in its tab and clipped to it.
class CentredTabBar : public QTabBar {
    Q_OBJECT

public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The tabs share the bar's width equally, so every page's tab is in sight.
    QSize tabSizeHint(int index) const override;
};

// A page control whose tabs are CentredTabBar's.
class CentredTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit CentredTabWidget(QWidget* parent = nullptr);
};

// Where a caption of textSize goes in a tab: centred, each half rounded down.
QPoint CentredCaptionOrigin(const QRect& tab, QSize textSize);

}  // namespace nimbrel
