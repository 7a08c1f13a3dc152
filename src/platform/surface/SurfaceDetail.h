#pragma once

// Helpers shared by the surface's source files; not part of its interface.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vb::surface_detail {

inline constexpr double TwoPi = 2.0 * std::numbers::pi;
// Continuous pixel positions are kept within this range before rounding to
// int; farther points are off the surface anyway.
inline constexpr double FarAway = 1.0e8;

// Nearest pixel of a continuous position, halves to even; the far edge of the
// area (exactly `extent`) belongs to the last pixel.
inline int roundPixel(double p, int extent)
{
    if (!(p == p))
        return std::numeric_limits<int>::min() / 2;
    p = std::clamp(p, -FarAway, FarAway);
    const double r = std::nearbyint(p);
    if (extent > 0 && r == extent && p <= extent + 1e-7)
        return extent - 1;
    return static_cast<int>(r);
}

} // namespace vb::surface_detail
