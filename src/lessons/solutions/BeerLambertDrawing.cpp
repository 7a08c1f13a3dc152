/*
 * Draws the Beer-Lambert lesson's graphs from a BeerView onto the surfaces the window hands over:
 * the spectrum frame and its curves, the plot of absorbance against concentration with its
 * least-squares line, and the signed copy of one graph. Each drawing takes its vertical top from
 * Amax and draws nothing more once that top is not positive, and courbe picks which graph a call
 * draws. The numbers come from Beer_Lambert: the stored table, the ordinate ticks, the plotted
 * points and the fitted line. DessinAxesSpectreBeer clears picAbsorbance and DessinSpectresBeer
 * does not, so the axes must be drawn before the curves or they wipe them.
 */
#include "lessons/solutions/BeerLambertDrawing.h"

#include "colour/RandomColour.h"
#include "colour/Rotator.h"
#include "colour/SpectColor.h"
#include "lessons/solutions/Absorbance.h"
#include "lessons/solutions/AbsorbanceDrawing.h"
#include "lessons/solutions/Beer_Lambert.h"
#include "lessons/solutions/SpectraCurves.h"
#include "platform/numeric/ProgramIdentity.h"

#include <cmath>
#include <vector>

namespace Beer_Lambert {

double Amax(const BeerView& v)
{
    // The slider value is negative and in tenths, so an ordoMax of -8 gives a top of 0.8.
    return std::abs(v.ordoMax) / 10.0;
}

namespace {

void setFont(vb::Surface& s, double size, bool bold)
{
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(size);
    s.setFontBold(bold);
}

// Text with its box's top-left corner at (x, y).
void textAt(vb::Surface& s, double x, double y, const QString& text)
{
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.Print(text);
}

double textHeight(const vb::Surface& s, const QString& text)
{
    return std::fabs(s.TextHeight(text));
}

void verticalTitle(vb::Surface& s, double x, double y)
{
    setFont(s, 9, true);
    Rotator rotator;
    rotator.setDevice(&s);
    rotator.setAngle(90);
    s.setCurrentX(x);
    s.setCurrentY(y);
    rotator.Label(QStringLiteral("Absorbance (ou densité optique)"));
}

} // namespace

void DessinAxesSpectreBeer(const BeerView& v, vb::Surface& picAbsorbance, vb::Surface& picCopy)
{
    // Courbe 1 shows only the plot, so the spectrum graph is left alone.
    if (v.courbe == 1)
        return;
    const double amax = Amax(v);
    // The surface is cleared before the check, so a zero top leaves it blank rather than showing a
    // stale drawing.
    picAbsorbance.Cls();
    if (!(amax > 0))
        return;
    // The margin below zero is deeper when both graphs are shown: with amax 0.8 it is -0.096
    // rather than -0.056.
    const double bottom = (v.courbe == 2 ? -0.12 : -0.07) * amax;
    const OrdinateTicks ticks = BeerOrdinateTicks(amax);
    // The vertical title sits higher (amax / 3) when the spectra are shown alone and lower (amax /
    // 5) when the plot shares the window.
    Absorbance::DessinCadreSpectres(picAbsorbance, picCopy, amax, bottom, v.frequency,
                                    v.courbe == 0 ? amax / 3 : amax / 5, ticks.levels, ticks.pattern);
}

void DessinSpectresBeer(const BeerView& v, vb::Surface& picAbsorbance, vb::RandomService& random)
{
    if (v.courbe == 1)
        return;
    const double amax = Amax(v);
    if (!(amax > 0))
        return;
    // Only rows up to 780 nm are drawn.
    const int rows = solutions::GraphRowCount();
    std::vector<int> drawn;
    std::vector<std::vector<double>> absorbances;
    std::vector<QString> names;
    for (int k = 0; k < kConcentrations; ++k) {
        if (!v.ticked[static_cast<std::size_t>(k)])
            continue;
        drawn.push_back(k);
        std::vector<double>& a = absorbances.emplace_back();
        for (int r = 0; r < rows; ++r) {
            double wl = 0, t = 0;
            // Column k + 1 is used because column 0 holds the wavelength. Only the absorbance is
            // kept, and it is scaled by the cell thickness.
            TableBeerLambert(r, k + 1, wl, t);
            a.push_back(v.thickness * t);
        }
        // Captions are collected only when names are wanted, so names stays empty otherwise.
        if (v.names)
            names.push_back(v.captions[static_cast<std::size_t>(k)]);
    }
    // The lambda gets the index of a drawn curve. drawn maps it back to the concentration, so a
    // concentration keeps its fixed colour whichever boxes are ticked.
    Absorbance::DessinCourbesSpectres(picAbsorbance, amax, absorbances, v.fill, names, [&](std::size_t i) {
        // The generator is seeded once, at start-up, and drawn on: reseeding it
        // from the clock before each curve gave every curve of a redraw the
        // same colour.
        return v.randomColours ? RandomColour::randomColour(random) : ConcentrationColour(drawn[i]);
    });
}

void DessinLoiBeer(const BeerView& v, vb::Surface& picBeer, vb::Surface& picCopy)
{
    if (v.courbe == 0)
        return;
    vb::Surface& s = picBeer;
    const vb::Color contrast = Absorbance::ContrastColour(s.BackColor());
    const double amax = Amax(v);
    // The stored picture is dropped as well as the drawing, so nothing from an earlier image shows
    // under the new plot.
    s.setPicture(QImage());
    s.Cls();
    if (!(amax > 0))
        return;
    const double bottom = (v.courbe == 2 ? -0.12 : -0.07) * amax;
    // The abscissa runs in percent of C, from -5 (room for the ordinate labels) to 102. picCopy
    // takes the same scale so that it matches the plot.
    s.Scale(-5, 1.04 * amax, 102, bottom);
    picCopy.Scale(-5, 1.04 * amax, 102, bottom);

    s.setDrawStyle(vb::vbSolid);
    s.setDrawWidth(1);
    s.setFillStyle(vb::vbFSTransparent);
    s.Box(0, 0, 100, amax, contrast);

    s.setForeColor(contrast);
    setFont(s, 9, true);
    const QString title = QStringLiteral("Concentration molaire (en mol/L)");
    // The title is centred over 0 to 100, just over one text height above the bottom margin.
    textAt(s, (100 - s.TextWidth(title)) / 2, bottom + 1.1 * textHeight(s, title), title);

    setFont(s, 8, false);
    for (int x = 0; x <= 100; x += 10) {
        const QString label = QString::number(x) + QStringLiteral("% C");
        // Each label is centred under its gridline, a quarter of its height below zero.
        textAt(s, x - s.TextWidth(label) / 2, -textHeight(s, label) / 4, label);
        s.setDrawStyle(vb::vbDot);
        s.Line(x, 0, x, amax, contrast);
        s.setDrawStyle(vb::vbSolid);
    }

    verticalTitle(s, -5, v.courbe == 1 ? amax / 3 : amax / 5);

    setFont(s, 8, false);
    const OrdinateTicks ticks = BeerOrdinateTicks(amax);
    for (double y : ticks.levels) {
        const QString label = vb::Format(y, ticks.pattern);
        // Labels are right-aligned 0.5 units left of the frame and vertically centred on their
        // level, since textAt places the top-left corner.
        textAt(s, -s.TextWidth(label) - 0.5, y + textHeight(s, label) / 2, label);
        s.setDrawStyle(vb::vbDot);
        s.Line(0, y, 100, y, contrast);
        s.setDrawStyle(vb::vbSolid);
    }

    // The crosses take the colour of the selected wavelength.
    const vb::Color cross = colour::SpectColor::WavelengthToColor(v.lambda);
    // A wavelength with no table row falls back to row 0.
    const int row = Absorbance::IndexLambda(v.lambda).value_or(0);
    // ConcentrationPoints takes a plain array, so the ticks are copied out of the std::array.
    bool ticked[kConcentrations];
    for (int k = 0; k < kConcentrations; ++k)
        ticked[k] = v.ticked[static_cast<std::size_t>(k)];
    const PlotPoints points = ConcentrationPoints(row, ticked, v.thickness);
    s.setDrawWidth(2);
    for (std::size_t i = 0; i < points.x.size(); ++i) {
        // Fractions of C become the graph's percent abscissa: 0.8 becomes 80.
        const double x = 100 * points.x[i];
        const double y = points.y[i];
        // Each cross is a vertical bar 4 % of amax tall and a horizontal bar 1.6 percent units
        // wide.
        s.Line(x, y - 0.02 * amax, x, y + 0.02 * amax, cross);
        s.Line(x - 0.8, y, x + 0.8, y, cross);
    }

    // The points always end with the origin, so two or more means at least one concentration is
    // ticked.
    if (points.x.size() >= 2) {
        if (const auto fit = FitLine(points.x, points.y)) {
            const LineEnd end = FittedLineEnd(*fit, amax);
            // The line starts at x = 0 on its intercept and ends at 100 % or on the top of the
            // frame.
            s.Line(0, fit->intercept, end.x, end.y, contrast);
            // Undefined when every absorbance is zero: the text is left out then.
            if (v.correlation && fit->r2) {
                setFont(s, 10, false);
                s.setForeColor(contrast);
                textAt(s, 0.5, amax, CorrelationText(*fit));
            }
        }
    }
    // The pen width goes back to 1 for later drawing on this surface.
    s.setDrawWidth(1);
}

void ComposeCopy(const BeerView& v, vb::Surface& graph, vb::Surface& picCopy)
{
    const vb::Color background = graph.BackColor();
    const QString signature = vb::graphSignature();
    const double amax = Amax(v);
    picCopy.setAutoSize(true);
    picCopy.setPicture(graph.Image());
    // The spectra graph spans 380 to 790 nm, the plot -5 to 102 percent. Both copies use the -0.07
    // bottom whatever courbe is.
    if (v.courbe == 0)
        picCopy.Scale(380, 1.04 * amax, 790, -0.07 * amax);
    else
        picCopy.Scale(-5, 1.04 * amax, 102, -0.07 * amax);
    const double h = std::fabs(graph.TextHeight(signature));
    const double sh = graph.ScaleHeight();
    // The signature is drawn turned upright, so its text height has to be measured in horizontal
    // units. The fraction of the scale height it takes, times the scale width, gives that. A zero
    // scale height gives 0.
    const double e = sh != 0 ? std::fabs(h / sh * graph.ScaleWidth()) : 0;
    picCopy.setForeColor(Absorbance::ContrastColour(background));
    picCopy.setFontName(QStringLiteral("Arial"));
    picCopy.setFontSize(8);
    Rotator rotator;
    rotator.setDevice(&picCopy);
    rotator.setAngle(90);
    // The signature starts one text height in from the right edge so that the rotated text stays
    // inside.
    picCopy.setCurrentX(picCopy.ScaleLeft() + picCopy.ScaleWidth() - e);
    picCopy.setCurrentY(0);
    rotator.Label(signature);
}

} // namespace Beer_Lambert
