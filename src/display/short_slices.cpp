/*
 * Cuts each rectangle from the top down: 150 rows at 64 give 64, 64 and 22.
 */
#include "display/short_slices.h"

namespace nimbrel {

QList<QRect> ShortSlices(const QRegion& region, int rows)
{
    QList<QRect> slices;
    for (const QRect& whole : region) {
        // `rows` must be above zero, or `top` never advances.
        for (int top = whole.top(); top <= whole.bottom(); top += rows) {
            slices.append(
                QRect(whole.left(), top, whole.width(), qMin(rows, whole.bottom() + 1 - top)));
        }
    }
    return slices;
}

}  // namespace nimbrel
