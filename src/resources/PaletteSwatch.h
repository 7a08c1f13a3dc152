#pragma once

// The picture of the palette buttons of the hue and lightness lessons.

#include <QImage>

namespace app_resources {

// 44 x 47 pixels, 24-bit: the hues from red through green and blue back to red
// from left to right, each fading to a mid grey toward the bottom row.
QImage paletteSwatch();

} // namespace app_resources
