/*
 * Draws the copy button's face on a transparent 16 x 16 image: two overlapping white sheets
 * outlined in black, the front one ruled with three dark-blue lines.
 */
#include "platform/resources/ButtonPictures.h"

#include <QPainter>

namespace vb {

QImage copyButtonPicture()
{
    QImage face(16, 16, QImage::Format_ARGB32);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(1, 1, 8, 10);
    p.drawRect(6, 4, 8, 10);
    p.setPen(QColor(0, 0, 128));
    for (int y = 7; y <= 11; y += 2)
        p.drawLine(8, y, 12, y);
    return face;
}

} // namespace vb
