#pragma once

// Fitting a flag picture into the objects lesson.

#include <QSizeF>

namespace Flag {

// The flag's size on screen, in twips, for a picture of natural size
// `natural` (w0 x h0): as wide as the room left of the intensity frame
// (cadreW - fraColorW - 540), keeping its proportions; when that is taller
// than cadreH - 360, as tall as that instead. Each side at least 120.
QSizeF fitFlag(QSizeF natural, double cadreW, double cadreH, double fraColorW);

} // namespace Flag
