#pragma once

// Optics shared by the prism and grating drawings of the dispersion window, and
// the arrowhead routine that the absorbance diagram uses too. Plain functions:
// the window reads its controls and passes the values in.

#include <optional>

namespace Decomposition_Prisme {

// The program's own angle constants: whole degrees become radians through kDeg,
// and kPi is the π of every formula (90 * kDeg == kPi / 2 exactly with these).
inline constexpr double kDeg = 0.017453292519943278;
inline constexpr double kPi = 3.14159265358979;

// Cauchy's two-term law n = n0 + B / λ², λ in µm. The first steers the drawn
// rays (B = 0.012 µm²), the second gives the printed angle values
// (B = 0.00142546 µm²). n0 is the index slider's value / 100.
double IndiceCauchy(double lambdaMicrons, double n0);
double IndiceCauchyValeurs(double lambdaMicrons, double n0);

struct Barbs {
    double x1, y1, x2, y2;
};

// End points of the two barbs of an arrowhead whose tip is (x, y) on a ray of
// direction `theta` (radians), barbs of length `length`; side 1 points the head
// along theta on a y-up surface, side -1 against it.
Barbs PointesFleche(double x, double y, double theta, double length, double side);

// Same routine with the original's by-reference shape, for callers that keep it.
inline void PointesFleche(double x, double y, double theta, double length, double side, double& x1,
                          double& y1, double& x2, double& y2)
{
    const Barbs b = PointesFleche(x, y, theta, length, side);
    x1 = b.x1;
    y1 = b.y1;
    x2 = b.x2;
    y2 = b.y2;
}

} // namespace Decomposition_Prisme
