#pragma once

// Mouse pointers of the lessons, drawn by code.

#include <QCursor>
#include <QImage>

namespace lesson_pointers {

// 32 x 32 with a transparent ground: four black arrows pointing out to the
// corners of a small square, the sign of "show in full screen". Hot spot in the
// middle.
QImage fullScreenPointerImage();
QCursor fullScreenPointer();

} // namespace lesson_pointers
