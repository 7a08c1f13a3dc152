// The CIE daylight model and the table of the standard illuminants.

#include "lessons/radiation/Rayonnement_et_sources.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace Rayonnement_et_sources;

namespace {

// Checks the CIE daylight model and the table of standard illuminants against their stated
// numbers. CoefficientsM1M2 turns a temperature into two coefficients, and SpectreIlluminantD
// combines them into a relative power at a wavelength, so each daylight test computes M1 and M2
// first and then passes them back in. SpectreIlluminantCIE reads one column of the A, C and F
// table at a wavelength. Both lookups work on a 5 nm grid from 300 to 830 nm and throw
// std::out_of_range outside it.
struct Coefficients {
    double T;
    double M1;
    double M2;
};

} // namespace

TEST(DaylightModel, CoefficientsOfThePresetsAndAtTheBoundaries)
{
    // The cases are the four presets and pairs of temperatures on either side of 3998 K, 24986 K
    // and the step where the displayed temperature passes 7000 K. The temperatures 3997 and 24987
    // and a negative temperature all fall back to the same pair of coefficients, while 0 alone
    // throws std::domain_error.
    const Coefficients cases[] = {
        {6500, -0.295, -0.689}, {5000, -1.039, 0.363},     {5500, -0.785, -0.198},    {7500, 0.145, -0.760},
        {3998, -1.505, 2.826},  {3997, -13.174, -36.463},  {6996, -0.070, -0.757},    {6997, -0.069, -0.757},
        {24986, 2.907, 1.655},  {24987, -13.174, -36.463}, {-6500, -13.174, -36.463},
    };
    for (const auto& c : cases) {
        double M1 = 0, M2 = 0;
        CoefficientsM1M2(c.T, M1, M2);
        EXPECT_DOUBLE_EQ(M1, c.M1) << c.T;
        EXPECT_DOUBLE_EQ(M2, c.M2) << c.T;
    }
    double M1 = 0, M2 = 0;
    EXPECT_THROW(CoefficientsM1M2(0, M1, M2), std::domain_error);
}

TEST(DaylightModel, D65StatedValues)
{
    double M1 = 0, M2 = 0;
    CoefficientsM1M2(6500, M1, M2);
    const struct {
        double nm;
        double value;
    } rows[] = {{300, 0.0341},  {380, 49.9755}, {460, 117.8122}, {560, 100},
                {600, 90.0062}, {780, 63.3828}, {830, 60.3125}};
    // Values at the defining rows must match within 1e-9. The 560 nm row is exactly 100 because
    // the curve is normalised there.
    for (const auto& r : rows)
        EXPECT_NEAR(SpectreIlluminantD(r.nm, M1, M2), r.value, 1e-9) << r.nm;
    // The scan uses a strict greater-than over the 5 nm grid, so it keeps the first wavelength
    // that reaches the maximum, which is 460 nm.
    double peak = 0, peakNm = 0;
    for (int nm = 300; nm <= 830; nm += 5) {
        if (SpectreIlluminantD(nm, M1, M2) > peak) {
            peak = SpectreIlluminantD(nm, M1, M2);
            peakNm = nm;
        }
    }
    EXPECT_EQ(peakNm, 460);
}

TEST(DaylightModel, RebuildsThePublishedD65)
{
    // The published D65 (CIE, 300 to 830 nm) at the defining 10 nm rows.
    const double published[] = {
        0.0341,  3.2945,  20.236,  37.0535, 39.9488, 44.9117, 46.6383, 52.0891, 49.9755, 54.6482, 82.7549,
        91.486,  93.4318, 86.6823, 104.865, 117.008, 117.812, 114.861, 115.923, 108.811, 109.354, 107.802,
        104.79,  107.689, 104.405, 104.046, 100,     96.3342, 95.788,  88.6856, 90.0062, 89.5991, 87.6987,
        83.2886, 83.6992, 80.0268, 80.2146, 82.2778, 78.2842, 69.7213, 71.6091, 74.349,  61.604,  69.8856,
        75.087,  63.5927, 46.4182, 66.8054, 63.3828, 64.304,  59.4519, 51.959,  57.4406, 60.3125};
    double M1 = 0, M2 = 0;
    CoefficientsM1M2(6500, M1, M2);
    // There are 54 rows, since 300 + 10 × 53 = 830. The tolerance is half of the last published
    // decimal, plus 1e-9 so that a value landing exactly on the edge still passes.
    for (int i = 0; i < 54; ++i)
        EXPECT_NEAR(SpectreIlluminantD(300 + 10 * i, M1, M2), published[i], 0.0005 + 1e-9) << 300 + 10 * i;
}

