/*
 * Clamps window rectangles into a client area, and picks a restored window's corner from its
 * design position or from a cascade.
 */
#include "app/LessonPlacement.h"

#include <algorithm>

namespace app {

QRect insideArea(QRect rect, QSize area)
{
    // When the rectangle is too wide, the upper bound is 0. For example, a width of 1000 in an
    // area of 800 gives x = 0, so the left edge stays visible.
    const int x = std::clamp(rect.x(), 0, std::max(0, area.width() - rect.width()));
    const int y = std::clamp(rect.y(), 0, std::max(0, area.height() - rect.height()));
    return {QPoint(x, y), rect.size()};
}

QPoint restoredPosition(QSize area, QSize size, std::optional<QPoint> designPosition, int rank, int step)
{
    if (designPosition)
        return insideArea(QRect(*designPosition, size), area).topLeft();
    // How many places down the cascade still leave the window wholly inside.
    const int roomX = std::max(0, area.width() - size.width());
    const int roomY = std::max(0, area.height() - size.height());
    // Example: area 800x600, size 500x400 and step 20 give room of 300 and 200, so 200/20+1 = 11
    // places, and rank 11 wraps to place 0. A step of 0 or less gives a single place, the corner.
    const int places = step > 0 ? std::min(roomX, roomY) / step + 1 : 1;
    const int place = std::max(0, rank) % places;
    return {place * step, place * step};
}

} // namespace app
