#pragma once

// Pictures of the frame, drawn by code: the main window's background and the
// program's icon.

#include <QIcon>
#include <QImage>

class QPainter;

namespace app_resources {

// The background picture: 1820 x 920 pixels, a pale yellow ground (255, 255,
// 192) with one motif repeated four times across and twice down. The motif is
// a red title line over a chromaticity horseshoe filled with the colours of
// the spectrum, and a small caption line under it.
inline constexpr int kBackgroundWidth = 1820;
inline constexpr int kBackgroundHeight = 920;
inline constexpr int kBackgroundAcross = 4;
inline constexpr int kBackgroundDown = 2;

// One cell of the picture, 455 x 460, in 32-bit RGB: the format a window's
// backing store takes as it is, so painting it is a copy of rows. The picture
// is kept as its motif, an eighth of its size, and never made whole: at start
// every newly touched megabyte costs more than the drawing itself.
QImage backgroundMotif();
// Paints the picture from its motif with its top-left corner at (0, 0).
void drawBackgroundPicture(QPainter& painter, const QImage& motif);

// The program's icon at `size` pixels square: three overlapping discs of the
// additive primaries.
QImage programIconImage(int size);
QIcon programIcon();

} // namespace app_resources
