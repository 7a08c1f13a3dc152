#include "colour/Chromaticity.h"

#include <algorithm>
#include <cmath>

QRgb ChromaticityRgb(double x, double y)
{
    if (y <= 1e-6)
        return qRgb(0, 0, 0);
    const double X = x / y;
    const double Y = 1.0;
    const double Z = (1.0 - x - y) / y;
    double r = 3.2406 * X - 1.5372 * Y - 0.4986 * Z;
    double g = -0.9689 * X + 1.8758 * Y + 0.0415 * Z;
    double b = 0.0557 * X - 0.2040 * Y + 1.0570 * Z;
    const double lowest = std::min({r, g, b, 0.0});
    r -= lowest;
    g -= lowest;
    b -= lowest;
    const double top = std::max({r, g, b, 1e-9});
    auto encode = [top](double v) {
        v = std::clamp(v / top, 0.0, 1.0);
        v = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
        return static_cast<int>(std::nearbyint(255.0 * v));
    };
    return qRgb(encode(r), encode(g), encode(b));
}
