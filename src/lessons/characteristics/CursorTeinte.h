#pragma once

// The hue wheel of the hue lesson, drawn on a square surface whose user scale
// runs from (0, 0) to (4220, 4220): a ring, a disc in the mix colour, six ticks
// for the primaries and secondaries, and a red dot on the ring marking the mix.

#include "platform/numeric/Numeric.h"

#include <QString>

#include <array>

namespace vb {
class Surface;
}

namespace characteristics::CursorTeinte {

inline constexpr double kCentre = 2110;
inline constexpr double kSide = 4220;

// Where each tick's button sits: the middle of the top or bottom edge of the
// wheel's box, or a quarter or three quarters down its left or right edge.
enum class ButtonPlace {
    TopMiddle,
    BottomMiddle,
    RightQuarter,
    RightThreeQuarters,
    LeftThreeQuarters,
    LeftQuarter
};

// The colour buttons in the order their ticks are drawn.
enum class TickButton { Cyan, Red, Blue, Magenta, Yellow, Green };

struct Tick {
    double x1, y1, x2, y2;
    TickButton button;
    ButtonPlace place;
};

// The six ticks, clockwise from the top in steps of 60 degrees, in drawing order
// (cyan, red, blue, magenta, yellow, green), each joining radius 2110 to 1600.
const std::array<Tick, 6>& ticks();

// The centre of the button of `place` on a box (left, top, width, height).
void buttonCentre(ButtonPlace place, double left, double top, double width, double height, double& x,
                  double& y);

// Clears the surface and draws the ring, the disc in `mix` and the ticks.
void drawWheel(vb::Surface& pic, vb::Color mix);

struct Dot {
    bool shown = false; // a grey has no dot
    double x = 0;
    double y = 0;
};

// The dot of a mix on the ring of radius 1750. Its angle follows the difference
// of the two larger components measured against 255, so the dot sits on the
// mix's hue only when the largest component is 255.
Dot huePosition(int r, int g, int b);

// Draws the dot (red, radius 125) when the mix has one.
void drawDot(vb::Surface& pic, const Dot& dot);

// "S= " and 100 v / 255 rounded, then "%": 100 gives "S= 39%".
QString percentCaption(int v);

// The white bar's height: the full bar's height times min(r, g, b) / 255.
double whiteBarHeight(double fullHeight, int r, int g, int b);

} // namespace characteristics::CursorTeinte
