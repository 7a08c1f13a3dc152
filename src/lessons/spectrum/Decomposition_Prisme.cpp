#include "lessons/spectrum/Decomposition_Prisme.h"

#include <cmath>

namespace Decomposition_Prisme {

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

} // namespace Decomposition_Prisme
