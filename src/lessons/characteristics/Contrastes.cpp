/*
 * Sizes the contrast lesson's two squares from the room below the option frame and left of the
 * answer.
 */
#include "lessons/characteristics/Contrastes.h"

#include <algorithm>

namespace Contrastes {

SquaresLayout squaresLayout(double frameWidth, double frameHeight, double optionsTop, double optionsHeight,
                            double answerWidth)
{
    constexpr double kOptionsLeft = 240;
    const double e = frameHeight - optionsTop - optionsHeight - 360;
    const double w = frameWidth - answerWidth - 540;
    SquaresLayout out;
    // With e 1000 and w 1500, 2000 > 1500, so the side is 750 and the two squares fill the width.
    out.side = std::max(2 * e > w ? w / 2 : e, 120.0);
    out.left = kOptionsLeft + (w - 2 * out.side) / 2;
    out.top = optionsTop + optionsHeight + 180 + (e - out.side) / 2;
    out.circle = out.side / 1.5;
    return out;
}

} // namespace Contrastes
