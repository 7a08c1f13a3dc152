/*
 * Draws the solar spectrum graph in three calls on the window's surfaces. DessinAxesSoleil clears
 * the graph and draws the frame and grid. DessinSpectreSoleil traces the solar table and stores
 * the result in picHidden, so the stored background holds the solar curve. DessinCorpsNoirSoleil
 * then paints, over whatever is shown, the visible fill, the black body curve and its peak mark.
 * SunRow hides that the table is split across four lookup functions by row range.
 */
#include "lessons/radiation/Sun_Spectral_Graph.h"

#include "colour/SpectColor.h"
#include "data/solar/Sun_Spectral.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/Rayonnement_et_sources_Graph.h"

#include <cmath>

using namespace Rayonnement_et_sources;

namespace Sun_Spectral {

namespace {

constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kRed = 0x0000FF;
// This is the top of the frame. Black body values above it are drawn along this edge instead.
constexpr double kCeiling = 2.5;

// Ordinate labels: ".25", "1.5", "2" — a point whatever the locale, no zero
// before the point.
QString ordinateText(double y)
{
    // QString::number does not depend on the locale, so 0.25 gives "0.25", and removing the first
    // character leaves ".25".
    QString text = QString::number(y, 'g', 6);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    return text;
}

} // namespace

void SunRow(int column, int row, double& wavelength, double& irradiance)
{
    // Rows 0 to 500, 501 to 1000 and 1001 to 1500 go to the first three slices; every row above
    // 1500 goes to the fourth.
    if (row <= 500)
        TableSoleil1(column, row, wavelength, irradiance);
    else if (row <= 1000)
        TableSoleil2(column, row, wavelength, irradiance);
    else if (row <= 1500)
        TableSoleil3(column, row, wavelength, irradiance);
    else
        TableSoleil4(column, row, wavelength, irradiance);
}

int SunPeakWavelength(std::int32_t T)
{
    // nearbyint in the default rounding mode sends halves to even, so 502.5 becomes 502.
    return static_cast<int>(std::nearbyint(LambdaMaxWien(T)));
}

double SunBlackBodyValue(double lambda, std::int32_t T)
{
    return LuminancePlanck(lambda, T) * kBlackBodyScale;
}

bool aboveSunCeiling(double y)
{
    // Both sides are cut to float first, so a double a hair above 2.5 that rounds to 2.5 does not
    // count as above.
    return static_cast<float>(y) > static_cast<float>(kCeiling);
}

void DessinAxesSoleil(const SunView& v)
{
    vb::Surface& pic = v.picSunSpectrum;
    // The abscissa title is centred at 250 + 1375 = 1625 nm, the middle of the frame.
    beginGraphAxes(pic, v.picCopy, kSunScale, 250, 3000, kCeiling, v.nanometres, 250 + 2750 / 2.0);
    for (int x = 250; x <= 3000; x += 250)
        abscissaGridLine(pic, x, kCeiling, v.nanometres);
    writeUpward(pic, 100, 0.9, QStringLiteral("Exitance solaire (en W/m²/nm)"));
    // Eleven grid lines, from 0 to 2.5 in steps of 0.25.
    for (int i = 0; i <= 10; ++i)
        ordinateGridLine(pic, 0.25 * i, ordinateText(0.25 * i), 250, 3000);
}

void DessinSpectreSoleil(const SunView& v)
{
    vb::Surface& pic = v.picSunSpectrum;
    const int column = v.seaLevel ? 1 : 2;
    double previousX = 0, previousY = 0;
    // The previous point is seeded with row 0, so the first segment drawn has zero length.
    SunRow(column, 0, previousX, previousY);
    setGraphPen(pic, 1, vb::vbSolid);
    pic.setFillStyle(vb::vbFSTransparent);
    // Rows 0 to 1801 inclusive, which makes 1802 table points.
    for (int row = 0; row <= 1801; ++row) {
        double x = 0, y = 0;
        SunRow(column, row, x, y);
        pic.Line(x, y, previousX, previousY, kBlack);
        previousX = x;
        previousY = y;
    }
    // The background is stored only after the curve, so repainting it brings back the solar curve.
    storeGraphBackground(pic, v.picHidden);
}

void DessinCorpsNoirSoleil(const SunView& v, std::int32_t T)
{
    vb::Surface& pic = v.picSunSpectrum;
    const int column = v.seaLevel ? 1 : 2;

    if (v.visibleFill) {
        setGraphPen(pic, 1, vb::vbSolid);
        // Each row draws a vertical line from 0 up to its irradiance, in the colour of its rounded
        // wavelength.
        for (int row = 200; row <= 620; ++row) {
            double wavelength = 0, irradiance = 0;
            SunRow(column, row, wavelength, irradiance);
            // Half-nanometre rows share the whole nanometre nearest to them.
            const int nm = static_cast<int>(std::nearbyint(wavelength));
            pic.Line(nm, 0, nm, irradiance, colour::SpectColor::WavelengthToColor(nm));
        }
    }

    if (!v.blackBody)
        return;

    const int peakNm = SunPeakWavelength(T);
    // When the peak falls outside 380 to 780 nm, the curve is drawn in black.
    const vb::Color colour =
        (peakNm >= 380 && peakNm <= 780) ? colour::SpectColor::WavelengthToColor(peakNm) : kBlack;
    pic.setDrawStyle(vb::vbSolid);
    double previousX = 250, previousY = 0;
    for (int lambda = 250; lambda <= 3000; lambda += 5) {
        double y = SunBlackBodyValue(lambda, T);
        // Held thin and black along the top edge where it runs over the frame.
        const bool above = aboveSunCeiling(y);
        if (above)
            y = kCeiling;
        // The first sample only seeds the previous point; segments start from 255 nm.
        if (lambda != 250) {
            // Clamped segments are drawn 1 pixel wide and in black; the rest are 2 pixels wide in
            // the peak colour.
            pic.setDrawWidth(above ? 1 : 2);
            pic.Line(lambda, y, previousX, previousY, above ? kBlack : colour);
        }
        previousX = lambda;
        previousY = y;
    }

    if (v.peakMark) {
        const QString label = wholeNumberText(v.nanometres ? peakNm : frequencyTHz(peakNm));
        setArialFont(pic, 8);
        pic.setForeColor(kRed);
        // The label is centred on the unrounded Wien wavelength and sits just above -0.1, raised
        // by a quarter of its height. The dotted line below uses the rounded peakNm.
        printTextAt(pic, LambdaMaxWien(T) - pic.TextWidth(label) / 2, -0.1 + textHeightOf(pic, label) / 4,
                    label);
        // The dotted line stops at the curve's maximum, or at 2.5 when the maximum lies above the
        // frame.
        double top = LuminanceMaxPlanck(T) * kBlackBodyScale;
        if (aboveSunCeiling(top))
            top = kCeiling;
        setGraphPen(pic, 1, vb::vbDot);
        pic.Line(peakNm, -0.1, peakNm, top, kRed);
    }
}

} // namespace Sun_Spectral
