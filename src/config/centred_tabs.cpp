/*
 * Draws a tab bar whose tabs share the width of the tab widget evenly, each with its caption in
 * the middle. CentredTabWidget installs the bar, tabSizeHint sets the widths and paintEvent draws
 * every tab itself.
 */
#include "config/centred_tabs.h"

#include <QPainter>
#include <algorithm>

namespace nimbrel {

QPoint CentredCaptionOrigin(const QRect& tab, QSize textSize)
{
    // A tab at 0 that is 100 wide with a text of 40 gives 0 + 50 - 20 = 30.
    return {tab.left() + tab.width() / 2 - textSize.width() / 2,
            tab.top() + tab.height() / 2 - textSize.height() / 2};
}

void CentredTabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    for (int index = 0; index < count(); ++index) {
        const QRect tab = tabRect(index);
        painter.save();
        painter.setClipRect(tab);
        painter.fillRect(tab, palette().button());
        painter.setPen(palette().color(index == currentIndex() ? QPalette::Highlight
                                                                : QPalette::Mid));
        // drawRect with a thin pen reaches one pixel beyond the width and height, so without this
        // the clip would cut off the right and bottom edges.
        painter.drawRect(tab.adjusted(0, 0, -1, -1));
        const QString caption = tabText(index);
        const QSize textSize(metrics.horizontalAdvance(caption), metrics.height());
        const QPoint origin = CentredCaptionOrigin(tab, textSize);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(QRect(origin, textSize), Qt::AlignLeft | Qt::AlignTop, caption);
        painter.restore();
    }
}

QSize CentredTabBar::tabSizeHint(int index) const
{
    const QWidget* pages = parentWidget();
    const int width = pages != nullptr ? pages->width() : QTabBar::tabSizeHint(index).width();
    // A width of 400 with three tabs gives 133 each. The max() avoids a division by zero while
    // there are no tabs.
    return {width / std::max(count(), 1), QTabBar::tabSizeHint(index).height()};
}

CentredTabWidget::CentredTabWidget(QWidget* parent) : QTabWidget(parent)
{
    auto* bar = new CentredTabBar(this);
    bar->setUsesScrollButtons(false);
    bar->setExpanding(false);
    QFont smaller = bar->font();
    smaller.setPointSizeF(smaller.pointSizeF() - 1);
    bar->setFont(smaller);
    setTabBar(bar);
}

}  // namespace nimbrel
