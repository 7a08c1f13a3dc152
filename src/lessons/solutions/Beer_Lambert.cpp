/*
 * Holds the Beer-Lambert lesson's data and numbers. It reads the stored absorbance table and
 * describes the six concentrations (caption, fraction of C, fixed colour). It also parses the cell
 * thickness entries and derives the ordinate ticks and the least-squares line. ConcentrationPoints
 * reads table cells for the ticked concentrations, FitLine fits them, FittedLineEnd ends the drawn
 * line within the frame, and CorrelationText formats its r².
 */
#include "lessons/solutions/Beer_Lambert.h"

#include "lessons/solutions/Absorbance.h"
#include "lessons/solutions/SpectralTablesData.h"
#include "platform/numeric/Numeric.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace Beer_Lambert {

void TableBeerLambert(int row, int column, double& wavelength, double& absorbance)
{
    // The bounds are checked before anything is written, so a throw leaves both outputs untouched.
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        throw std::out_of_range("TableBeerLambert: row or column outside the table");
    const double wl = Absorbance::RowWavelength(row);
    wavelength = wl;
    // Column 0 gives the wavelength in both outputs. Columns 1 to 6 read the stored cells shifted
    // down by one.
    absorbance = column == 0 ? wl : solutions::kBeerLambertCells[row][column - 1];
}

namespace {

struct Concentration {
    const char* caption;
    double fraction;
    int red, green, blue;
};

// The order matches the check boxes, from the stock solution (fraction 1.0) down to 10 %.
constexpr std::array<Concentration, kConcentrations> kConcentrationList{{
    {"C : concentration solution mère", 1.0, 220, 4, 188},
    {"80% C", 0.8, 220, 30, 190},
    {"60% C", 0.6, 220, 56, 196},
    {"40% C", 0.4, 220, 82, 200},
    {"20% C", 0.2, 220, 108, 203},
    {"10% C", 0.1, 220, 134, 207},
}};

const Concentration& concentration(int index)
{
    // at throws std::out_of_range for an index outside 0 to 5.
    return kConcentrationList.at(static_cast<std::size_t>(index));
}

} // namespace

QString ConcentrationCaption(int index)
{
    return QString::fromUtf8(concentration(index).caption);
}

double ConcentrationFraction(int index)
{
    return concentration(index).fraction;
}

vb::Color ConcentrationColour(int index)
{
    const Concentration& c = concentration(index);
    return vb::RGB(c.red, c.green, c.blue);
}

QString ThicknessEntry(int index)
{
    static const std::array<const char*, 3> entries{"0,5", "1,0", "1,5"};
    // at throws std::out_of_range for an index outside 0 to 2.
    return QString::fromLatin1(entries.at(static_cast<std::size_t>(index)));
}

double ThicknessFromEntry(const QString& entry)
{
    // The entries are written with a decimal comma whatever the user's settings.
    QString text = entry.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok); // QString::toDouble is locale-independent
    // An entry that does not parse gives a thickness of 0, which flattens every absorbance drawn.
    return ok ? value : 0.0;
}

OrdinateTicks BeerOrdinateTicks(double amax)
{
    OrdinateTicks ticks;
    // For amax 0.8 the step is 1 / 10 = 0.1, and for 2.4 it is 0.2. For 0.4 the first rounding
    // gives 0, so the step becomes 4 / 100 = 0.04.
    ticks.step = std::nearbyint(amax) / 10.0;
    if (ticks.step == 0)
        ticks.step = std::nearbyint(10.0 * amax) / 100.0;
    // One decimal exactly when the step is a whole tenth (0.1 over the slider's range).
    ticks.pattern = std::nearbyint(ticks.step * 100.0) == std::nearbyint(ticks.step * 10.0) * 10.0
                        ? QStringLiteral("0.0")
                        : QStringLiteral("0.00");
    // A top below 0.05 would round the step to 0: no levels then but the axis,
    // rather than an endless walk.
    if (!(ticks.step > 0)) {
        ticks.levels.push_back(0.0);
        return ticks;
    }
    // The 0.01 slack lets levels that are accumulated with rounding errors still reach the top,
    // for example ten steps of 0.1 that sum to just under 1.0.
    for (double y = 0; y <= amax + 0.01; y += ticks.step)
        ticks.levels.push_back(y);
    return ticks;
}

std::optional<LineFit> FitLine(const std::vector<double>& x, const std::vector<double>& y)
{
    const std::size_t n = x.size();
    if (n < 2 || y.size() != n)
        return std::nullopt;
    double sx = 0;
    double sy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sx += x[i];
        sy += y[i];
    }
    const double xm = sx / static_cast<double>(n);
    const double ym = sy / static_cast<double>(n);
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxy += (x[i] - xm) * (y[i] - ym);
        sxx += (x[i] - xm) * (x[i] - xm);
        syy += (y[i] - ym) * (y[i] - ym);
    }
    // All x equal leaves no slope to fit.
    if (sxx == 0)
        return std::nullopt;
    LineFit fit;
    fit.slope = sxy / sxx;
    fit.intercept = ym - fit.slope * xm;
    if (syy > 0)
        fit.r2 = fit.slope * fit.slope * sxx / syy;
    return fit;
}

LineEnd FittedLineEnd(const LineFit& fit, double amax)
{
    // This is the line's height at x = 1, the stock concentration.
    const double atStock = fit.slope + fit.intercept;
    // Cut on the top of the frame only when the line climbs to it; a line that
    // would reach it falling (never with the stored spectra) just ends at 100 %.
    if (atStock > amax && fit.slope > 0)
        return {100.0 * (amax - fit.intercept) / fit.slope, amax};
    return {100.0, atStock};
}

PlotPoints ConcentrationPoints(int row, const bool ticked[kConcentrations], double thickness)
{
    PlotPoints p;
    for (int k = 0; k < kConcentrations; ++k) {
        if (!ticked[k])
            continue;
        double wavelength = 0;
        double a = 0;
        TableBeerLambert(row, k + 1, wavelength, a);
        p.x.push_back(ConcentrationFraction(k));
        p.y.push_back(thickness * a);
    }
    // The origin is always appended last, so the fit always passes near (0, 0) and the points are
    // never empty.
    p.x.push_back(0.0);
    p.y.push_back(0.0);
    return p;
}

QString CorrelationText(const LineFit& fit)
{
    if (!fit.r2)
        return {};
    return QStringLiteral("Coefficient de corrélation : r² = ") +
           vb::Format(*fit.r2, QStringLiteral("0.0000"));
}

} // namespace Beer_Lambert
