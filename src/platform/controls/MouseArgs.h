#pragma once

// Mouse event arguments as the controls report them: button mask 1 left,
// 2 right, 4 middle; shift mask 1 Shift, 2 Ctrl, 4 Alt; position in twips from
// the control's top-left corner.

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

} // namespace vb