TEST(DaylightModel, GridLookupWithoutInterpolation)
{
    // At 560 nm the result is 100 for any coefficients, because the model is normalised at that
    // wavelength.
    for (double M1 : {-1.5, 0.0, 2.9})
        for (double M2 : {-0.7, 0.0, 2.8})
            EXPECT_EQ(SpectreIlluminantD(560, M1, M2), 100.0);
    // Wavelengths are floored to the 5 nm grid, so 302.5 reads the 300 row and 834.9 reads the 830
    // row, while 299 and 835 lie outside the grid and throw.
    EXPECT_EQ(SpectreIlluminantD(302.5, -0.295, -0.689), SpectreIlluminantD(300, -0.295, -0.689));
    EXPECT_EQ(SpectreIlluminantD(834.9, -0.295, -0.689), SpectreIlluminantD(830, -0.295, -0.689));
    EXPECT_THROW(SpectreIlluminantD(299, 0, 0), std::out_of_range);
    EXPECT_THROW(SpectreIlluminantD(835, 0, 0), std::out_of_range);
}

TEST(DaylightModel, DisplayedTemperatures)
{
    const struct {
        double T;
        double shown;
    } cases[] = {{5000, 5003}, {5500, 5503}, {6500, 6504}, {7500, 7504}, {3998, 4000}, {24986, 25000}};
    // DaylightDisplayedTemperature scales the nominal temperature up by about 0.056%. For example,
    // 6500 gives about 6503.6, which rounds to 6504, and 24986 gives 25000.
    for (const auto& c : cases)
        EXPECT_EQ(std::round(DaylightDisplayedTemperature(c.T)), c.shown) << c.T;
}

