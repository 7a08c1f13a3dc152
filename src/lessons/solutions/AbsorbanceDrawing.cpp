/*
 * Draws the absorbance lesson's graph and its spectrophotometer diagram onto surfaces, each in its
 * own coordinate scale. A redraw first clears and frames the graph with DessinAxesAbsorbance, then
 * DessinSpectresAbsorption adds the fill, curves and names. Both take their settings from the
 * AbsorbanceView and draw nothing when the ordinate maximum is not positive.
 * DessinSpectrophotometre draws the instrument for the chosen wavelength and hands back the cursor
 * for the graph, and ComposeCopy copies the graph's image and signs it.
 */
#include "lessons/solutions/AbsorbanceDrawing.h"

#include "colour/Rotator.h"
#include "colour/SpectColor.h"
#include "lessons/solutions/Absorbance.h"
#include "lessons/solutions/SpectraCurves.h"
#include "lessons/spectrum/Decomposition_Prisme.h"
#include "platform/numeric/ProgramIdentity.h"
#include "platform/surface/VerticalLineStamp.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Absorbance {

double Amax(const AbsorbanceView& v)
{
    // For example, an ordoMax of -18 gives 1.8.
    return std::abs(v.ordoMax) / 10.0;
}

vb::Color ContrastColour(vb::Color background)
{
    // Only a colour whose low 24 bits resolve to pure white gets black; an off-white gets white.
    return (vb::resolveColor(background) & 0xFFFFFF) == 0xFFFFFF ? vb::vbBlack : vb::vbWhite;
}

namespace {

void setFont(vb::Surface& s, const char* name, double size, bool bold)
{
    s.setFontName(QString::fromLatin1(name));
    s.setFontSize(size);
    s.setFontBold(bold);
}

double bottomOf(const AbsorbanceView& v)
{
    // There is more room under the axis when the diagram is shown: with amax 1.8, -0.216 against
    // -0.126.
    return (v.diagram ? -0.12 : -0.07) * Amax(v);
}

} // namespace

void DessinCadreSpectres(vb::Surface& s, vb::Surface& picCopy, double amax, double bottom, bool frequency,
                         double verticalTitleY, const std::vector<double>& levels, const QString& pattern)
{
    const vb::Color contrast = ContrastColour(s.BackColor());
    s.Scale(380, 1.04 * amax, 790, bottom);
    // The copy surface gets the same scale, so drawing on it lines up with the graph.
    picCopy.Scale(380, 1.04 * amax, 790, bottom);

    s.setDrawStyle(vb::vbSolid);
    s.setDrawWidth(1);
    s.setFillStyle(vb::vbFSTransparent);
    // The plot spans 400-780 nm and 0 to amax; the scale's extra margin holds the labels.
    s.Box(400, 0, 780, amax, contrast);

    s.setForeColor(contrast);
    setFont(s, "Arial", 9, true);
    const QString title =
        frequency ? QStringLiteral("Fréquence (en THz)") : QStringLiteral("Longueur d'onde (en nm)");
    // fabs keeps the height positive whatever sign this upward scale gives it.
    double h = std::fabs(s.TextHeight(title));
    // 590 is the middle of 400-780, so the title is centred under the plot.
    s.setCurrentX(590 - s.TextWidth(title) / 2);
    s.setCurrentY(bottom + 1.1 * h);
    s.Print(title);

    setFont(s, "Arial", 8, false);
    for (double x : solutions::kAbscissaTicks) {
        const QString label = solutions::AbscissaLabel(x, frequency);
        h = std::fabs(s.TextHeight(label));
        s.setCurrentX(x - s.TextWidth(label) / 2);
        // Tick labels sit just below the zero line, a quarter of their height down.
        s.setCurrentY(-h / 4);
        s.Print(label);
        // The grid line is dotted, then the style goes back to solid so later drawing is solid.
        s.setDrawStyle(vb::vbDot);
        s.Line(x, 0, x, amax, contrast);
        s.setDrawStyle(vb::vbSolid);
    }

    setFont(s, "Arial", 9, true);
    Rotator rotator;
    rotator.setDevice(&s);
    s.setCurrentX(380);
    s.setCurrentY(verticalTitleY);
    rotator.setAngle(90);
    rotator.Label(QStringLiteral("Absorbance (ou densité optique)"));

    setFont(s, "Arial", 8, false);
    for (double level : levels) {
        const QString label = vb::Format(level, pattern);
        h = std::fabs(s.TextHeight(label));
        // Each label is right-aligned two units left of the plot and raised half a height so it
        // straddles its grid line.
        s.setCurrentX(400 - s.TextWidth(label) - 2);
        s.setCurrentY(level + h / 2);
        s.Print(label);
        s.setDrawStyle(vb::vbDot);
        s.Line(400, level, 780, level, contrast);
        s.setDrawStyle(vb::vbSolid);
    }
}

