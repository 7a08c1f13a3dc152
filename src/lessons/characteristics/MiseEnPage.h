#pragma once

// The layout the hue, saturation and lightness windows share: a frame under
// the title holding a square drawing, with a column of frames at its right.

#include <QRectF>

namespace MiseEnPage {

struct CadreEtCarre {
    QRectF cadre; // the frame, in the window (twips)
    QRectF carre; // the square drawing, in the frame (twips)
};

// For a window of `width` x `height` twips whose title label lies at `title`
// and a column `columnWidth` wide: the frame 120 from the left, 480 narrower
// than the window, from just under the title down to 720 above the bottom (at
// least 120 high); the square as high as the frame less 720 (at least 120), no
// wider than the room left of the column less 840 (120 when there is none),
// centred in the frame's height and in the room left of the column.
CadreEtCarre cadreEtCarre(double width, double height, const QRectF& title, double columnWidth);

} // namespace MiseEnPage
