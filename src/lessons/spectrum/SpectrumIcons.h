#pragma once

#include <QImage>

namespace spectrum {

// 16 x 16 faces of the picture buttons, drawn in code: two overlapping sheets
// (copy to the clipboard) and a circular arrow (back to the default values).
QImage copyButtonPicture();
QImage resetButtonPicture();

} // namespace spectrum
