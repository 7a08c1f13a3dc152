#pragma once

// Pictures of the frame, drawn by code: the main window's background and the
// program's icon.

#include <QIcon>
#include <QImage>

namespace app_resources {

// 1820 x 920 pixels, 24-bit: a pale yellow ground (255, 255, 192) with one motif
// repeated four times across and twice down. The motif is a red title line over
// a chromaticity horseshoe filled with the colours of the spectrum, and a small
// caption line under it.
QImage backgroundPicture();

// The program's icon at `size` pixels square: three overlapping discs of the
// additive primaries.
QImage programIconImage(int size);
QIcon programIcon();

} // namespace app_resources
