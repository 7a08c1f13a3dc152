/*
 * Loads the CIE colour-matching tables and draws the chromaticity lesson onto surfaces. DessinCIE
 * redraws the colour-matching graph through DessinCourbes, then lays grids and wavelength marks on
 * the diagram copies whose boxes the view has ticked. The mark routines reload the shared TableCMF
 * for their observer at each call, then place each tick with Chromaticity, MarkFor and TickEnd.
 * DiagramPicture works apart from the surfaces: it scans each pixel row against the locus closed
 * by the line of purples and colours the pixels inside after converting their coordinates back to
 * CIE 1931 (x, y).
 */
#include "lessons/spaces/CIEVespal.h"

#include "colour/Chromaticity.h"
#include "colour/SpectColor.h"
#include "platform/numeric/Numeric.h"
#include "platform/surface/Surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace CIEVespal {

// Each call of marks overwrites it, so it holds the observer of the last mark drawing.
CMFTable TableCMF{};

namespace {

constexpr double kPi = 3.14159265358979;
// Packed as red + green * 256 + blue * 65536, the layout ColorConverter uses, with 150 in each
// channel.
constexpr vb::Color kGridGrey = 150 + 150 * 256 + 150 * 65536;

// Copies the first CMFRows rows only; the extra row of a CMFTable keeps whatever it held.
void charge(CMFTable& table, const double (&source)[CMFRows][3])
{
    for (int i = 0; i < CMFRows; ++i)
        for (int k = 0; k < 3; ++k)
            table[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = source[i][k];
}

// The text cursor is moved first, so Print starts at (x, y) in the surface's user coordinates.
void printAt(vb::Surface& s, double x, double y, const QString& text)
{
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.Print(text);
}

// A line in the surface's current colour, dotted or solid, the style put back.
void line(vb::Surface& s, double x1, double y1, double x2, double y2, bool dotted)
{
    s.setDrawStyle(dotted ? vb::vbDot : vb::vbSolid);
    s.Line(x1, y1, x2, y2);
    s.setDrawStyle(vb::vbSolid);
}

QString f1(double v)
{
    return vb::Format(v, QStringLiteral("0.0"));
}

// Reloads TableCMF for the observer, then for each wavelength MarkFor marks it draws a white tick
// from the locus point and prints the wavelength at the mark's label offset. The font, colour and
// solid style set here stay on the surface afterwards.
void marks(vb::Surface& pic, Diagram diagram, bool tenDegree)
{
    if (tenDegree)
        ChargeCIE1964(TableCMF);
    else
        ChargeCIE1931(TableCMF);
    pic.setForeColor(vb::vbWhite);
    pic.setFontName(QStringLiteral("Arial"));
    pic.setFontSize(7.5);
    pic.setDrawStyle(vb::vbSolid);
    // These are the bounds MarkFor accepts; RowOf(420) is (420 - 380) / 5 = 8.
    for (int wl = 420; wl <= 680; wl += 10) {
        const auto& row = TableCMF[static_cast<std::size_t>(RowOf(wl))];
        const Point P = Chromaticity(diagram, row[0], row[1], row[2]);
        const std::optional<Mark> m = MarkFor(diagram, tenDegree, wl);
        if (!m)
            continue;
        const Point end = TickEnd(P, *m);
        pic.Line(P.p, P.q, end.p, end.q, vb::vbWhite);
        printAt(pic, P.p + m->labelDx, P.q + m->labelDy, vb::Format(wl, QStringLiteral("###")));
    }
    pic.Refresh();
}

// The diagram coordinates of a chromaticity back to CIE 1931 (x, y).
void toXY(Diagram diagram, double p, double q, double& x, double& y)
{
    switch (diagram) {
    case Diagram::XY1931:
        x = p, y = q;
        return;
    case Diagram::UV1960: {
        // Inverse of Chromaticity for the 1960 diagram. Example: x-bar = y-bar = z-bar = 1 gives u
        // = 4/19, v = 6/19; d = 36/19, so x = y = (12/19) / (36/19) = 1/3.
        const double d = 2 * p - 8 * q + 4;
        x = 3 * p / d, y = 2 * q / d;
        return;
    }
    case Diagram::UV1976: {
        // Inverse for the 1976 diagram. With u' = 4/19 and v' = 9/19, d = 108/19 and x = y =
        // (36/19) / (108/19) = 1/3.
        const double d = 6 * p - 16 * q + 12;
        x = 9 * p / d, y = 4 * q / d;
        return;
    }
    }
}

} // namespace

void ChargeCIE1931(CMFTable& table)
{
    charge(table, kCIE1931);
}

void ChargeCIE1964(CMFTable& table)
{
    charge(table, kCIE1964);
}

// On XY1931 each value is divided by the sum. The u, v diagrams share the denominator x-bar + 15
// y-bar + 3 z-bar and differ only in v's factor, 6 for 1960 and 9 for 1976. Example: all three at
// 1 gives (1/3, 1/3), (4/19, 6/19) or (4/19, 9/19).
Point Chromaticity(Diagram diagram, double xBar, double yBar, double zBar)
{
    if (diagram == Diagram::XY1931) {
        const double s = xBar + yBar + zBar;
        return {xBar / s, yBar / s};
    }
    const double D = xBar + 15 * yBar + 3 * zBar;
    return {4 * xBar / D, (diagram == Diagram::UV1960 ? 6 : 9) * yBar / D};
}

// Top is larger than bottom, so y grows upwards; XY spans -0.1 to 1.1 each way, the u, v diagrams
// -0.05 to 0.65.
Bounds DiagramBounds(Diagram diagram)
{
    if (diagram == Diagram::XY1931)
        return {-0.1, 1.1, 1.1, -0.1};
    return {-0.05, 0.65, 0.65, -0.05};
}

std::optional<Mark> MarkFor(Diagram diagram, bool tenDegree, int wl)
{
    // These eight wavelengths get no mark on any diagram for either observer.
    switch (wl) {
    case 430:
    case 440:
    case 450:
    case 620:
    case 640:
    case 650:
    case 660:
    case 670:
        return std::nullopt;
    default:
        break;
    }
    // Any other value outside 420-680 or off the 10 nm steps also gets nothing, so callers may
    // pass any integer.
    if (wl < 420 || wl > 680 || wl % 10 != 0)
        return std::nullopt;
    // Up to 490 nm ticks point down-left at 225 degrees; beyond, the angle turns from 180 or 225
    // through 135 (and 90 on the u, v diagrams) to 45 as the wavelength grows.
    const bool blueSide = wl <= 490;
    if (diagram == Diagram::XY1931) {
        constexpr double L = 0.03;
        if (blueSide)
            return Mark{225, L, -0.075, 0};
        if (wl == 500)
            return Mark{180, L, -0.08, 0.02};
        if (wl == 510 || wl == 520)
            return Mark{135, L, -0.05, 0.055};
        return Mark{45, L, 0, 0.05};
    }
    // Both u, v diagrams use ticks of 0.02, against 0.03 on XY.
    constexpr double L = 0.02;
    if (blueSide)
        return Mark{225, L, -0.05, 0};
    if (!tenDegree) { // CIE 1976, 2-degree observer
        if (wl == 500)
            return Mark{225, L, -0.05, 0};
        if (wl == 510 || wl == 520)
            return Mark{135, L, -0.03, 0.035};
        if (wl == 530)
            return Mark{90, L, -0.015, 0.04};
        return Mark{45, L, 0, 0.035};
    }
    if (wl == 500)
        return Mark{180, L, -0.05, 0.01};
    if (wl == 510)
        return Mark{135, L, -0.03, 0.035};
    if (wl == 520)
        return Mark{90, L, -0.015, 0.04};
    return Mark{45, L, 0, 0.035};
}

Point TickEnd(Point P, const Mark& m)
{
    // Any angle other than 45, 90, 135 and 180 falls to the default, which points down-left at 225
    // degrees. Example: 45 with L = 0.03 moves both coordinates by 0.03 * cos(pi/4), about 0.0212.
    switch (m.theta) {
    case 45:
        return {P.p + m.L * std::cos(kPi / 4), P.q + m.L * std::sin(kPi / 4)};
    case 90:
        return {P.p + m.L * std::cos(kPi / 2), P.q + m.L * std::sin(kPi / 2)};
    case 135:
        return {P.p + m.L * std::cos(3 * kPi / 4), P.q + m.L * std::sin(3 * kPi / 4)};
    case 180:
        return {P.p - m.L, P.q};
    default:
        return {P.p - m.L * std::cos(kPi / 4), P.q - m.L * std::sin(kPi / 4)};
    }
}

// Draws in the units DessinCourbes gives the graph (nanometres across, function value up), so that
// call must come first. Labelled solid lines stand at 400, 500, 600 and 700 nm, dotted ones at the
// other multiples of 20, and other 5 nm steps draw nothing.
void QuadrillageCMF(vb::Surface& pic)
{
    pic.setFontName(QStringLiteral("Arial"));
    pic.setFontSize(8);
    pic.setForeColor(vb::vbBlack);
    for (int wl = 380; wl <= 780; wl += 5) {
        if (wl % 100 == 0) {
            line(pic, wl, 0, wl, 2.1, false);
            printAt(pic, wl - 6, -0.02, vb::Format(wl, QStringLiteral("###")));
        } else if (wl % 20 == 0) {
            line(pic, wl, 0, wl, 2.1, true);
        }
    }
    // Counted in whole steps: 0.2 added up in binary misses 2.0.
    for (int i = 0; i <= 10; ++i) {
        const double v = i * 0.2;
        // Solid at 0, 1.0 and 2.0 (i = 0, 5, 10), dotted elsewhere.
        line(pic, 380, v, 780, v, i % 5 != 0);
        printAt(pic, 367, v + 0.05, f1(v));
    }
    pic.setDrawStyle(vb::vbSolid);
    // The frame reaches 2.1, one tenth above the top line.
    pic.Box(380, 0, 780, 2.1, vb::vbBlack);
    printAt(pic, 530, -0.1, QStringLiteral("Longueur d'onde (en nm)"));
}

namespace {

// The grey grid of a diagram: n + 1 lines each way every 0.1 from 0, `length`
// long, solid on the axes and dotted elsewhere, each labelled, and the two
// axis letters in a larger size.
struct AxisLetter {
    QString text;
    double x, y;
};
void diagramGrid(vb::Surface& pic, int n, double length, double verticalLabelX, const AxisLetter& across,
                 const AxisLetter& up)
{
    pic.setFontName(QStringLiteral("Arial"));
    pic.setForeColor(kGridGrey);
    pic.setFontSize(8);
    // i / 10.0 puts each line on the closest double to its tenth, with no error added up from step
    // to step.
    for (int i = 0; i <= n; ++i) {
        const double a = i / 10.0;
        line(pic, a, 0, a, length, i != 0);
        printAt(pic, a - 0.015, -0.008, f1(a));
    }
    pic.setFontSize(12);
    printAt(pic, across.x, across.y, across.text);
    pic.setFontSize(8);
    for (int i = 0; i <= n; ++i) {
        const double b = i / 10.0;
        line(pic, 0, b, length, b, i != 0);
        printAt(pic, verticalLabelX, b + 0.02, f1(b));
    }
    pic.setFontSize(12);
    printAt(pic, up.x, up.y, up.text);
}

} // namespace

void QuadrillageXY(vb::Surface& pic)
{
    diagramGrid(pic, 10, 1.02, -0.06, {QStringLiteral("X"), 1.04, 0.025},
                {QStringLiteral("Y"), -0.012, 1.08});
    line(pic, 0, 1, 1, 0, false); // x + y = 1
    pic.Refresh();
}

void QuadrillageUV(vb::Surface& pic, bool primed)
{
    diagramGrid(pic, 6, 0.62, -0.03, {primed ? QStringLiteral("u'") : QStringLiteral("u"), 0.625, 0.018},
                {primed ? QStringLiteral("v'") : QStringLiteral("v"), -0.006, 0.65});
    pic.Refresh();
}

void LongueursOnde2deg(vb::Surface& pic, Diagram diagram)
{
    marks(pic, diagram, false);
}

void LongueursOnde10deg(vb::Surface& pic, Diagram diagram)
{
    marks(pic, diagram, true);
}

// Uses its own table, so TableCMF is left alone. Each curve is drawn in 5 nm segments from the
// previous point, each coloured by its end wavelength; the letter takes the last colour (780 nm)
// and sits on its curve at its wavelength, x at 595, y at 550, z at 445.
void DessinCourbes(vb::Surface& picCMF, bool twoDegree)
{
    picCMF.Cls();
    // Left 365, top 2.2, right 795, bottom -0.2: a margin around the 380-780 nm, 0-2.1 grid, with
    // y up.
    picCMF.Scale(365, 2.2, 795, -0.2);
    CMFTable T{};
    if (twoDegree)
        ChargeCIE1931(T);
    else
        ChargeCIE1964(T);
    picCMF.setDrawStyle(vb::vbSolid);
    const struct {
        const char* letter;
        int at;
    } letters[] = {{"x", 595}, {"y", 550}, {"z", 445}};
    for (std::size_t k = 0; k < 3; ++k) {
        // Starting at the 380 nm point makes the first segment zero length.
        double px = 380, py = T[0][k];
        vb::Color colour = 0;
        for (int wl = 380; wl <= 780; wl += 5) {
            colour = colour::SpectColor::WavelengthToColor(wl);
            const double y = T[static_cast<std::size_t>(RowOf(wl))][k];
            picCMF.Line(px, py, wl, y, colour);
            px = wl, py = y;
        }
        picCMF.setForeColor(colour);
        picCMF.setFontSize(12);
        printAt(picCMF, letters[k].at, T[static_cast<std::size_t>(RowOf(letters[k].at))][k],
                QString::fromLatin1(letters[k].letter));
    }
}

// grid[0] draws the graph's grid over the curves. Grids go on before marks, so the white ticks lie
// on top. wave[0] is never read. The CIE 1976 grid goes on both 1976 copies, but its marks only on
// the copy of the observer cie1976TwoDegree selects.
void DessinCIE(const CIEView& v)
{
    DessinCourbes(*v.picCMF, v.graphTwoDegree);
    if (v.grid[0])
        QuadrillageCMF(*v.picCMF);
    v.picCMF->Refresh();
    if (v.grid[1])
        QuadrillageXY(*v.cie2deg1931);
    if (v.grid[2])
        QuadrillageUV(*v.cie10deg1964, false);
    if (v.grid[3]) {
        QuadrillageUV(*v.cie10deg1976, true);
        QuadrillageUV(*v.cie2deg1976, true);
    }
    if (v.wave[1])
        LongueursOnde2deg(*v.cie2deg1931, Diagram::XY1931);
    if (v.wave[2])
        LongueursOnde10deg(*v.cie10deg1964, Diagram::UV1960);
    if (v.wave[3]) {
        if (v.cie1976TwoDegree)
            LongueursOnde2deg(*v.cie2deg1976, Diagram::UV1976);
        else
            LongueursOnde10deg(*v.cie10deg1976, Diagram::UV1976);
    }
}

// Fills the locus with an even-odd scanline rule, reading the kCIE tables directly rather than
// TableCMF.
QImage DiagramPicture(Diagram diagram, bool tenDegree)
{
    const int n = DiagramPixels;
    QImage img(n, n, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    const auto& table = tenDegree ? kCIE1964 : kCIE1931;
    std::vector<Point> locus;
    for (int i = 0; i < CMFRows; ++i)
        locus.push_back(Chromaticity(diagram, table[i][0], table[i][1], table[i][2]));
    const Bounds b = DiagramBounds(diagram);
    // Pixel i is centred on the user coordinate that the surfaces round to it.
    const auto userX = [&](int px) { return b.left + px * (b.right - b.left) / n; };
    const auto userY = [&](int py) { return b.top + py * (b.bottom - b.top) / n; };
    std::vector<double> cuts;
    for (int py = 0; py < n; ++py) {
        const double y = userY(py);
        cuts.clear();
        // The locus closed by the line of purples (the last point back to the first).
        for (std::size_t i = 0; i < locus.size(); ++i) {
            const Point a = locus[i], c = locus[(i + 1) % locus.size()];
            // The half-open test counts a vertex shared by two edges once, so crossings stay
            // paired, and it skips horizontal edges, whose division would be by zero.
            if ((a.q <= y && y < c.q) || (c.q <= y && y < a.q))
                cuts.push_back(a.p + (y - a.q) * (c.p - a.p) / (c.q - a.q));
        }
        std::sort(cuts.begin(), cuts.end());
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(py));
        // The sorted crossings pair up into inside spans; an odd leftover crossing is ignored.
        for (std::size_t k = 0; k + 1 < cuts.size(); k += 2) {
            for (int px = 0; px < n; ++px) {
                const double x = userX(px);
                // Both span ends are inclusive.
                if (x < cuts[k] || x > cuts[k + 1])
                    continue;
                double cx = 0, cy = 0;
                // ChromaticityRgb takes CIE 1931 x, y, so u, v pixels are converted back first.
                toXY(diagram, x, y, cx, cy);
                row[px] = ChromaticityRgb(cx, cy);
            }
        }
    }
    return img;
}

} // namespace CIEVespal
