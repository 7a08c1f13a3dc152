/*
 * Draws a 32 x 32 pointer of four outward arrows, one per corner, around a small white square, and
 * wraps it as a cursor whose hotspot is the centre (16, 16).
 */
#include "resources/LessonPointers.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace lesson_pointers {

QImage fullScreenPointerImage()
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Each arrow in black with a white edge, so that it shows on any colour.
    const QPolygon arrow{{0, 0}, {10, 0}, {7, 3}, {13, 9}, {9, 13}, {3, 7}, {0, 10}};
    for (int corner = 0; corner < 4; ++corner) {
        p.save();
        p.translate(16, 16);
        // Rotating about the centre puts the arrow in each corner in turn, with its tip at (1, 1)
        // for corner 0.
        p.rotate(90.0 * corner);
        p.translate(-15, -15);
        p.setPen(Qt::white);
        p.setBrush(Qt::black);
        p.drawPolygon(arrow);
        p.restore();
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(12, 12, 7, 7);
    p.end();
    return img;
}

QCursor fullScreenPointer()
{
    return QCursor(QPixmap::fromImage(fullScreenPointerImage()), 16, 16);
}

} // namespace lesson_pointers
