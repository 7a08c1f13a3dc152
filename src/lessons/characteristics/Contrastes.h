#pragma once

// Where the contrast lesson puts its two squares and their discs.

namespace Contrastes {

// Twips, in the coordinates of the working frame.
struct SquaresLayout {
    double side = 0;   // each square's side
    double left = 0;   // the left square's left; the right one touches it
    double top = 0;    // both squares' top
    double circle = 0; // each disc's diameter, centred in its square
};

// The squares share the room under the option frame (top, height) and left of
// the answer (answerWidth): as tall as the room when it is more than twice as
// wide as high, else half its width; at least 120.
SquaresLayout squaresLayout(double frameWidth, double frameHeight, double optionsTop, double optionsHeight,
                            double answerWidth);

} // namespace Contrastes