void DessinAxesAbsorbance(const AbsorbanceView& v, vb::Surface& picAbsorb, vb::Surface& picCopy)
{
    const double amax = Amax(v);
    picAbsorb.Cls();
    // A zero maximum (a slider not yet set) would give a scale of no height.
    if (!(amax > 0))
        return;
    // The vertical title starts at (amax - 0.2)/2, which is 0.8 for an amax of 1.8.
    DessinCadreSpectres(picAbsorb, picCopy, amax, bottomOf(v), v.frequency, (amax - 0.2) / 2,
                        solutions::AbsorbanceOrdinateLevels(amax), QStringLiteral("0.0"));
}

void DessinCourbesSpectres(vb::Surface& s, double amax, const std::vector<std::vector<double>>& absorbances,
                           bool fill, const std::vector<QString>& names,
                           const std::function<vb::Color(std::size_t)>& colourOf)
{
    const vb::Color contrast = ContrastColour(s.BackColor());
    const int rows = solutions::GraphRowCount();
    std::vector<double> wavelengths;
    for (int r = 0; r < rows; ++r)
        wavelengths.push_back(RowWavelength(r));

    std::vector<solutions::ClippedCurve> curves;
    for (const auto& a : absorbances)
        curves.push_back(solutions::ClipCurve(wavelengths, a, amax));

    s.setDrawStyle(vb::vbSolid);
    if (fill) {
        // Each stripe is at least as wide as the step between two rows on the
        // screen, so that the fill is continuous at any size.
        const double rowStep =
            std::fabs(s.pixelX(wavelengths.back()) - s.pixelX(wavelengths.front())) / std::max(rows - 1, 1);
        // For example, 960 pixels over 241 gaps is 3.98, giving 5-pixel stripes; below 3 pixels
        // per row the width stays 4.
        const int stripeWidth = std::max(4, static_cast<int>(std::ceil(rowStep)) + 1);
        std::vector<vb::Color> colours;
        for (double l : wavelengths)
            colours.push_back(colour::SpectColor::WavelengthToColor(l));
        // Each stripe only from where the later stripes of its row stop: the
        // same picture as every stripe in full, each pixel painted about once.
        // The wide ones are stamped straight into the picture.
        const auto feet = solutions::FillStripeFeet(curves);
        const vb::VerticalLineStamp up(stripeWidth, true), down(stripeWidth, false);
        // Stamps write straight into the image and skip the draw mode, so they are used only in
        // copy-pen mode.
        const bool stamps = s.DrawMode() == vb::vbCopyPen;
        QImage& image = s.image();
        // Stripes stamped one way in a row wait to be drawn together; any
        // other line drawn first sends them, which keeps the drawing order.
        std::vector<vb::VerticalLineStamp::Stripe> waiting;
        const vb::VerticalLineStamp* waitingStamp = nullptr;
        const auto send = [&] {
            if (waitingStamp)
                waitingStamp->drawAll(image, waiting);
            waiting.clear();
            waitingStamp = nullptr;
        };
        for (std::size_t i = 0; i < curves.size(); ++i) {
            for (std::size_t r = 0; r < wavelengths.size(); ++r) {
                // A row with no foot has nothing of its stripe left to show.
                if (!feet[i][r])
                    continue;
                const double l = wavelengths[r];
                const double h = curves[i].fillHeight[r];
                // Row 0 never uses a stamp and is drawn 1 pixel wide by Line.
                if (r > 0 && stamps) {
                    const int row1 = s.pixelY(*feet[i][r]), row2 = s.pixelY(h);
                    // Pixel rows grow downward, so a foot below the top takes the upward stamp.
                    const auto& stamp = row1 > row2 ? up : down;
                    if (stamp.fits(row1, row2)) {
                        // Switching between the up and down stamps flushes the waiting stripes
                        // first.
                        if (waitingStamp != &stamp)
                            send();
                        waitingStamp = &stamp;
                        waiting.push_back({s.pixelX(l), row1, row2, vb::toQRgb(colours[r])});
                        continue;
                    }
                }
                // A stripe the stamp cannot take is drawn by Line, after the waiting stripes are
                // sent.
                send();
                s.setDrawWidth(r == 0 ? 1 : stripeWidth);
                s.Line(l, *feet[i][r], l, h, colours[r]);
            }
        }
        // The last batch is sent before the curves go on top.
        send();
    }

    setFont(s, "Arial", 8, false);
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const auto& c = curves[i];
        const vb::Color colour = colourOf(i);
        s.setDrawWidth(2);
        std::vector<vb::Surface::LineEnds> lines;
        lines.reserve(c.segments.size());
        for (const auto& seg : c.segments)
            lines.push_back({seg.x1, seg.y1, seg.x2, seg.y2});
        s.Lines(lines, colour);
        if (!names.empty()) {
            // names[i] is read for each curve, so a non-empty list needs one name per curve.
            const QString name = names[i].trimmed();
            s.setForeColor(contrast);
            s.setCurrentX(c.peakX - s.TextWidth(name) / 2);
            // The name is centred on the peak and raised one text height above it.
            s.setCurrentY(c.peakY + std::fabs(s.TextHeight(name)));
            s.Print(name);
        }
    }
    // The width is left at 1 for whatever is drawn next.
    s.setDrawWidth(1);
}

