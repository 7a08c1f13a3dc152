#pragma once

// Where a lesson window stands when it is not maximised: at its design size,
// wholly inside the main window's client area whenever that size fits there.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace app {

// `rect` moved as little as puts it wholly inside a client area of `area`
// (whose top-left corner is 0, 0); a rectangle wider or taller than the area
// keeps its top or left edge on the area's, so that its title bar stays in reach.
QRect insideArea(QRect rect, QSize area);

// The top-left corner of a window of `size` (frame included) placed in a
// client area of `area`: its design position when its design gives one, else
// the `rank`-th place of a cascade going down and right by `step` from the
// top-left corner, starting over from the corner before a window would
// overrun the area.
QPoint restoredPosition(QSize area, QSize size, std::optional<QPoint> designPosition, int rank, int step);

} // namespace app
