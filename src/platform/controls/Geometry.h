#pragma once

// Places and sizes of controls are given in twips (15 to the pixel).

#include <QRectF>

class QWidget;

namespace vb {

// Moves and sizes `widget`; each of the four values is converted on its own,
// halves to even, so that a stated width is the same whatever the left.
void setTwipsGeometry(QWidget* widget, double left, double top, double width, double height);
// Moves `widget`, keeping its size.
void setTwipsPosition(QWidget* widget, double left, double top);
// The widget's geometry in its parent, in twips.
QRectF twipsGeometry(const QWidget* widget);

} // namespace vb
