/*
 * Paints the reset button's face with QPainter on a transparent 16 x 16 ARGB image: a dark green
 * arc with a filled triangular arrow head.
 */
#include "lessons/spectrum/SpectrumIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace spectrum {
namespace {

QImage blankFace()
{
    QImage face(16, 16, QImage::Format_ARGB32);
    face.fill(Qt::transparent);
    return face;
}

} // namespace

QImage resetButtonPicture()
{
    QImage face = blankFace();
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(QColor(0, 96, 0), 2);
    p.setPen(pen);
    // Qt angles are in sixteenths of a degree: the arc starts at 60° and sweeps 280°, leaving an
    // 80° gap where the head sits.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 60 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(9, 0.5);
    head.lineTo(14, 3);
    head.lineTo(9, 6.5);
    head.closeSubpath();
    p.fillPath(head, QColor(0, 96, 0));
    return face;
}

} // namespace spectrum