void DessinSpectresAbsorption(const AbsorbanceView& v, vb::Surface& picAbsorb)
{
    const double amax = Amax(v);
    if (!(amax > 0))
        return;
    const vb::Color contrast = ContrastColour(picAbsorb.BackColor());
    const int rows = solutions::GraphRowCount();
    std::vector<int> drawn;
    std::vector<std::vector<double>> absorbances;
    std::vector<QString> names;
    for (int k = 0; k < kSolutions; ++k) {
        if (!v.ticked[static_cast<std::size_t>(k)])
            continue;
        // drawn maps the i-th curve back to its solution, so colourOf picks that solution's
        // colour.
        drawn.push_back(k);
        std::vector<double>& a = absorbances.emplace_back();
        for (int r = 0; r < rows; ++r)
            a.push_back(SolutionAbsorbance(k, r));
        if (v.names)
            names.push_back(v.captions[static_cast<std::size_t>(k)]);
    }
    DessinCourbesSpectres(picAbsorb, amax, absorbances, v.fill, names, [&](std::size_t i) {
        // With solution colours off, every curve takes the contrast colour.
        return v.solutionColours ? SolutionColour(drawn[i]) : contrast;
    });
}

namespace {

constexpr vb::Color kWhite = 0xFFFFFF;

void arrowhead(vb::Surface& s, double x, double y, double theta, vb::Color colour)
{
    // The two barbs run from the tip to the ends that PointesFleche gives.
    const auto b = Decomposition_Prisme::PointesFleche(x, y, theta, 15, 1);
    s.Line(x, y, b.x1, b.y1, colour);
    s.Line(x, y, b.x2, b.y2, colour);
}

// "Afficheur" over a display, its top edge at `top`.
void displayLabel(vb::Surface& s, double top)
{
    const QString text = QStringLiteral("Afficheur");
    s.setFontBold(false);
    s.setFontSize(8);
    s.setForeColor(kWhite);
    // The text is centred over the 100-unit-wide display box at 780-880.
    s.setCurrentX(780 + (100 - s.TextWidth(text)) / 2);
    s.setCurrentY(top);
    s.Print(text);
}

// A reading in its display, bold red, shrunk until it fits the 100 units inside.
void reading(vb::Surface& s, const QString& text, double beamY)
{
    s.setFontBold(true);
    s.setFontSize(12);
    s.setForeColor(vb::vbRed);
    double w = s.TextWidth(text);
    // The size steps down from 12 until the text fits, to size 1 at most; a text still wider is
    // printed at that size.
    for (int n = 12; w > 100 && n > 0; --n) {
        s.setFontSize(n);
        w = s.TextWidth(text);
    }
    s.setCurrentX(780 + (100 - w) / 2);
    // It is raised half a height so the text centres on the beam.
    s.setCurrentY(beamY + std::fabs(s.TextHeight(text)) / 2);
    s.Print(text);
}

void detector(vb::Surface& s, double y)
{
    s.setDrawWidth(2);
    s.Circle(710, y, 10, kWhite);
    s.Box(720, y + 20, 730, y - 20, kWhite);
    // This line joins the detector to the display's left edge at 780.
    s.Line(730, y, 780, y, kWhite);
}

void mirror(vb::Surface& s, double cx, double cy, bool rising)
{
    // These give half of a 40-unit mirror at 45°, so d and e are both about 14.14.
    const double d = 20 * std::cos(45 * Decomposition_Prisme::kDeg);
    const double e = 20 * std::sin(45 * Decomposition_Prisme::kDeg);
    s.setDrawWidth(3);
    // A rising mirror runs from bottom-left to top-right, a falling one the other way.
    if (rising)
        s.Line(cx - d, cy - e, cx + d, cy + e, vb::RGB(200, 200, 200));
    else
        s.Line(cx - d, cy + e, cx + d, cy - e, vb::RGB(200, 200, 200));
}

} // namespace

