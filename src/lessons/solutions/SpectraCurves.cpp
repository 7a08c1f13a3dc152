/*
 * Provides numbers shared by the solution lessons' spectrum graphs and the spectrophotometer
 * diagram: axis labels and levels, curves clipped at the frame's top, fill stripes trimmed where
 * later curves cover them, and the diagram's geometry, reading and beam colour. ClipCurve's fill
 * heights are what FillStripeFeet compares. The diagram functions read the absorbance tables of
 * the solutions.
 */
#include "lessons/solutions/SpectraCurves.h"

#include "colour/SpectColor.h"
#include "lessons/solutions/Absorbance.h"
#include "lessons/spectrum/Decomposition_Prisme.h"
#include "platform/numeric/Numeric.h"

#include <algorithm>
#include <cmath>

namespace solutions {

QString AbscissaLabel(double nm, bool frequency)
{
    // Dividing by 1000 gives THz: at 500 nm, 299792458 / 500 / 1000 ≈ 599.6, labelled 600.
    const double value = frequency ? 299792458.0 / nm / 1000.0 : nm;
    return QString::number(static_cast<long long>(std::nearbyint(value)));
}

std::vector<double> AbsorbanceOrdinateLevels(double amax)
{
    std::vector<double> levels;
    for (double v = 0; v <= amax + 0.01; v += 0.2)
        levels.push_back(v);
    return levels;
}

ClippedCurve ClipCurve(const std::vector<double>& wavelengths, const std::vector<double>& absorbances,
                       double amax)
{
    ClippedCurve curve;
    // Only rows present in both vectors are used, and empty input gives an empty curve.
    const std::size_t n = std::min(wavelengths.size(), absorbances.size());
    if (n == 0)
        return curve;
    double lp = wavelengths[0];
    // The first point starts clipped, so the first segment runs from that point to itself.
    double ap = std::min(absorbances[0], amax);
    curve.peakX = lp;
    for (std::size_t i = 0; i < n; ++i) {
        const double l = wavelengths[i];
        const double a = absorbances[i];
        double x = l;
        double y = a;
        if (a > amax) {
            // The previous point is already clipped, so a > amax >= ap: no zero divisor.
            y = amax;
            // The segment is cut where it crosses amax. From (500, 0.6) to (502, 1.0) with amax
            // 0.8, x = 500 + 0.2 / 0.4 · 2 = 501.
            x = lp + (amax - ap) / (a - ap) * (l - lp);
        }
        // Points on the top edge are excluded, and the strict comparison keeps the first of equal
        // peaks.
        if (y > curve.peakY && y != amax) {
            curve.peakY = y;
            curve.peakX = x;
        }
        curve.segments.push_back({lp, ap, x, y});
        curve.fillHeight.push_back(y);
        lp = l;
        // The next segment starts from this row's own wavelength at the clipped height, not from
        // the crossing point.
        ap = y;
    }
    return curve;
}

std::vector<std::vector<std::optional<double>>> FillStripeFeet(const std::vector<ClippedCurve>& curves)
{
    std::vector<std::vector<std::optional<double>>> feet(curves.size());
    // Per row, over the curves after the one at hand: how far their stripes
    // reach above and below 0, and whether there is one at all.
    std::vector<double> up, down;
    std::vector<bool> later;
    // Curves are walked from last to first, so up, down and later describe only the curves after
    // the current one.
    for (std::size_t i = curves.size(); i-- > 0;) {
        const std::vector<double>& heights = curves[i].fillHeight;
        if (up.size() < heights.size()) {
            up.resize(heights.size(), 0.0);
            down.resize(heights.size(), 0.0);
            later.resize(heights.size(), false);
        }
        feet[i].resize(heights.size());
        for (std::size_t r = 0; r < heights.size(); ++r) {
            const double h = heights[r];
            // A NaN height leaves no stripe and does not count as covering the row for earlier
            // curves.
            if (std::isnan(h))
                continue;
            // A stripe of 0.5 over a later top of 0.3 starts at 0.3. Over a later top of 0.6 it
            // needs nothing.
            if (h > 0 && up[r] < h)
                feet[i][r] = up[r];
            else if (h < 0 && down[r] > h)
                feet[i][r] = down[r];
            else if (h == 0 && !later[r])
                feet[i][r] = 0.0;
            up[r] = std::max(up[r], h);
            down[r] = std::min(down[r], h);
            later[r] = true;
        }
    }
    return feet;
}

int GraphRowCount()
{
    int rows = 0;
    // Counting stops at the first row beyond the graph's end, or at the table's size.
    while (rows < Absorbance::kRows && Absorbance::RowWavelength(rows) <= Absorbance::kGraphEndNm)
        ++rows;
    return rows;
}

namespace diagram {

double DispersingAngle(double selectedNm)
{
    // The angle is linear in wavelength: 400 nm gives (−0.45 + 1) · 45 = 24.75.
    return ((selectedNm / 2.0 - 380.0) / 400.0 + 1.0) * 45.0;
}

double RayEndX(double selectedNm, double nm)
{
    // Each 400 nm away from the selected wavelength turns the ray by 25°. The selected wavelength
    // itself ends at x = 200.
    const double alpha = (selectedNm - nm) / 400.0 * 25.0 * Decomposition_Prisme::kDeg;
    return 200.0 - 150.0 * std::sin(alpha);
}

float SampleAbsorbance(int selectedNm, const std::array<bool, 12>& ticked)
{
    // A wavelength with no table row falls back to row 0.
    const int row = Absorbance::IndexLambda(selectedNm).value_or(0);
    float a = 0;
    for (int k = 0; k < Absorbance::kSolutions; ++k) {
        if (!ticked[static_cast<std::size_t>(k)])
            continue;
        const float v = static_cast<float>(Absorbance::SolutionAbsorbance(k, row));
        if (v > a)
            a = v;
    }
    return a;
}

vb::Color Dimmed(vb::Color c, float a)
{
    // The factor is the transmittance 10^-a: at a = 1 a channel of 200 becomes 20. Red is the low
    // byte and blue is bits 16 to 23.
    const double factor = std::pow(10.0, -static_cast<double>(a));
    const int r = static_cast<int>(std::nearbyint((c & 0xFF) * factor));
    const int g = static_cast<int>(std::nearbyint(((c >> 8) & 0xFF) * factor));
    const int b = static_cast<int>(std::nearbyint(((c >> 16) & 0xFF) * factor));
    return vb::RGB(r, g, b);
}

QString Reading(float a)
{
    return vb::Format(a, QStringLiteral("0.000"));
}

vb::Color SampleCellColour(const std::array<bool, 12>& ticked)
{
    for (int k = 0; k < Absorbance::kSolutions; ++k) {
        if (ticked[static_cast<std::size_t>(k)])
            return Absorbance::SolutionColour(k);
    }
    // -1 marks that no solution is ticked.
    return -1;
}

} // namespace diagram

} // namespace solutions