TEST(IlluminantTable, TellingRows)
{
    // Columns A, C, F1 ... F12. F10 at 605 nm is the published 8.31.
    const struct {
        double nm;
        double cells[14];
    } rows[] = {
        {300, {0.930, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {320, {1.925, 0.01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {380, {9.795, 33.00, 1.87, 1.18, 0.82, 0.57, 1.87, 1.05, 2.56, 1.21, 0.90, 1.11, 0.91, 0.96}},
        {405,
         {16.15, 71.81, 19.49, 15.69, 14.36, 13.75, 18.91, 14.80, 19.37, 13.08, 12.80, 12.16, 12.68, 12.48}},
        {435,
         {26.64, 117.75, 43.67, 34.98, 31.85, 30.28, 40.76, 32.61, 44.14, 34.10, 32.62, 34.39, 33.94, 29.05}},
        {545,
         {89.41, 103.95, 27.74, 24.88, 23.82, 22.59, 27.78, 25.22, 29.52, 28.96, 27.71, 73.69, 72.84, 65.40}},
        {560,
         {100.00, 105.30, 14.33, 16.16, 16.63, 16.33, 15.20, 17.22, 12.58, 11.76, 12.74, 3.38, 2.83, 3.08}},
        {605,
         {132.70, 88.83, 12.19, 15.21, 17.22, 19.43, 11.57, 14.64, 11.89, 13.12, 14.50, 8.31, 9.72, 12.31}},
        {610,
         {136.35, 88.40, 11.12, 13.80, 15.65, 17.74, 10.45, 13.15, 11.60, 13.34, 14.39, 44.12, 55.27, 68.53}},
        {780, {241.68, 59.10, 0.43, 0.27, 0.21, 0.19, 0.40, 0.21, 0.81, 1.32, 1.12, 0.09, 0.09, 0.05}},
        {785, {243.92, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {830, {261.60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // Column 0 is A, column 1 is C and columns 2 to 13 are F1 to F12, so F10 is column 11. The
    // rows at 300, 320, 785 and 830 nm check where C and the F columns are zero.
    for (const auto& r : rows)
        for (int c = 0; c < 14; ++c)
            EXPECT_EQ(SpectreIlluminantCIE(r.nm, c), r.cells[c]) << r.nm << " nm, column " << c;
    EXPECT_EQ(SpectreIlluminantCIE(605, 11), 8.31);
}

TEST(IlluminantTable, MaximaAndZeros)
{
    const struct {
        int column;
        double nm;
        double value;
    } maxima[] = {{0, 830, 261.60}, {1, 475, 124.09}, {2, 435, 43.67},  {3, 435, 34.98}, {4, 435, 31.85},
                  {5, 435, 30.28},  {6, 435, 40.76},  {7, 435, 32.61},  {8, 435, 44.14}, {9, 435, 34.10},
                  {10, 435, 32.62}, {11, 545, 73.69}, {12, 545, 72.84}, {13, 610, 68.53}};
    // Each column is checked for both the wavelength of its maximum and where it is zero. A is
    // never zero, C is zero only outside 320 to 780 nm, and the F columns are zero only outside
    // 380 to 780 nm. Ties keep the first wavelength because the comparison is strict.
    for (const auto& m : maxima) {
        double best = -1, bestNm = 0;
        for (int nm = 300; nm <= 830; nm += 5) {
            const double v = SpectreIlluminantCIE(nm, m.column);
            if (v > best) {
                best = v;
                bestNm = nm;
            }
            const bool zeroHere = m.column == 0   ? false
                                  : m.column == 1 ? (nm < 320 || nm > 780)
                                                  : (nm < 380 || nm > 780);
            EXPECT_EQ(v == 0.0, zeroHere) << nm << " nm, column " << m.column;
        }
        EXPECT_EQ(best, m.value) << m.column;
        EXPECT_EQ(bestNm, m.nm) << m.column;
    }
}

TEST(IlluminantTable, IlluminantAFollowsItsFormula)
{
    for (int nm = 300; nm <= 830; nm += 5) {
        // This is Planck's law taken relative to 560 nm at 2848 K, with the radiation constant
        // 1.435e7 nm·K, and scaled to 100 at 560 nm. The table holds it to two decimals, hence the
        // 0.005 tolerance.
        const double raw = 100.0 * std::pow(560.0 / nm, 5) * (std::exp(1.435e7 / (2848.0 * 560.0)) - 1.0) /
                           (std::exp(1.435e7 / (2848.0 * nm)) - 1.0);
        EXPECT_NEAR(SpectreIlluminantCIE(nm, 0), raw, 0.005) << nm;
    }
    EXPECT_EQ(SpectreIlluminantCIE(560, 0), 100.0);
}

TEST(IlluminantTable, GridLookupAndRefusals)
{
    EXPECT_EQ(SpectreIlluminantCIE(302.5, 0), 0.93);
    // Because 304.999 still reads the 300 row, the lookup floors rather than rounds. The values
    // 315 nm for C and 375 nm for F1 fall in rows that are zero.
    EXPECT_EQ(SpectreIlluminantCIE(304.999, 0), 0.93);
    EXPECT_EQ(SpectreIlluminantCIE(315, 1), 0.0);
    EXPECT_EQ(SpectreIlluminantCIE(375, 2), 0.0);
    EXPECT_EQ(SpectreIlluminantCIE(834.9, 0), 261.6);
    EXPECT_THROW(SpectreIlluminantCIE(299.9, 0), std::out_of_range);
    EXPECT_THROW(SpectreIlluminantCIE(835, 0), std::out_of_range);
    // Column indices are checked as well, and only 0 to 13 are accepted.
    EXPECT_THROW(SpectreIlluminantCIE(560, 14), std::out_of_range);
    EXPECT_THROW(SpectreIlluminantCIE(560, -1), std::out_of_range);
}
