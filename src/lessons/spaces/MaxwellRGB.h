#pragma once

// The Maxwell triangle: the three primaries at the corners of a triangle, a
// colour inside by its trichromatic coordinates r, g, b (r + g + b = 1). The
// routines take the corners and the surface, so they run without a window.

#include "platform/numeric/Numeric.h"

#include <QCursor>
#include <QImage>
#include <QString>

#include <array>

namespace vb {
class Surface;
}

namespace MaxwellRGB {

// The triangle's corners in the drawing units of the triangle surface, x to the
// right and y downwards, for a surface `Size` units wide (and high).
struct Corners {
    double Size = 0;
    double Offset = 0; // top and bottom margin of the equilateral triangle
    double iR = 0, jR = 0;
    double iG = 0, jG = 0;
    double iB = 0, jB = 0;
};

// Equilateral: blue and red on the bottom edge, green on top; right-angled:
// the right angle at blue.
Corners TriangleCorners(bool equilateral, double Size);

// Draws on `picRGB` the iso-lines of the ticked families (lines[0] r, [1] g,
// [2] b), with their labels and letters, in grey. Sets the surface's scale to
// (0, 0)-(Size, Size); doesn't clear it.
void DessinGraduationsTriangle(vb::Surface& picRGB, const Corners& c, const std::array<bool, 3>& lines,
                               bool equilateral);

struct Trichromatic {
    double r = 0, g = 0, b = 0;
    // Edges and corners count as inside.
    bool inside() const { return r >= 0 && g >= 0 && b >= 0; }
};
// The coordinates of the point (X, Y), in the corners' units.
Trichromatic Coordinates(const Corners& c, double X, double Y);
// (255 r, 255 g, 255 b), each rounded halves to even.
vb::Color SwatchColour(const Trichromatic& t);
// "[C] = 0,33 [R] + 0,33 [G] + 0,33 [B]": the coordinates of the colour's
// bytes, two decimals with the user's separator.
QString ReadOut(vb::Color colour);

// Pixel size of the triangle pictures.
inline constexpr int PictureWidth = 440;
inline constexpr int PictureHeight = 438;
// The stored triangle picture: light grey ground, the triangle filled with the
// brightest colour of each chromaticity, the primaries named at their corners.
QImage TrianglePicture(bool equilateral);

// The crosshair pointer shown over the triangle: a circle crossed by a vertical
// and a horizontal line, black on a transparent ground, 32 x 32.
QCursor CrosshairPointer();

} // namespace MaxwellRGB
