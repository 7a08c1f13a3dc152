#include "colour/Chromaticity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Linear component (0..1) to its 8-bit sRGB code, nearest code.
int encodeComponent(double v)
{
    v = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
    return static_cast<int>(std::nearbyint(255.0 * v));
}

// The codes of encodeComponent as thresholds: code k starts at the linear value
// start[k - 1], the least double giving k. A search in this table replaces
// the power per component and gives the very same codes.
class Encoder {
public:
    Encoder()
    {
        for (int k = 1; k <= 255; ++k) {
            // Estimate from the inverse curve, then settled on the exact double.
            const double e = (k - 0.5) / 255.0;
            double v = e <= 12.92 * 0.0031308 ? e / 12.92 : std::pow((e + 0.055) / 1.055, 2.4);
            v = std::clamp(v, 0.0, 1.0);
            while (v > 0.0 && encodeComponent(std::nextafter(v, 0.0)) >= k)
                v = std::nextafter(v, 0.0);
            while (v < 1.0 && encodeComponent(v) < k)
                v = std::nextafter(v, 1.0);
            m_start[static_cast<std::size_t>(k - 1)] = v;
        }
    }
    // The code of `v`, searched in the whole table.
    int find(double v) const
    {
        return static_cast<int>(std::upper_bound(m_start.begin(), m_start.end(), v) - m_start.begin());
    }
    // The code of `v`, `hint` the code found last for this component.
    // Neighbouring points mostly differ by a code or two: a few steps from the
    // hint come before a search of the whole table.
    int operator()(double v, int& hint) const
    {
        int k = hint;
        for (int step = 0; step < 4; ++step) {
            const double low = k == 0 ? -1.0 : m_start[static_cast<std::size_t>(k - 1)];
            const double high = k == 255 ? 2.0 : m_start[static_cast<std::size_t>(k)];
            if (v >= low && v < high)
                return hint = k;
            if (v >= high)
                ++k;
            else if (v < low)
                --k;
            else
                break; // not a number
        }
        return hint = find(v);
    }

private:
    std::array<double, 255> m_start{};
};

const Encoder& encoder()
{
    static const Encoder table;
    return table;
}

// The colour, `code(v, c)` giving the code of component c (0 red, 1 green,
// 2 blue) at linear value v in 0..1.
template <class Code> QRgb colourOf(double x, double y, Code&& code)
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
    auto unit = [top](double v) { return std::clamp(v / top, 0.0, 1.0); };
    return qRgb(code(unit(r), 0), code(unit(g), 1), code(unit(b), 2));
}

} // namespace

QRgb ChromaticityRgb(double x, double y, std::array<int, 3>& hints)
{
    const Encoder& table = encoder();
    return colourOf(x, y, [&](double v, int c) { return table(v, hints[static_cast<std::size_t>(c)]); });
}

QRgb ChromaticityRgb(double x, double y)
{
    const Encoder& table = encoder();
    return colourOf(x, y, [&](double v, int) { return table.find(v); });
}
