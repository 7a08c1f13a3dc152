#pragma once

// The icon a picture button shows: the picture itself, and while the button is
// disabled the picture's drawn strokes etched in grey, as a disabled button
// shows its picture on the desktop.

#include <QIcon>
#include <QImage>

namespace vb {

// The picture as it shows on a disabled button: every stroke darker than the
// button face drawn in the shadow colour over a light copy one pixel lower
// right; the rest transparent. Same size as the picture.
QImage disabledPicture(const QImage& picture);

// An icon holding the picture and its disabled look (a null icon for a null
// picture); one icon for a picture shown again, unchanged.
QIcon pictureIcon(const QImage& picture);

} // namespace vb
