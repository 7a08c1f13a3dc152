/*
 * Checks the radiation lesson's physics and display helpers against fixed values, with no window
 * involved: Planck radiance, the Wien peak wavelength and peak radiance, the black-body colour
 * table, and the number text used for graph labels. Colours are packed with red in the low byte,
 * then green, then blue, as rgb builds them. The edge cases pinned down are: zero radiance at or
 * below 10 nm, exceptions for zero temperature and for overflow, rounding to the nearest hundred
 * with halves to even, and rejection outside the table's reach.
 */
#include "lessons/radiation/Rayonnement_et_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Rayonnement_et_sources;

namespace {

// Packs a colour with red lowest, for example rgb(255, 82, 0) = 255 + 82 × 256 = 21247.
vb::Color rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

} // namespace

TEST(PlanckWien, RadianceMatchesWorkedValues)
{
    // The tolerance scales with each magnitude, so values as small as 1e-247 are still checked to
    // about three places of their mantissa. The positivity check below rules out underflow to
    // zero.
    const struct {
        double nm, kelvin, radiance, tolerance;
    } cases[] = {
        {500, 5800, 26882.19, 0.005},     {560, 6500, 42342.78, 0.005},       {1200, 2000, 119.550, 0.0005},
        {11, 5000, 1.817e-99, 0.001e-99}, {20, 1200, 1.642e-247, 0.001e-247},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nm << " nm, " << c.kelvin << " K");
        EXPECT_NEAR(LuminancePlanck(c.nm, c.kelvin), c.radiance, c.tolerance);
        EXPECT_GT(LuminancePlanck(c.nm, c.kelvin), 0.0);
    }
}

TEST(PlanckWien, RadianceIsZeroAtAndBelowTenNanometres)
{
    for (double T : {1200.0, 5000.0, 40000.0}) {
        // At or below 10 nm the result is exactly 0, including zero and negative wavelengths.
        EXPECT_EQ(LuminancePlanck(10, T), 0.0);
        EXPECT_EQ(LuminancePlanck(0, T), 0.0);
        EXPECT_EQ(LuminancePlanck(-500, T), 0.0);
    }
    // Even at 0 K nothing is computed there.
    EXPECT_EQ(LuminancePlanck(10, 0), 0.0);
}

TEST(PlanckWien, WienAndPeakMatchWorkedValues)
{
    // The values fit λmax = 2 897 800 / T nm: 2 897 800 / 2000 = 1448.9 and 2 897 800 / 5800 ≈
    // 499.621.
    EXPECT_DOUBLE_EQ(LambdaMaxWien(2000), 1448.9);
    EXPECT_NEAR(LambdaMaxWien(5800), 499.621, 0.0005);
    EXPECT_NEAR(LuminanceMaxPlanck(8200), 151843.918, 0.0005);
    EXPECT_NEAR(LuminanceMaxPlanck(3800), 3245.235, 0.0005);
    EXPECT_NEAR(LuminanceMaxPlanck(5800), 26882.404, 0.0005);
    EXPECT_NEAR(LuminancePlanck(LambdaMaxWien(5800), 5800), 26882.228, 0.0005);
    // The peak radiance at 0 K is 0, whereas LambdaMaxWien(0) throws.
    EXPECT_EQ(LuminanceMaxPlanck(0), 0.0);
}

TEST(PlanckWien, PeakMarkLiesOnTheCurveAtEveryTemperature)
{
    // The peak mark is drawn at (LambdaMaxWien, LuminanceMaxPlanck): it must sit
    // on the curve, a hair above it, across the whole range of the windows.
    for (int T = 1000; T <= 40000; T += 100) {
        const double onCurve = LuminancePlanck(LambdaMaxWien(T), T);
        const double peak = LuminanceMaxPlanck(T);
        // The peak formula and the curve at the Wien wavelength differ by a nearly constant
        // factor. For example, 26882.404 / 26882.228 − 1 ≈ 6.5e-6.
        EXPECT_NEAR(peak / onCurve - 1.0, 6.6e-6, 0.1e-6) << T;
        // and really the maximum of the curve
        EXPECT_GT(onCurve, LuminancePlanck(LambdaMaxWien(T) * 0.99, T)) << T;
        EXPECT_GT(onCurve, LuminancePlanck(LambdaMaxWien(T) * 1.01, T)) << T;
    }
}

TEST(PlanckWien, ArithmeticFailuresAreRaisedNotReturned)
{
    // A zero temperature raises domain_error instead of producing an infinity or NaN.
    EXPECT_THROW(LambdaMaxWien(0), std::domain_error);
    EXPECT_THROW(LuminancePlanck(500, 0), std::domain_error);
    EXPECT_THROW(LuminancePlanck(11, 0), std::domain_error);
    // e^x overflows once λ·T < 2.027e-5 m·K: 20 nm below about 1013.5 K.
    EXPECT_THROW(LuminancePlanck(20, 1000), std::overflow_error);
    // 20 nm × 1014 K gives λ·T = 2.028e-5 m·K, just above the overflow bound.
    EXPECT_NO_THROW(LuminancePlanck(20, 1014));
}

