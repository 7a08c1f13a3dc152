/*
 * Computes the frame and the square that the hue, saturation and lightness windows share.
 */
#include "lessons/characteristics/MiseEnPage.h"

#include <algorithm>

namespace MiseEnPage {

CadreEtCarre cadreEtCarre(double width, double height, const QRectF& title, double columnWidth)
{
    const double frameW = width - 480;
    const double frameH = std::max(120.0, height - title.height() - 720);
    double side = std::max(120.0, frameH - 720);
    double room = frameW - columnWidth - 840;
    // Only a negative room becomes 120; a room from 0 to 119 is kept and can bring the square
    // below 120.
    if (room < 0)
        room = 120;
    side = std::min(side, room);
    return {QRectF(120, title.top() + title.height() - 60, frameW, frameH),
            QRectF((frameW - side - columnWidth - 120) / 2, (frameH - side) / 2, side, side)};
}

} // namespace MiseEnPage