std::optional<Cursor> DessinSpectrophotometre(const AbsorbanceView& v, vb::Surface& picMontage)
{
    // When the diagram is hidden, nothing is drawn and no cursor is returned.
    if (!v.diagram)
        return std::nullopt;
    vb::Surface& s = picMontage;
    const double amax = Amax(v);
    const double ls = v.lambda;
    const vb::Color c = colour::SpectColor::WavelengthToColor(ls);
    const double pi = Decomposition_Prisme::kPi;
    s.Cls();
    // The scale runs 0-1000 across and from 500 at the top to 0 at the bottom, so y grows upward.
    s.Scale(0, 500, 1000, 0);
    s.setDrawStyle(vb::vbSolid);
    s.setFillStyle(vb::vbFSTransparent);

    s.setDrawWidth(4); // 1-2 white light
    s.Line(0, 400, 200, 400, kWhite);
    arrowhead(s, 100, 400, 0, kWhite);
    detector(s, 400); // 3-6 reference detector and display
    displayLabel(s, 440);
    s.setDrawWidth(2);
    s.Box(780, 450, 880, 350, kWhite);
    // The reference path always reads 0.000.
    reading(s, QStringLiteral("0.000"), 400);
    s.setDrawWidth(1); // 7 reference cell content
    s.BoxFill(400, 300, 450, 450, vb::RGB(210, 210, 210));
    s.setDrawWidth(4); // 8-14 beams in the selected colour
    s.Line(200, 400, 200, 150, c);
    s.Line(200, 150, 500, 150, c);
    arrowhead(s, 350, 150, 0, c);
    s.Line(300, 150, 300, 400, c);
    arrowhead(s, 300, 300, pi / 2, c);
    s.Line(300, 400, 700, 400, c);
    arrowhead(s, 600, 400, 0, c);
    mirror(s, 300, 150, true); // 15-16 beam splitter, upper mirror
    mirror(s, 300, 400, true);
    s.setDrawWidth(3); // 17 reference cell walls
    s.Line(400, 300, 400, 450, kWhite);
    s.Line(450, 300, 450, 450, kWhite);
    s.Line(400, 300, 450, 300, kWhite);
    // 18: the cursor, returned to the window.
    s.setDrawWidth(1); // 19 ray fan
    // This draws 81 rays, one every 5 nm from 380 to 780, from the dispersing element down to the
    // slit's height at 250.
    for (int nm = 380; nm <= 780; nm += 5)
        s.Line(200, 400, solutions::diagram::RayEndX(ls, nm), 250, colour::SpectColor::WavelengthToColor(nm));
    const double theta = solutions::diagram::DispersingAngle(ls) * Decomposition_Prisme::kDeg;
    const double k = s.ScaleWidth() / s.ScaleHeight(); // -2: the element's slope in this scale
    s.setDrawWidth(3);                                 // 20 dispersing element
    // The vertical offsets are multiplied by k so the tilt by theta holds on a scale whose units
    // differ across and up.
    s.Line(200 - 20 * std::cos(theta), 410 - 20 * k * std::sin(theta), 200 + 20 * std::cos(theta),
           410 + 20 * k * std::sin(theta), kWhite);
    // A 10-unit gap around x = 200 lets the selected beam through the slit.
    s.Line(140, 250, 195, 250, kWhite); // 21 exit slit
    s.Line(205, 250, 265, 250, kWhite);
    mirror(s, 200, 150, false); // 22 folding mirror

    const float a = solutions::diagram::SampleAbsorbance(v.lambda, v.ticked);
    const vb::Color dimmed = solutions::diagram::Dimmed(c, a);
    s.setDrawWidth(4); // 23-24 beam after the sample
    s.Line(450, 150, 700, 150, dimmed);
    arrowhead(s, 600, 150, 0, dimmed);
    const vb::Color cell = solutions::diagram::SampleCellColour(v.ticked);
    // A cell colour of -1 leaves the sample cell unfilled.
    if (cell != -1) { // 25 sample cell content
        s.setDrawWidth(1);
        s.BoxFill(400, 50, 450, 200, cell);
    }
    s.setDrawWidth(3); // 26 sample cell walls
    s.Line(400, 50, 400, 200, kWhite);
    s.Line(450, 50, 450, 200, kWhite);
    s.Line(400, 50, 450, 50, kWhite);
    detector(s, 150); // 27-30 sample detector and display
    s.setDrawWidth(2);
    s.Box(780, 200, 880, 100, kWhite);
    reading(s, solutions::diagram::Reading(a), 150);
    displayLabel(s, 190);
    s.setDrawWidth(1);
    // The cursor runs from the axis to amax at the chosen wavelength, in the selected colour, for
    // the window to draw on the graph.
    return Cursor{ls, 0, amax, c};
}