TEST(BlackBodyColours, StatedRowsAndColourValues)
{
    const struct {
        double kelvin;
        vb::Color colour;
    } cases[] = {
        {1000, 0x33FF},
        {40000, 0xFFB7A1},
        {5000, 0xCCE7FF},
        {1200, rgb(255, 82, 0)},
        {3800, rgb(255, 208, 151)},
        {2000, rgb(255, 141, 11)},
        {3200, rgb(255, 192, 118)},
        {10000, rgb(207, 218, 255)},
        {6500, rgb(255, 249, 251)},
        {6600, rgb(255, 249, 253)},
        {6700, rgb(254, 250, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CouleurCorpsNoir(c.kelvin), c.colour) << c.kelvin;
}

// Halves go to the even hundred: 1250 → 1200, 1350 → 1400, 950 → 1000, 5050 → 5000, 5150 → 5200.
// At the upper edge, 40050 → 40000.
TEST(BlackBodyColours, NearestHundredWithHalvesToEven)
{
    const struct {
        double kelvin, row;
    } cases[] = {
        {1250, 1200},   {1251, 1300},   {1350, 1400}, {1249.9, 1200}, {950, 1000},  {39850, 39800},
        {39950, 40000}, {40050, 40000}, {5049, 5000}, {5050, 5000},   {5150, 5200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CouleurCorpsNoir(c.kelvin), CouleurCorpsNoir(c.row)) << c.kelvin;
    EXPECT_EQ(CouleurCorpsNoir(1251), rgb(255, 93, 0));
    EXPECT_EQ(CouleurCorpsNoir(1350), rgb(255, 102, 0));
    // distinct neighbours, so the cases above really pick a row
    EXPECT_NE(CouleurCorpsNoir(1200), CouleurCorpsNoir(1300));
    EXPECT_NE(CouleurCorpsNoir(5000), CouleurCorpsNoir(5200));
}

TEST(BlackBodyColours, OutsideTheTableIsRejected)
{
    // Only temperatures that round onto a row are accepted, 950 to 40050. Values just outside that
    // range, zero, negatives and NaN all throw out_of_range.
    for (double T : {949.0, 949.99, 40050.01, 40051.0, 0.0, -100.0, -5000.0, std::nan("")})
        EXPECT_THROW(CouleurCorpsNoir(T), std::out_of_range) << T;
}

TEST(BlackBodyColours, TableShape)
{
    int repeats = 0;
    vb::Color previous = -1;
    int lastRed = 256, lastBlue = -1, lastGreen = -1;
    // Walks every row, 1000 to 40000 K in steps of 100, checking the overall shape of the table
    // rather than single values.
    for (int T = 1000; T <= 40000; T += 100) {
        const vb::Color c = CouleurCorpsNoir(T);
        const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        SCOPED_TRACE(T);
        // No bits above the low 24 are set, and the brightest channel is always 255.
        EXPECT_EQ(c & ~0xFFFFFF, 0);
        EXPECT_EQ(std::max({r, g, b}), 255);
        // Red stays full up to 6600 K and never rises after. Blue is zero up to 1900 K, never
        // falls after, and is full from 6700 K.
        if (T <= 6600) {
            EXPECT_EQ(r, 255);
        } else {
            EXPECT_LE(r, lastRed);
        }
        if (T <= 1900) {
            EXPECT_EQ(b, 0);
        } else {
            EXPECT_GE(b, lastBlue);
        }
        if (T >= 6700) {
            EXPECT_EQ(b, 255);
        }
        // Green rises up to 6700 K and falls from there on.
        if (T <= 6700) {
            EXPECT_GE(g, lastGreen);
        } else {
            EXPECT_LE(g, lastGreen);
        }
        // Neighbouring rows are only ever equal from 10100 K up, and 231 such repeats occur.
        if (c == previous) {
            ++repeats;
            EXPECT_GE(T, 10100);
        }
        previous = c;
        lastRed = r, lastGreen = g, lastBlue = b;
    }
    EXPECT_EQ(repeats, 231);
    EXPECT_EQ((CouleurCorpsNoir(6700) >> 8) & 0xFF, 250);
}

// wholeNumberText rounds to an integer. oneDecimalText keeps one decimal, drops a leading zero and
// a trailing ".0". Halves here round away from zero (0.25 → ".3", -2.5 → "-3"), unlike the colour
// table's halves to even. -0.3 as a whole number is "0", not "-0".
TEST(GraphNumberText, PlainNumbersWithPointAndNoLeadingZero)
{
    const struct {
        double v;
        const char* whole;
        const char* oneDecimal;
    } cases[] = {
        {0, "0", "0"},
        {0.04, "0", "0"},
        {0.1, "0", ".1"},
        {0.25, "0", ".3"},
        {0.5, "1", ".5"},
        {1, "1", "1"},
        {1.1, "1", "1.1"},
        {3.2, "3", "3.2"},
        {10, "10", "10"},
        {160, "160", "160"},
        {579.56, "580", "579.6"},
        {2.5, "3", "2.5"},
        {1448.9, "1449", "1448.9"},
        {2997.92458, "2998", "2997.9"},
        {-0.3, "0", "-.3"},
        {-2.5, "-3", "-2.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wholeNumberText(c.v), QString::fromLatin1(c.whole)) << c.v;
        EXPECT_EQ(oneDecimalText(c.v), QString::fromLatin1(c.oneDecimal)) << c.v;
    }
}

TEST(GraphNumberText, TerahertzTickLabels)
{
    // Each label is c / λ in THz, for example 299792.458 / 100 ≈ 2997.9 → "2998". 0 nm gives "0"
    // rather than a division by zero, and 580 nm gives 516.9 → "517".
    const char* expected[] = {"0",   "2998", "1499", "999", "749", "600", "500",
                              "428", "375",  "333",  "300", "273", "250"};
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(wholeNumberText(frequencyTHz(100.0 * i)), QString::fromLatin1(expected[i])) << i;
    EXPECT_EQ(wholeNumberText(frequencyTHz(580)), QStringLiteral("517"));
}
