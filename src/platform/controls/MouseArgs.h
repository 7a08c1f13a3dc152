#pragma once

// Mouse event arguments as the controls report them: button mask 1 left,
// 2 right, 4 middle; shift mask 1 Shift, 2 Ctrl, 4 Alt; position in twips from
// the control's top-left corner.

#include "platform/numeric/HandlerRun.h"
#include "platform/numeric/MouseMasks.h"
#include "platform/numeric/Numeric.h"

#include <QMouseEvent>

namespace vb {

struct MouseArgs {
    int button = 0;
    int shift = 0;
    double x = 0;
    double y = 0;
};

// For a press or release the button is the one that changed; for a move, the
// buttons held.
inline MouseArgs mouseArgs(const QMouseEvent* event)
{
    MouseArgs a;
    a.button =
        event->type() == QEvent::MouseMove ? buttonMask(event->buttons()) : buttonMask(event->button());
    a.shift = shiftMask(event->modifiers());
    a.x = event->position().x() * TwipsPerPixel;
    a.y = event->position().y() * TwipsPerPixel;
    return a;
}

// Reports a mouse event of a label-like control through its MouseDown, MouseUp
// and MouseMove signals, with Click on a left release inside the control and
// DblClick on a left double click.
template <class Control> void reportMouse(Control& control, const QMouseEvent* event)
{
    const MouseArgs a = mouseArgs(event);
    const HandlerRun run(&control);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit control.MouseDown(a.button, a.shift, a.x, a.y);
        break;
    case QEvent::MouseButtonRelease:
        emit control.MouseUp(a.button, a.shift, a.x, a.y);
        if (event->button() == Qt::LeftButton && control.rect().contains(event->position().toPoint()))
            emit control.Click();
        break;
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::LeftButton)
            emit control.DblClick();
        break;
    case QEvent::MouseMove:
        emit control.MouseMove(a.button, a.shift, a.x, a.y);
        break;
    default:
        break;
    }
}

} // namespace vb
