#include "lessons/spectrum/Decomposition_Prisme.h"

#include <algorithm>
#include <cmath>

namespace Decomposition_Prisme {

namespace {

// Apex, base line and point of incidence of the prism, in drawing units.
constexpr double kApexY = 800.0;
constexpr double kBaseY = -500.0;
constexpr double kBaseHalf = 1300.0; // times t: the base's half-width
constexpr double kRightEdge = 1500.0;

// The arcsine as the original wrote it: arctan(q / √(1 − q²)). At |q| = 1 the
// quotient is infinite and the arctangent gives ±π/2.
double arcSin(double q)
{
    return std::atan(q / std::sqrt(1.0 - q * q));
}

std::optional<Point> finite(Point p)
{
    if (!isFinite(p))
        return std::nullopt;
    return p;
}

} // namespace

double IndiceCauchy(double lambdaMicrons, double n0)
{
    return n0 + 1.2e-2 / (lambdaMicrons * lambdaMicrons);
}

double IndiceCauchyValeurs(double lambdaMicrons, double n0)
{
    return n0 + 1425.46e-6 / (lambdaMicrons * lambdaMicrons);
}

Barbs PointesFleche(double x, double y, double theta, double length, double side)
{
    // The side multiplies the angle and the horizontal offsets only.
    const double p = kPi / 4;
    return {x - side * length * std::sin(p - side * theta), y - length * std::cos(p - side * theta),
            x - side * length * std::sin(p + side * theta), y + length * std::cos(p + side * theta)};
}

// ---- The prism ----------------------------------------------------------------

RayTrace TracePrisme(double lambdaNm, double A, double i, double n0, IndexLaw law)
{
    RayTrace tr;
    const double t = std::tan(A / 2);
    tr.n = law(lambdaNm / 1000.0, n0);
    tr.r = arcSin(std::sin(i) / tr.n);

    // The inside ray leaves I along φ; S places its meeting point with the
    // right face's line between the apex (S = 0) and I's height (S = 1).
    const double u = std::tan(tr.r - A / 2);
    const double den = 1.0 + t * u;
    bool onRight = false;
    if (den != 0.0) {
        const double S = (1.0 - t * u) / den;
        const Point p{kApexY * t * S, kApexY * (1.0 - S)};
        if (p.y > kBaseY && S > 0.0 && isFinite(p)) {
            tr.J = p;
            tr.face = Face::Right;
            tr.rPrime = A - tr.r;
            onRight = true;
        }
    }
    if (!onRight) {
        tr.J = {kBaseY / u - kApexY * t, kBaseY};
        tr.face = Face::Base;
        // Measured from the base's outward normal, which points straight down.
        tr.rPrime = tr.r + kPi / 2 - A / 2;
    }

    // Beyond ±1 on either side the light cannot leave: total reflection.
    const double s = tr.n * std::sin(tr.rPrime);
    if (std::fabs(s) <= 1.0)
        tr.iPrime = arcSin(s);
    return tr;
}

std::optional<Point> PointReflechi(const RayTrace& tr, double A)
{
    const double t = std::tan(A / 2);
    const Point J = tr.J;
    if (tr.face == Face::Right) {
        // The mirror image of the inside ray in the right face: first the base,
        // then, when that lies beyond the base's ends, the left face.
        const double T = std::tan(A / 2 + tr.rPrime);
        if (T != 0.0) {
            const Point k{J.x - (-kBaseY + J.y) / T, kBaseY};
            if (isFinite(k) && k.x >= -kBaseHalf * t && k.x <= kBaseHalf * t)
                return k;
        }
        const double den = T - 1.0 / t;
        if (den == 0.0)
            return std::nullopt;
        const double x = (T * J.x - J.y + kApexY) / den;
        return finite({x, x / t + kApexY});
    }
    // From the base the reflected ray rises at r' from the vertical, x growing
    // by T per unit of height: the right face, or the left one past the apex.
    const double T = std::tan(tr.rPrime);
    const double rise = J.x + (kApexY - J.y) * T;
    const double denRight = 1.0 + T / t;
    if (denRight != 0.0) {
        const double x = rise / denRight;
        const Point k{x, kApexY - x / t};
        if (isFinite(k) && k.y <= kApexY)
            return k;
    }
    const double denLeft = 1.0 - T / t;
    if (denLeft == 0.0)
        return std::nullopt;
    const double x = rise / denLeft;
    return finite({x, x / t + kApexY});
}

std::optional<Point> PointEmergent(const RayTrace& tr, double A, double bottom)
{
    if (!tr.iPrime)
        return std::nullopt;
    const double ip = *tr.iPrime;
    if (tr.face == Face::Right)
        return finite({kRightEdge, tr.J.y + (kRightEdge - tr.J.x) * std::tan(A / 2 - ip)});
    // Downwards at i' from the vertical; a grazing ray (i' = 90°) runs along
    // the base and has no end on the bottom edge.
    const double e = std::tan(kPi / 2 - ip);
    if (e == 0.0)
        return std::nullopt;
    return finite({tr.J.x + (tr.J.y - bottom) / e, bottom});
}

std::optional<Point> DepartIncident(double A, double i, double top)
{
    const double t = std::tan(A / 2);
    const double theta = i - A / 2;
    const double xI = -kApexY * t;
    if (std::fabs(theta) < kPi / 2) {
        // Rightwards: from the left edge, or from the top edge when its line
        // crosses the left edge above the picture.
        const double y0 = std::tan(theta) * (-kRightEdge - xI);
        if (y0 <= top)
            return finite({-kRightEdge, y0});
        return finite({top / std::tan(theta) + xI, top});
    }
    // Leftwards and downwards: from the top edge, to the right of I.
    const double tn = std::tan(std::fabs(theta));
    if (tn == 0.0)
        return std::nullopt;
    return finite({-top / tn + xI, top});
}

// ---- Prism constructions ----------------------------------------------------------

std::optional<Point> ProlongementIncident(double A, double i, double bottom)
{
    const double t = std::tan(A / 2);
    const double theta = i - A / 2;
    const double a = std::fabs(theta);
    if (a < kPi / 2)
        return finite({kRightEdge, (kApexY * t + kRightEdge) * std::tan(theta)});
    if (a <= kPi / 2 + 0.01)
        return finite({-kApexY * t, bottom});
    return finite({-kRightEdge, (kApexY * t - kRightEdge) * std::tan(theta)});
}

std::optional<Segment2> NormaleIncidence(double A)
{
    const double t = std::tan(A / 2);
    const Point I{-kApexY * t, 0.0};
    const Point from{-kRightEdge, t * (kRightEdge - kApexY * t)};
    // The right face when the normal reaches it within its length; at a 90°
    // apex the normal runs parallel to it (a zero denominator) and meets the base.
    const double den = t - 1.0 / t;
    Point to{};
    const double x = den != 0.0 ? (t * I.x + I.y - kApexY) / den : NAN;
    if (std::isfinite(x) && x >= 0.0 && x <= kBaseHalf * t)
        to = {x, kApexY - x / t};
    else
        to = {I.x + (I.y - kBaseY) / t, kBaseY};
    if (!isFinite(from) || !isFinite(to))
        return std::nullopt;
    return Segment2{from, to};
}

std::optional<Segment2> NormaleEmergence(const RayTrace& tr, double A, double bottom)
{
    const double t = std::tan(A / 2);
    const Point J = tr.J;
    Segment2 s;
    if (tr.face == Face::Right) {
        // Perpendicular to the right face through J, from where it leaves the
        // glass on the left (the left face or the base) to the right edge.
        const double den = t - 1.0 / t;
        const double x = den != 0.0 ? (t * J.x + kApexY - J.y) / den : NAN;
        if (std::isfinite(x) && x >= -kBaseHalf * t && x <= 0.0)
            s.from = {x, x / t + kApexY};
        else
            s.from = {J.x + (kBaseY - J.y) / t, kBaseY};
        s.to = {kRightEdge, J.y + (kRightEdge - J.x) * t};
    } else {
        s.from = {J.x, J.x > 0.0 ? kApexY - J.x / t : kApexY + J.x / t};
        s.to = {J.x, bottom};
    }
    if (!isFinite(s.from) || !isFinite(s.to))
        return std::nullopt;
    return s;
}

double Deviation(const RayTrace& tr, double A, double i)
{
    if (!tr.iPrime)
        return 0.0;
    const double ip = *tr.iPrime;
    if (tr.face == Face::Right)
        return i + ip - A;
    // The incident ray travels along i - A/2, the ray leaving the base along
    // -π/2 + i' (i' measured from the base's outward normal, straight down).
    // Kept within a half turn either way, as the angle between two directions.
    double d = (i - A / 2) - (-kPi / 2 + ip);
    if (d > kPi)
        d -= 2 * kPi;
    else if (d <= -kPi)
        d += 2 * kPi;
    return d;
}

std::optional<Point> PointDeviation(const RayTrace& tr, double A, double i)
{
    if (!tr.iPrime)
        return std::nullopt;
    const double t = std::tan(A / 2);
    const double tt = std::tan(i - A / 2);
    const Point J = tr.J;
    double x = 0.0;
    if (tr.face == Face::Right) {
        const double e = std::tan(A / 2 - *tr.iPrime);
        const double den = e - tt;
        if (den == 0.0)
            return std::nullopt;
        x = (kApexY * t * tt + J.x * e - J.y) / den;
    } else {
        const double e = std::tan(kPi / 2 - *tr.iPrime);
        const double den = e + tt;
        if (den == 0.0)
            return std::nullopt;
        x = (J.x * e + J.y - kApexY * t * tt) / den;
    }
    return finite({x, tt * (kApexY * t + x)});
}

// ---- The grating ---------------------------------------------------------------------

double PasReseau(int linesPerMm)
{
    return 0.001 / linesPerMm;
}

int NombreOrdres(double i, int linesPerMm)
{
    const double d = PasReseau(linesPerMm);
    const double room = d * (1.0 - std::fabs(std::sin(i)));
    const double violet = std::nearbyint(room / 4e-7);
    const double red = std::nearbyint(room / 7.5e-7);
    return static_cast<int>(std::max(violet, red));
}

std::optional<Diffraction> Diffracte(double i, int k, double lambdaNm, double d)
{
    const double s = std::sin(i) + k * lambdaNm * 1e-9 / d;
    if (std::fabs(s) >= 1.0)
        return std::nullopt;
    Diffraction df;
    df.theta = arcSin(s);
    df.grazing = std::fabs(kPi / 2 - std::fabs(df.theta)) <= 0.001;
    df.x = -500.0 * std::tan(df.theta);
    return df;
}

} // namespace Decomposition_Prisme
