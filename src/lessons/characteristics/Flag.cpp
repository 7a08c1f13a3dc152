/*
 * Fits a flag picture into the room left in the objects lesson.
 */
#include "lessons/characteristics/Flag.h"

#include <algorithm>

namespace Flag {

QSizeF fitFlag(QSizeF natural, double cadreW, double cadreH, double fraColorW)
{
    const double w0 = natural.width(), h0 = natural.height();
    // A picture with no size gets the 120 by 120 minimum rather than a division by zero.
    if (w0 <= 0 || h0 <= 0)
        return {120, 120};
    double w = cadreW - fraColorW - 540;
    double h = h0 * w / w0;
    if (cadreH - 360 < h) {
        h = cadreH - 360;
        w = w0 * h / h0;
    }
    return {std::max(w, 120.0), std::max(h, 120.0)};
}

} // namespace Flag
