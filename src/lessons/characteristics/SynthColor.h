#pragma once

// Additive and subtractive synthesis: the colours of the three primaries from
// their intensities, the placing of the three shapes on a picture, and the
// complementary-colour drawing of two overlapping discs and their lens.

#include "platform/numeric/Numeric.h"

#include <QRectF>

#include <array>

namespace vb {
class Surface;
}

namespace characteristics::SynthColor {

// ---- Synthesis of three primaries -----------------------------------------

// The component of an additive primary at v percent: v * 255 / 100 to the
// nearest integer, halves to even (10 -> 26, 50 -> 128).
int additiveComponent(int v);
// The lowered component of a subtractive primary at v percent: (1 - v/100) *
// 255 to the nearest integer (70 -> 77, 90 -> 25); 0 % is white.
int subtractiveComponent(int v);
// The colour of primary i (0, 1, 2) at v percent: red, green, blue in additive
// mode; yellow, cyan, magenta in subtractive mode.
vb::Color primaryColour(bool additive, int i, int v);

// Where the three shapes go on a picture W wide and H high (in the picture's
// own units): the user scale runs from -W/2 to W/2 across and from H/2 at the
// top to -H/2 at the bottom; R = 0.4 H; each shape is 1.5 R square, centred on
// (-R/2, d), (R/2, d) and (0, -d) with d = R sqrt(3) / 4. Each rectangle gives
// the shape's left, top (y upwards), width and height in user units.
struct DiscLayout {
    double R = 0.0;
    std::array<QRectF, 3> shapes;
};
// PlaceDisques (frmSynthLayout.h) puts the window's picture and shapes there.
DiscLayout discLayout(double W, double H);

// ---- Complementary colours ------------------------------------------------

// Component from a percentage and back, by the factor 2.55 (halves to even):
// 10 -> 26, 50 -> 127, 100 -> 255.
int componentFromPercent(int p);
int percentFromComponent(int c);

// The lens where the discs L and D overlap: per channel min(L + D, 255) in
// additive mode, max(255 - (L + D), 0) in subtractive mode.
vb::Color lensColour(vb::Color left, vb::Color right, bool additive);

// The picture of the exercise on `surface`: two circles of radius 300 at (350,
// 500) and (700, 500) on a scale of 0..1050 across and 0..1000 down, the
// ground black (additive) or white (subtractive), the left disc in `left`, the
// right one in `right`, their lens in lensColour. `ground` is the colour the
// picture is cleared to first; when it equals the right colour, the picture is
// cleared to a neighbouring colour instead, so that the fills still find their
// regions.
void drawComplementaires(vb::Surface& surface, vb::Color left, vb::Color right, bool additive,
                         vb::Color ground);

} // namespace characteristics::SynthColor
