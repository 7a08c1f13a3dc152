#pragma once

#include <QImage>

namespace vb {

// The 16 x 16 face of every "copy to the clipboard" button: two overlapping
// sheets, drawn in code.
QImage copyButtonPicture();

} // namespace vb
