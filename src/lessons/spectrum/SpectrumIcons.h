#pragma once

#include <QImage>

namespace spectrum {

// 16 x 16 face of the reset button, drawn in code: a circular arrow (back to
// the default values).
QImage resetButtonPicture();

} // namespace spectrum
