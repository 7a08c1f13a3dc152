#pragma once

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white):
// their relative luminances (sRGB), each plus 0.05, the lighter over the
// darker. Worked out here on its own, to check the menus' choice of text
// colour against.

#include "platform/numeric/Numeric.h"

#include <algorithm>
#include <cmath>

namespace menus_test {

inline double contrast(vb::Color a, vb::Color b)
{
    const auto luminance = [](vb::Color c) {
        const auto lin = [](unsigned byte) {
            const double v = byte / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin((c >> 16) & 0xFF);
    };
    const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

} // namespace menus_test
