/*
 * Moves, sizes and reads controls in twips: each setter converts every value to pixels through
 * twipsToPx on its own, and the reader converts the pixel geometry back through pxToTwips.
 */
#include "platform/controls/Geometry.h"

#include "platform/numeric/Numeric.h"

#include <QWidget>

namespace vb {

void setTwipsGeometry(QWidget* widget, double left, double top, double width, double height)
{
    // A negative width or height becomes zero before Qt sees it.
    widget->setGeometry(twipsToPx(left), twipsToPx(top), std::max(0, twipsToPx(width)),
                        std::max(0, twipsToPx(height)));
}

void setTwipsPosition(QWidget* widget, double left, double top)
{
    widget->move(twipsToPx(left), twipsToPx(top));
}

QRectF twipsGeometry(const QWidget* widget)
{
    const QRect g = widget->geometry();
    return QRectF(pxToTwips(g.x()), pxToTwips(g.y()), pxToTwips(g.width()), pxToTwips(g.height()));
}

} // namespace vb
