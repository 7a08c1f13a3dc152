#pragma once

// Reading a surface's drawing back in tests.

#include "platform/surface/Surface.h"

#include <QImage>

#include <set>
#include <utility>

namespace test_support {

// The (x, y) pixels of the surface whose colour differs from `background`.
inline std::set<std::pair<int, int>> inked(const vb::Surface& s, vb::Color background)
{
    std::set<std::pair<int, int>> out;
    const QImage& img = s.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (vb::fromQRgb(img.pixel(x, y)) != background)
                out.insert({x, y});
    return out;
}

} // namespace test_support
