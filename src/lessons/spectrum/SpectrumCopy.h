#pragma once

// What the spectrum windows write out: the clipboard copy of a strip with its
// signature, and the colour box's swatch file.

#include "platform/numeric/Numeric.h"

#include <QImage>
#include <QString>

#include <optional>

namespace vb {
class Surface;
}

namespace spectrum {

// Composes the copy of a strip in `picCopy`, which already has the strip's user
// scale (x in nm, y 0 at the top to 50 at the bottom): picCopy takes `strip` as
// its picture (and its size when it sizes itself to its picture), then the
// graph signature is written upward in Arial 8 and `textColour`, its reference
// corner at x = `left`, y = (75 - text height) / 2. Returns picCopy's image.
QImage composeStripCopy(vb::Surface& picCopy, const QImage& strip, double left, vb::Color textColour);

// A square picture of one colour, `sizePx` pixels across.
QImage swatchImage(vb::Color colour, int sizePx);

// Writes `picture` as a BMP file at `path`, whatever its extension. The file is
// replaced only once the whole picture is written, so a failed save leaves an
// existing file as it was. Returns the reason of a failure, nothing on success.
std::optional<QString> saveBmp(const QImage& picture, const QString& path);

} // namespace spectrum
