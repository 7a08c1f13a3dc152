/*
 * Gives the relative spectral power of CIE illuminants on a 5 nm grid that starts at 300 nm.
 * Illuminant A is computed once from Planck's law, and the other illuminants are read from
 * tabulated columns. Daylight illuminants D are built from three component spectra:
 * CoefficientsM1M2 turns a temperature into two weights, and SpectreIlluminantD applies them.
 * Every lookup goes through gridRow, which picks the row at or below the wavelength and throws
 * when that row lies outside the table.
 */
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/Rayonnement_et_sources_CieData.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace Rayonnement_et_sources {

namespace {

using cie_data::kRows;

// The grid row of a wavelength: the row at or below it.
std::size_t gridRow(double lambda)
{
    // Floor, not rounding: 302.5 nm gives 0.5, so row 0 (300 nm). The negated test also rejects
    // NaN, since every comparison with NaN is false.
    const double r = std::floor((lambda - 300.0) / 5.0);
    if (!(r >= 0 && r < kRows))
        throw std::out_of_range("CIE table: wavelength outside 300 to 830 nm");
    return static_cast<std::size_t>(r);
}

// Illuminant A: Planck's law at 2848 K with c2 = 1.435e7 nm·K, relative to
// 560 nm, stored to 3 decimals below 10 and to 2 decimals from 10 up.
std::array<double, kRows> illuminantA()
{
    constexpr double c2 = 1.435e7;
    std::array<double, kRows> a{};
    for (int r = 0; r < kRows; ++r) {
        const double lambda = 300.0 + 5.0 * r;
        // At 560 nm the power term is 1 and the two exponentials cancel, so the value there is
        // exactly 100.
        const double raw = 100.0 * std::pow(560.0 / lambda, 5) * (std::exp(c2 / (2848.0 * 560.0)) - 1.0) /
                           (std::exp(c2 / (2848.0 * lambda)) - 1.0);
        // Three decimals under 10 and two from 10 up: 5.12345 is stored as 5.123, and 12.3456 as
        // 12.35.
        const double scale = raw < 10.0 ? 1000.0 : 100.0;
        a[static_cast<std::size_t>(r)] = std::nearbyint(raw * scale) / scale;
    }
    return a;
}

// Thousandths, halves to even.
double thousandths(double v)
{
    return std::nearbyint(v * 1000.0) / 1000.0;
}

} // namespace

double DaylightDisplayedTemperature(double T)
{
    // The temperature is scaled by 1.4388/1.438, so 6500 K becomes about 6503.6 K before the
    // polynomials below.
    return T * (1.4388 / 1.438);
}

void CoefficientsM1M2(double T, double& M1, double& M2)
{
    const double Tp = DaylightDisplayedTemperature(T);
    // The zero check comes before the division by Tp on the next line.
    if (Tp == 0.0)
        throw std::domain_error("CoefficientsM1M2: temperature 0");
    const double c = 1000.0 / Tp;
    double xD = 0.0;
    // Two cubics in c = 1000/Tp, one for each range. Outside 4000 to 25000 K, xD stays 0, so yD
    // becomes -0.275 and the weights are computed from that point.
    if (Tp > 4000.0 && Tp <= 7000.0)
        xD = ((2.9678 * c * c + -4.607 * c * c * c) + 0.09911 * c) + 0.244063;
    else if (Tp > 7000.0 && Tp < 25000.0)
        xD = ((1.9018 * c * c + -2.0064 * c * c * c) + 0.24748 * c) + 0.23704;
    // yD follows from xD through a fixed parabola. M is the shared denominator of both weights.
    const double yD = -3.0 * xD * xD + 2.87 * xD - 0.275;
    const double M = 0.0241 + 0.2562 * xD - 0.7341 * yD;
    // Both weights are rounded to thousandths, halves to even, before SpectreIlluminantD uses
    // them.
    M1 = thousandths((-1.3515 - 1.7703 * xD + 5.9114 * yD) / M);
    M2 = thousandths((0.03 - 31.4424 * xD + 30.0717 * yD) / M);
}

double SpectreIlluminantD(double lambda, double M1, double M2)
{
    const auto& s = cie_data::kDaylightComponents[gridRow(lambda)];
    return (s[0] + s[1] * M1) + s[2] * M2;
}

double SpectreIlluminantCIE(double lambda, int column)
{
    const std::size_t r = gridRow(lambda);
    if (column < 0 || column > 13)
        throw std::out_of_range("CIE illuminant table: column outside 0 to 13");
    if (column == 0) {
        // The static local is filled by illuminantA on the first call for column 0 only; later
        // calls reuse the same array.
        static const std::array<double, kRows> a = illuminantA();
        return a[r];
    }
    // Columns 1 to 13 read tabulated columns 0 to 12, so column 0 (A) never touches the table.
    return cie_data::kTabulatedIlluminants[r][static_cast<std::size_t>(column - 1)];
}

} // namespace Rayonnement_et_sources
