#pragma once

// Optics shared by the prism and grating drawings of the dispersion window, and
// the arrowhead routine that the absorbance diagram uses too. Plain functions:
// the window reads its controls and passes the values in.

#include <cmath>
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

// One of the two laws above.
using IndexLaw = double (*)(double lambdaMicrons, double n0);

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

// ---- The prism ----------------------------------------------------------------
//
// The prism's cross-section in the drawing's units (x right, y up): apex (0, 800),
// base y = -500 from (-1300 t, -500) to (1300 t, -500), t = tan(A / 2); the light
// enters the left face at I = (-800 t, 0). Directions are radians anticlockwise
// from +x; the incident ray travels along θ = i - A/2, so i is its angle with
// the left face's inward normal.

struct Point {
    double x = 0.0;
    double y = 0.0;
};

inline bool isFinite(const Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

enum class Face { Right, Base };

// The path of one wavelength through the prism.
struct RayTrace {
    double n = 0.0; // index at that wavelength
    double r = 0.0; // angle of refraction at I, signed like i
    Point J;        // where the inside ray meets the right face or the base
    Face face = Face::Right;
    double rPrime = 0.0; // angle of incidence of the inside ray at J
    // Angle of emergence at J; none when the light is totally reflected there
    // (|n sin r'| above 1).
    std::optional<double> iPrime;
};

// A, i in radians, λ in nm, n0 the base index.
RayTrace TracePrisme(double lambdaNm, double A, double i, double n0, IndexLaw law);

// Where the ray reflected at J meets the prism's outline again (the base or the
// left face after the right face; the right or the left face after the base).
// None when the construction has no finite answer.
std::optional<Point> PointReflechi(const RayTrace& trace, double A);

// The far end of the emergent ray: on x = 1500 from the right face, on the
// bottom edge `bottom` from the base. None when there is no emergent ray or no
// finite end.
std::optional<Point> PointEmergent(const RayTrace& trace, double A, double bottom);

// Start of the incident ray on the left or top edge of the picture (`top` is
// its top edge), coming to I along θ.
std::optional<Point> DepartIncident(double A, double i, double top);

// ---- Prism constructions ----------------------------------------------------------

// End of the continuation of the incident ray beyond I.
std::optional<Point> ProlongementIncident(double A, double i, double bottom);

// The normal to the left face through I: from the left edge to where it leaves
// the glass (the right face for small apex angles, the base otherwise).
struct Segment2 {
    Point from;
    Point to;
};
std::optional<Segment2> NormaleIncidence(double A);

// The normal to the face the inside ray meets at J, whether or not it emerges.
std::optional<Segment2> NormaleEmergence(const RayTrace& trace, double A, double bottom);

// The deviation D of an emerging ray: the angle the light turns through, from
// the incident ray's direction to the emergent ray's, positive toward the base
// (clockwise in the drawing). Through the right face it is i + i' - A with i
// and i' signed as the trace signs them, which is |i| + |i'| - A when both are
// positive; a ray leaving on the other side of the normal (i' < 0) is turned
// by less than the apex angle. Through the base it is measured the same way
// from the directions. Zero when the light does not emerge.
double Deviation(const RayTrace& trace, double A, double i);

// P: where the incident ray's line meets the emergent ray's line. None without
// an emergent ray or when the two lines are parallel.
std::optional<Point> PointDeviation(const RayTrace& trace, double A, double i);

// ---- The grating ---------------------------------------------------------------------

// The period of a grating of `linesPerMm` lines per millimetre, in metres.
double PasReseau(int linesPerMm);

// Orders drawn on each side of order 0 at incidence i (radians): the count for
// 400 nm light, rounded halves to even (it is never below the 750 nm count).
int NombreOrdres(double i, int linesPerMm);

// One diffracted order: its angle from the normal (positive to the left) and
// where it meets the screen 500 units above the point of incidence.
struct Diffraction {
    double theta = 0.0;
    double x = 0.0;
    bool grazing = false; // within 0.001 rad of the grating's plane
};

// Order k of λ (nm) at incidence i (radians) on a grating of period d (metres);
// none when |sin i + kλ/d| is 1 or more.
std::optional<Diffraction> Diffracte(double i, int k, double lambdaNm, double d);

} // namespace Decomposition_Prisme