void ComposeCopy(const AbsorbanceView& v, vb::Surface& picAbsorb, vb::Surface& picCopy)
{
    const vb::Color background = picAbsorb.BackColor();
    picCopy.setAutoSize(true);
    picCopy.setPicture(picAbsorb.Image());
    Rotator rotator;
    rotator.setDevice(&picCopy); // picCopy still carries the graph's scale here
    const QString signature = vb::graphSignature();
    const double tw = picAbsorb.TextWidth(signature);
    const double th = picAbsorb.TextHeight(signature);
    const double sw = picAbsorb.ScaleWidth();
    const double sh = picAbsorb.ScaleHeight();
    const double amax = Amax(v);
    // The signature is turned a quarter, so c converts the text height into horizontal units and d
    // converts the width into vertical units; a zero scale dimension gives 0.
    const double c = sh != 0 ? std::fabs(th / sh * sw) : 0;
    const double d = sw != 0 ? std::fabs(sh * tw / sw) : 0;
    // The copy gets its own scale here, with its bottom at -0.07 amax.
    picCopy.Scale(380, 1.04 * amax, 790, -0.07 * amax);
    picCopy.setForeColor(ContrastColour(background));
    picCopy.setFontName(QStringLiteral("Arial"));
    picCopy.setFontSize(8);
    rotator.setAngle(90);
    // Starting c from the right edge makes the turned text end at 790.
    picCopy.setCurrentX(790 - c);
    // Starting d/2 below half amax, the upward text spans (amax-d)/2 to (amax+d)/2, centred on
    // amax/2.
    picCopy.setCurrentY((amax - d) / 2);
    rotator.Label(signature);
}

} // namespace Absorbance
