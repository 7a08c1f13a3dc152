/*
 * Checks the prism lesson's pure helpers: two index laws that take a wavelength and a base index,
 * the end points of an arrowhead's two barbs, and the degree constant. Each check compares against
 * fixed numbers, so any change to the formulas shows up here as a changed value.
 */
#include "lessons/spectrum/Decomposition_Prisme.h"

#include <gtest/gtest.h>

using namespace Decomposition_Prisme;

TEST(DispersionOptics, CauchyIndexes)
{
    // Both laws give a larger index at the shorter wavelength: 1.583102 at 0.38 against 1.519724
    // at 0.78, with base 1.50.
    EXPECT_NEAR(IndiceCauchy(0.38, 1.50), 1.583102, 5e-7);
    EXPECT_NEAR(IndiceCauchy(0.78, 1.50), 1.519724, 5e-7);
    // The second law spreads far less over the same range, from 1.509872 down to 1.502343.
    EXPECT_NEAR(IndiceCauchyValeurs(0.38, 1.50), 1.509872, 5e-7);
    EXPECT_NEAR(IndiceCauchyValeurs(0.78, 1.50), 1.502343, 5e-7);
    // The base index shifts both laws by exactly its own change.
    EXPECT_NEAR(IndiceCauchy(0.78, 1.65) - IndiceCauchy(0.78, 1.50), 0.15, 1e-12);
    EXPECT_NEAR(IndiceCauchyValeurs(0.78, 1.65) - IndiceCauchyValeurs(0.78, 1.50), 0.15, 1e-12);
}

TEST(DispersionOptics, ArrowheadBarbs)
{
    // Each barb lies 35.355 = 50/√2 from the tip on each axis, so it sits at 45° to the shaft.
    // With theta 0, side 1 puts both barbs at negative x and side -1 puts them at positive x.
    const struct {
        double theta, side;
        Barbs expected;
    } cases[] = {
        {0, 1, {-35.355, -35.355, -35.355, 35.355}},
        {kPi / 2, 1, {35.355, -35.355, -35.355, -35.355}},
        {0, -1, {35.355, -35.355, 35.355, 35.355}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theta);
        const Barbs b = PointesFleche(0, 0, c.theta, 50, c.side);
        EXPECT_NEAR(b.x1, c.expected.x1, 1e-3);
        EXPECT_NEAR(b.y1, c.expected.y1, 1e-3);
        EXPECT_NEAR(b.x2, c.expected.x2, 1e-3);
        EXPECT_NEAR(b.y2, c.expected.y2, 1e-3);
    }
    // A zero length gives the tip twice.
    const Barbs tip = PointesFleche(12, -7, 1.1, 0, 1);
    EXPECT_DOUBLE_EQ(tip.x1, 12);
    EXPECT_DOUBLE_EQ(tip.y1, -7);
    EXPECT_DOUBLE_EQ(tip.x2, 12);
    EXPECT_DOUBLE_EQ(tip.y2, -7);
}

TEST(DispersionOptics, DegreeConstantMakesARightAngleExact)
{
    // This is exact equality, not near: 90 times the constant must round to the very double that
    // pi over 2 gives.
    EXPECT_EQ(90 * kDeg, kPi / 2);
}
