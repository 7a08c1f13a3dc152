/*
 * Draws the illuminant profiles graph in two passes. DessinAxesIlluminants clears the surface,
 * draws the frame and grid up to the ordinate maximum and stores the result as the background.
 * DessinCourbesIlluminants then draws over that background: first, if asked, spectrum stripes
 * under each ticked illuminant, then each curve clipped at the top edge, and its name over its
 * highest unclipped point. Both passes read the same view, and both get the power of every point
 * from IlluminantPower.
 */
#include "lessons/radiation/Illuminants_Graph.h"

#include "colour/RandomColour.h"
#include "colour/SpectColor.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/Rayonnement_et_sources_Graph.h"

#include <cmath>

namespace Rayonnement_et_sources {

namespace {

constexpr vb::Color kBlack = 0x000000;
// Check box index of D65, the one illuminant that is not a column of SpectreIlluminantCIE (columns
// 0 to 13).
constexpr int kD65 = 14;

// sldOrdoMax holds minus the ordinate maximum, so its absolute value is a: -120 gives 120.
double ordinateMax(const IlluminantsView& v)
{
    return std::abs(v.sldOrdoMax);
}

} // namespace

GraphScale illuminantsScale(int a)
{
    // With a = 120 the scale runs from 124.8 at the top to -7.2 at the bottom, leaving room for
    // the title and the labels around the frame.
    return GraphScale{270, 1.04 * a, 850, -0.06 * a};
}

double IlluminantPower(int index, double lambda)
{
    if (index == kD65) {
        double M1 = 0, M2 = 0;
        // The coefficients are recomputed at every point the graph asks for.
        CoefficientsM1M2(6500, M1, M2);
        return SpectreIlluminantD(lambda, M1, M2);
    }
    return SpectreIlluminantCIE(lambda, index);
}

QString IlluminantShortName(const QString& caption)
{
    // "D65 : lumière du jour" gives "D65"; a caption with no colon is kept whole, trimmed.
    return caption.section(QLatin1Char(':'), 0, 0).trimmed();
}

void DessinAxesIlluminants(const IlluminantsView& v)
{
    vb::Surface& pic = v.picIllum;
    const double a = ordinateMax(v);
    // The title is centred on 550 nm, not on the frame's middle.
    beginGraphAxes(pic, v.picCopy, illuminantsScale(static_cast<int>(a)), 300, 830, a, v.nanometres, 550);
    for (int x = 300; x <= 800; x += 50)
        abscissaGridLine(pic, x, a, v.nanometres);
    abscissaGridLine(pic, 830, a, v.nanometres);
    writeUpward(pic, 270, (a - 20) / 2, QStringLiteral("Distribution spectrale relative de la puissance"));
    // Labels every 10 up to a; with a = 125 the last line is at 120, under the top edge.
    for (int y = 0; y <= a; y += 10)
        ordinateGridLine(pic, y, QString::number(y), 300, 830);
    storeGraphBackground(pic, v.picHidden);
}

void DessinCourbesIlluminants(const IlluminantsView& v, vb::RandomService& random)
{
    vb::Surface& pic = v.picIllum;
    const vb::Color back = pic.BackColor();
    const vb::Color axes = axesColour(back);
    const double a = ordinateMax(v);

    if (v.spectrumFill) {
        setGraphPen(pic, 2, vb::vbSolid);
        for (int index = 0; index < kIlluminantCount; ++index) {
            if (!v.shown[static_cast<std::size_t>(index)])
                continue;
            // The fill covers only 380 to 780 nm; the power is also read 5 nm further on, at most
            // 785 nm, inside the table's range.
            for (int lambda = 380; lambda <= 780; lambda += 5) {
                const double value = std::min(IlluminantPower(index, lambda), a);
                const double next = IlluminantPower(index, lambda + 5);
                for (int k = 0; k <= 4; ++k) {
                    vb::Color colour = colour::SpectColor::WavelengthToColor(lambda + k);
                    // Beyond 780 nm the stripes take the background colour.
                    if (colour == kBlack)
                        colour = back;
                    // Linear interpolation for each nanometre of the 5 nm step: value 40, next 50
                    // and k = 2 give 44, still capped at a.
                    const double y = std::min(value + (k / 5.0) * (next - value), a);
                    pic.Line(lambda + k, 0.05, lambda + k, y, colour);
                }
            }
        }
    }

    setArialFont(pic, 8);
    if (!v.axisColourCurves)
        random.randomize();
    for (int index = 0; index < kIlluminantCount; ++index) {
        if (!v.shown[static_cast<std::size_t>(index)])
            continue;
        const vb::Color colour = v.axisColourCurves ? axes : RandomColour::randomColour(random, 255);
        setGraphPen(pic, 2, vb::vbSolid);
        double xp = 300;
        double yp = IlluminantPower(index, 300);
        double peak = 0, peakNm = 300;
        for (int lambda = 300; lambda <= 830; lambda += 5) {
            double x = lambda;
            double value = IlluminantPower(index, lambda);
            // Above the frame the segment stops where it meets the top edge.
            if (value > a) {
                // The segment is cut where it crosses y = a: xp 500, yp 110, lambda 505, value 130
                // and a 120 give x = 502.5.
                x = xp + (lambda - xp) * (a - yp) / (value - yp);
                value = a;
            }
            // Clipped points never count as the peak; a curve lying wholly above the frame keeps
            // peak 0 at 300 nm.
            if (value > peak && value != a) {
                peak = value;
                peakNm = lambda;
            }
            // A segment with a zero end is left out: the tabulated illuminants
            // are 0 outside the wavelengths they are published for.
            if (value != 0.0 && yp != 0.0)
                pic.Line(xp, yp, x, value, colour);
            xp = lambda;
            yp = value;
        }
        if (v.names) {
            const QString name = IlluminantShortName(v.captions[static_cast<std::size_t>(index)]);
            pic.setForeColor(axes);
            // Centred on the peak wavelength, one text height above the peak, since the text hangs
            // from its top-left corner.
            printTextAt(pic, peakNm - pic.TextWidth(name) / 2, peak + textHeightOf(pic, name), name);
        }
    }
}

} // namespace Rayonnement_et_sources
