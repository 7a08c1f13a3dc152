#include "colour/Chromaticity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace {

// The colour by its defining formulas, one power per component: the codes the
// threshold table, searched from the codes found last, must give exactly.
QRgb referenceRgb(double x, double y)
{
    if (y <= 1e-6)
        return qRgb(0, 0, 0);
    const double X = x / y;
    const double Z = (1.0 - x - y) / y;
    double r = 3.2406 * X - 1.5372 - 0.4986 * Z;
    double g = -0.9689 * X + 1.8758 + 0.0415 * Z;
    double b = 0.0557 * X - 0.2040 + 1.0570 * Z;
    const double lowest = std::min({r, g, b, 0.0});
    r -= lowest;
    g -= lowest;
    b -= lowest;
    const double top = std::max({r, g, b, 1e-9});
    const auto encode = [top](double v) {
        v = std::clamp(v / top, 0.0, 1.0);
        v = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
        return static_cast<int>(std::nearbyint(255.0 * v));
    };
    return qRgb(encode(r), encode(g), encode(b));
}

TEST(ChromaticityRgb, MatchesTheFormulaAlongRowsAndAfterJumps)
{
    int wrong = 0;
    // Rows of a diagram crossed pixel by pixel at several sizes: the codes
    // move by steps of one or a few from one pixel to the next.
    for (int side : {40, 372, 1500}) {
        for (int py = 0; py < side; py += side / 40 + 1) {
            std::array<int, 3> hints{};
            const double y = (side - py - 0.5) / side * 0.9;
            for (int px = 0; px < side; ++px) {
                const double x = (px + 0.5) / side * 0.8;
                wrong += ChromaticityRgb(x, y, hints) != referenceRgb(x, y);
            }
        }
    }
    // Points far apart, the codes found last no help; y at and below 0 too.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> coordinate(-0.05, 0.95);
    std::array<int, 3> hints{};
    for (int i = 0; i < 20000; ++i) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        wrong += ChromaticityRgb(x, y, hints) != referenceRgb(x, y);
        wrong += ChromaticityRgb(x, y) != referenceRgb(x, y);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ChromaticityRgb(0.3, 0.0), qRgb(0, 0, 0));
    EXPECT_EQ(ChromaticityRgb(0.3127, 0.3290), referenceRgb(0.3127, 0.3290));
}

} // namespace
