#pragma once

// Colours as the picture-window tests compare them, and the mouse moved over
// a control as a user moves it.

#include "platform/controls/PictureBox.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <ostream>

namespace images_test {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, Rgb c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb rgbOf(QRgb p)
{
    return {qRed(p), qGreen(p), qBlue(p)};
}

// The bytes of a colour value 0x00BBGGRR.
inline Rgb rgbOfColour(vb::Color c)
{
    return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
}

// The colour shown at the middle of a picture box's drawing.
inline Rgb middleOf(const vb::PictureBox* pic)
{
    const QImage image = pic->Image();
    return rgbOf(image.pixel(image.width() / 2, image.height() / 2));
}

// A move of the mouse, no button held, to `at` (pixels) of `widget`.
inline void moveMouseOver(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace images_test
