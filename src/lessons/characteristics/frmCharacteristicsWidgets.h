#pragma once

// Small helpers the characteristics windows share while building their controls.

#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"

#include <QFont>
#include <QString>

namespace characteristics {

inline QFont namedFont(const QString& family, double points, bool bold = false, bool italic = false)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

inline vb::Frame* makeFrame(const QString& caption, QWidget* parent, const QString& name)
{
    auto* frame = new vb::Frame(caption, parent);
    frame->setObjectName(name);
    return frame;
}

// Moves and sizes `widget` to a rectangle given in twips.
inline void placeTwips(QWidget* widget, const QRectF& twips)
{
    vb::setTwipsGeometry(widget, twips.left(), twips.top(), twips.width(), twips.height());
}

// The column at the right of a frame `frameWidth` x `frameHeight` twips, as the
// saturation and lightness windows lay it out: `top` 120 from the frame's top
// and right edges, `below` under it down to 240 above the frame's bottom (kept
// as it is when there is no room), and the scroll bars of `below` reaching to
// 120 above its bottom (kept when there is no room).
template <class Bars>
void placeColumn(double frameWidth, double frameHeight, QWidget* top, QWidget* below, const Bars& bars)
{
    const QRectF first = vb::twipsGeometry(top);
    const double left = frameWidth - first.width() - 120;
    vb::setTwipsPosition(top, left, 120);
    const QRectF second = vb::twipsGeometry(below);
    const double room = frameHeight - first.height() - 360;
    const double height = room > 0 ? room : second.height();
    vb::setTwipsGeometry(below, left, 120 + first.height() + 120, second.width(), height);
    for (QWidget* bar : bars) {
        const QRectF g = vb::twipsGeometry(bar);
        if (height - g.top() - 120 > 0)
            vb::setTwipsGeometry(bar, g.left(), g.top(), g.width(), height - g.top() - 120);
    }
}

} // namespace characteristics
