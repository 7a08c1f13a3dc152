#pragma once

// The television test card and the magnifier pointer of the television window,
// drawn by code.

#include <QImage>

namespace app_resources {

// 772 x 579 pixels, 24-bit: a mid-grey field ruled by a white square grid,
// coloured bars in the outer grid columns, and a large circle holding, from top
// to bottom, a black block on white, black and white castellations, a black and
// grey checker row, six colour bars, a black band with a white cross-hair
// ruling and a central black cross, gratings growing finer to the right, five
// grey steps, a black caption band with the program's name in white capitals,
// and a yellow band with a red centre block.
QImage testCardPicture();

// 32 x 32 pixels with transparency: a magnifying glass whose lens centre is
// the pointer's hot spot, kMagnifierHotSpot.
QImage magnifierPicture();
inline constexpr int kMagnifierHotSpot = 12;

} // namespace app_resources
