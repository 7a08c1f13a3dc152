/*
 * Builds the sixteen test plates procedurally. designs() holds each plate's size, seed and
 * figures, and placeFigures lays each figure's digit glyphs over the disc. plateDots packs the
 * disc with dots that do not overlap, records which figures each dot falls in, and colours it by
 * scaling the ground's cone excitations. ishiharaPlate paints those dots onto a white image. All
 * randomness comes from one generator seeded per plate, so the packing and then the colouring must
 * draw from it in the same order for a plate to come out the same every time.
 */
#include "resources/IshiharaPlates.h"

#include "colour/ConeResponse.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace app_resources {
namespace {

// ---- Digits -------------------------------------------------------------------
// Each digit is a few strokes (polylines) in a box 4 wide and 6 high, y down;
// a point belongs to the digit when it lies within half a stroke of a stroke.

using Stroke = std::vector<std::array<double, 2>>;
using Glyph = std::vector<Stroke>;

constexpr double kStroke = 1.3;
constexpr double kPi = 3.14159265358979;

// An arc of the ellipse about (cx, cy), angles in degrees clockwise from 3 o'clock
// (y down), appended to `s`.
void arc(Stroke& s, double cx, double cy, double rx, double ry, double from, double to, int steps = 12)
{
    // Emits steps + 1 points including both ends, so a 0 to 360 sweep closes on its starting
    // point; angles past 360 (as in '3' and '6') just keep turning.
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * kPi / 180;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

Glyph makeGlyph(QChar digit)
{
    Glyph g;
    Stroke s;
    // Any character without a case gives an empty glyph, which onGlyph never hits.
    switch (digit.toLatin1()) {
    case '0':
        arc(s, 2, 3, 1.55, 2.45, 0, 360, 24);
        g.push_back(s);
        break;
    case '1':
        g.push_back({{0.9, 1.3}, {2.3, 0.4}, {2.3, 5.6}});
        break;
    case '2':
        arc(s, 2, 1.85, 1.5, 1.35, 180, 360);
        arc(s, 2, 1.85, 1.5, 1.35, 0, 50, 4);
        s.push_back({0.5, 5.6});
        s.push_back({3.6, 5.6});
        g.push_back(s);
        break;
    case '3':
        arc(s, 2, 1.7, 1.4, 1.25, 200, 450);
        g.push_back(s);
        s.clear();
        arc(s, 2, 4.2, 1.55, 1.4, 270, 520);
        g.push_back(s);
        break;
    case '4':
        g.push_back({{2.9, 5.6}, {2.9, 0.4}, {0.4, 4.1}, {3.7, 4.1}});
        break;
    case '5':
        s = {{3.4, 0.45}, {0.9, 0.45}, {0.6, 2.7}};
        arc(s, 2, 3.95, 1.55, 1.55, 230, 490);
        g.push_back(s);
        break;
    case '6':
        arc(s, 2, 2.6, 1.55, 2.15, 300, 180, 10);
        arc(s, 2, 4.15, 1.55, 1.45, 180, 540, 24);
        g.push_back(s);
        break;
    case '7':
        g.push_back({{0.4, 0.45}, {3.6, 0.45}, {1.5, 5.6}});
        break;
    case '8':
        arc(s, 2, 1.7, 1.3, 1.25, 0, 360, 20);
        g.push_back(s);
        s.clear();
        arc(s, 2, 4.25, 1.55, 1.35, 0, 360, 24);
        g.push_back(s);
        break;
    case '9':
        // A '9' is the '6' turned half a turn about the box centre (2, 3): each point (x, y)
        // becomes (4 - x, 6 - y).
        for (const Stroke& six : makeGlyph(QLatin1Char('6'))) {
            Stroke turned;
            for (const auto& p : six)
                turned.push_back({4 - p[0], 6 - p[1]});
            g.push_back(turned);
        }
        break;
    default:
        break;
    }
    return g;
}

double segmentDistance(double px, double py, const std::array<double, 2>& a, const std::array<double, 2>& b)
{
    const double dx = b[0] - a[0];
    const double dy = b[1] - a[1];
    const double len2 = dx * dx + dy * dy;
    // Projects the point onto the segment as a fraction t along it; a zero-length segment uses t =
    // 0, the distance to its one point. Example: a (0,0), b (2,0), p (3,1) gives t 1.5, clamped to
    // 1, so the distance is to (2,0), about 1.41.
    double t = len2 > 0 ? ((px - a[0]) * dx + (py - a[1]) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a[0] + t * dx), py - (a[1] + t * dy));
}

bool onGlyph(const Glyph& glyph, double gx, double gy)
{
    // A stroke of a single point has no segment and so draws nothing.
    for (const Stroke& s : glyph)
        for (size_t i = 0; i + 1 < s.size(); ++i)
            if (segmentDistance(gx, gy, s[i], s[i + 1]) <= kStroke / 2)
                return true;
    return false;
}

// ---- Colours ------------------------------------------------------------------
// Linear RGB to cone excitations and back. The way back is the computed
// inverse of the matrix rather than its published rounding, which the plates
// have always been drawn with.

constexpr const auto& kToLms = ConeResponse::kRgbToLms;

std::array<double, 3> times(const double m[3][3], const std::array<double, 3>& v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// Inverts the cone matrix once, on the first call, and returns the same array on every later call.
const double (&fromLms())[3][3]
{
    static double inv[3][3];
    static const bool done = [] {
        const auto& m = kToLms;
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                // Cyclic row and column indices give each cofactor its sign without a (-1)^(r+c)
                // term, and taking rows from c and columns from r transposes, so inv is the
                // adjugate over the determinant.
                const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
                inv[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
            }
        return true;
    }();
    (void)done;
    return inv;
}

int encode(double linear)
{
    linear = std::clamp(linear, 0.0, 1.0);
    // Standard sRGB transfer curve after clamping to 0..1. Example: linear 0.5 gives 1.055 *
    // 0.5^(1/2.4) - 0.055 = 0.735, and 0.735 * 255 = 187.5 rounds to 188.
    const double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return int(std::lround(v * 255));
}

// The ground's dots: olive and yellow-green shades (linear RGB).
constexpr std::array<std::array<double, 3>, 3> kGround = {
    {{0.36, 0.36, 0.09}, {0.30, 0.37, 0.10}, {0.40, 0.35, 0.12}}};

// Cone contrasts (L, M, S) added to a dot of each kind of figure.
std::array<double, 3> contrastOf(FigureKind kind)
{
    // Each vector is a relative change per cone, applied later as lms[i] *= 1 + c[i]; for example,
    // RedGreen raises L by 11% and lowers M by 11%.
    switch (kind) {
    case FigureKind::Everyone:
        return {0.02, -0.22, -0.45};
    case FigureKind::ProtanInvisible:
        return {0.18, 0, 0};
    case FigureKind::DeutanInvisible:
        return {0, -0.2, 0};
    case FigureKind::RedGreen:
        return {0.11, -0.11, 0};
    case FigureKind::DichromatsOnly:
        return {0, 0, -0.38};
    }
    return {0, 0, 0};
}

// ---- Plates -------------------------------------------------------------------

PlateDesign design(int w, int h, unsigned seed, int places, std::vector<PlateFigure> figures)
{
    return {w, h, seed, places, std::move(figures)};
}

PlateFigure fig(const char* digits, int slot, FigureKind kind)
{
    return {QString::fromLatin1(digits), slot, kind};
}

// Built once on first use; entry n - 1 is plate n. Figures sharing slot 0 on a one-place plate
// overlap completely, while a slot-1 figure on a two-place plate sits in the right-hand place.
const std::array<PlateDesign, kIshiharaPlateCount>& designs()
{
    using K = FigureKind;
    // Plates 3 to 9 show one figure to normal vision and another to red-green
    // dichromats: where the two overlap the dots are seen by everyone.
    static const std::array<PlateDesign, kIshiharaPlateCount> all = {
        design(265, 265, 1101, 2, {fig("3", 0, K::ProtanInvisible), fig("5", 1, K::DeutanInvisible)}),
        design(262, 260, 1102, 2, {fig("12", 0, K::Everyone)}),
        design(258, 256, 1103, 1, {fig("8", 0, K::RedGreen), fig("3", 0, K::DichromatsOnly)}),
        design(264, 262, 1104, 1, {fig("6", 0, K::RedGreen), fig("5", 0, K::DichromatsOnly)}),
        design(260, 258, 1105, 2, {fig("29", 0, K::RedGreen), fig("70", 0, K::DichromatsOnly)}),
        design(256, 252, 1106, 2, {fig("57", 0, K::RedGreen), fig("35", 0, K::DichromatsOnly)}),
        design(263, 265, 1107, 1, {fig("5", 0, K::RedGreen), fig("2", 0, K::DichromatsOnly)}),
        design(259, 257, 1108, 1, {fig("3", 0, K::RedGreen), fig("5", 0, K::DichromatsOnly)}),
        design(265, 263, 1109, 2, {fig("15", 0, K::RedGreen), fig("17", 0, K::DichromatsOnly)}),
        design(257, 255, 1110, 1, {fig("6", 0, K::RedGreen)}),
        design(261, 259, 1111, 2, {fig("97", 0, K::RedGreen)}),
        design(264, 264, 1112, 2, {fig("73", 0, K::RedGreen)}),
        design(256, 256, 1113, 1, {fig("5", 0, K::DichromatsOnly)}),
        design(262, 258, 1114, 1, {fig("2", 0, K::DichromatsOnly)}),
        design(260, 262, 1115, 2, {fig("45", 0, K::DichromatsOnly)}),
        design(265, 261, 1116, 2, {fig("4", 0, K::ProtanInvisible), fig("2", 1, K::DeutanInvisible)}),
    };
    return all;
}

// One digit glyph, with the pixel position of its box's top-left corner and the number of pixels
// per glyph unit.
struct Placed {
    Glyph glyph;
    double left, top, scale; // glyph units to pixels
};

// Where each figure's digits lie on the plate.
std::vector<std::vector<Placed>> placeFigures(const PlateDesign& d, double cx, double cy, double radius)
{
    // One-place plates get a taller digit. Example: plate 2 (262 x 260) has radius 128 and two
    // places, so scale is 21.3 px per unit, the pair spans (8 + 0.9) * 21.3 = 190 px, and the left
    // digit's box starts at x 36.1, y 66.
    const double height = radius * (d.places == 1 ? 1.15 : 1.0);
    const double scale = height / 6;
    const double gap = 0.9;
    const double totalWidth = (d.places * 4 + (d.places - 1) * gap) * scale;
    const double left = cx - totalWidth / 2;
    const double top = cy - height / 2;
    std::vector<std::vector<Placed>> out;
    for (const PlateFigure& f : d.figures) {
        std::vector<Placed> digits;
        for (int i = 0; i < f.digits.size(); ++i) {
            // A multi-digit figure fills consecutive places from its slot, so "12" at slot 0 takes
            // places 0 and 1.
            const int slot = f.slot + i;
            digits.push_back({makeGlyph(f.digits[i]), left + slot * (4 + gap) * scale, top, scale});
        }
        out.push_back(std::move(digits));
    }
    return out;
}

// Maps the pixel back into each digit's glyph units before testing it against the strokes.
bool inFigure(const std::vector<Placed>& digits, double x, double y)
{
    for (const Placed& p : digits)
        if (onGlyph(p.glyph, (x - p.left) / p.scale, (y - p.top) / p.scale))
            return true;
    return false;
}

} // namespace

const PlateDesign& plateDesign(int n)
{
    // An out-of-range n is clamped, so 0 gives plate 1 and 17 gives plate 16.
    return designs()[std::clamp(n, 1, kIshiharaPlateCount) - 1];
}

std::vector<PlateDot> plateDots(int n)
{
    const PlateDesign& d = plateDesign(n);
    std::mt19937 rng(d.seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    const double cx = d.width / 2.0;
    const double cy = d.height / 2.0;
    // Keeps every dot at least two pixels inside the shorter side of the image.
    const double radius = std::min(d.width, d.height) / 2.0 - 2;
    const auto figures = placeFigures(d, cx, cy, radius);
    // Red-green noise over the whole plate hides a figure meant for dichromats
    // from normal vision; weaker where normal vision must still read another figure.
    bool hiddenFigure = false;
    bool normalFigure = false;
    for (const PlateFigure& f : d.figures) {
        hiddenFigure = hiddenFigure || f.kind == FigureKind::DichromatsOnly;
        normalFigure = normalFigure || f.kind == FigureKind::RedGreen;
    }
    // With no DichromatsOnly figure there is no noise; with one alone (plates 13 to 15) the
    // amplitude is 0.1, and when a RedGreen figure is also present it drops to 0.045.
    const double noiseAmplitude = !hiddenFigure ? 0.0 : normalFigure ? 0.045 : 0.1;

    // Pack the disc: large dots first, smaller ones filling the gaps, a pixel apart.
    constexpr double kLargest = 5.6;
    constexpr double kSmallest = 1.8;
    constexpr int kAttempts = 60000;
    // Cells are 13 px wide. Two dots can only be too close when their centres are under 5.6 + 5.6
    // + 1 = 12.2 px apart, so searching the 3 x 3 cells around a candidate finds every conflict.
    const int cell = int(2 * kLargest) + 2;
    const int cols = d.width / cell + 1;
    const int rows = d.height / cell + 1;
    std::vector<std::vector<int>> grid(size_t(cols * rows));
    std::vector<PlateDot> dots;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const double progress = double(attempt) / kAttempts;
        // The radius shrinks from the largest towards the smallest as attempts go on, times a
        // random 0.75 to 1. Example: the first attempt gives 4.65 to 5.6 px; a quarter of the way
        // through, sqrt gives 0.5, so the radius is 3.2 to 3.7 px.
        const double r =
            kSmallest + (kLargest - kSmallest) * (1 - std::sqrt(progress)) * (0.75 + 0.25 * unit(rng));
        // Candidates are uniform over the disc's bounding square; those whose dot would cross the
        // disc's edge are dropped.
        const double x = cx + (2 * unit(rng) - 1) * radius;
        const double y = cy + (2 * unit(rng) - 1) * radius;
        if (std::hypot(x - cx, y - cy) + r > radius)
            continue;
        const int gx = int(x) / cell;
        const int gy = int(y) / cell;
        bool free = true;
        for (int j = std::max(gy - 1, 0); free && j <= std::min(gy + 1, rows - 1); ++j)
            for (int i = std::max(gx - 1, 0); free && i <= std::min(gx + 1, cols - 1); ++i)
                for (int k : grid[size_t(j * cols + i)])
                    if (std::hypot(dots[size_t(k)].x - x, dots[size_t(k)].y - y) <
                        dots[size_t(k)].radius + r + 1) {
                        free = false;
                        break;
                    }
        if (!free)
            continue;
        // A dot is filed only under the cell of its centre, which the neighbourhood search above
        // relies on.
        grid[size_t(gy * cols + gx)].push_back(int(dots.size()));
        PlateDot dot;
        dot.x = x;
        dot.y = y;
        dot.radius = r;
        // Bit f is set when the dot's centre alone lies on figure f; the dot's radius plays no
        // part.
        for (size_t f = 0; f < figures.size(); ++f)
            if (inFigure(figures[f], x, y))
                dot.figures |= 1u << f;
        dots.push_back(dot);
    }

    // Colour each dot: a ground shade, the cone contrasts of its figures, then
    // a random lightness that masks what is left of a vanished figure.
    for (PlateDot& dot : dots) {
        // The min keeps the index at most 2, so the three shades are picked about evenly.
        const auto& base = kGround[size_t(std::min(int(unit(rng) * 3), 2))];
        // Lightness scales the final linear colour by 0.62 to 1.12; any channel pushed past 1 is
        // clipped by encode.
        const double lightness = 0.62 + 0.5 * unit(rng);
        const double noise = (2 * unit(rng) - 1) * noiseAmplitude;
        // Noise moves L and M in opposite directions by the same amount, and each figure's
        // contrast is added on top.
        std::array<double, 3> contrast = {noise, -noise, 0};
        bool inNormal = false;
        bool inDichromat = false;
        for (size_t f = 0; f < d.figures.size(); ++f) {
            if (!(dot.figures & (1u << f)))
                continue;
            const FigureKind kind = d.figures[f].kind;
            inNormal = inNormal || kind == FigureKind::RedGreen;
            inDichromat = inDichromat || kind == FigureKind::DichromatsOnly;
            const auto c = contrastOf(kind);
            for (int i = 0; i < 3; ++i)
                contrast[size_t(i)] += c[size_t(i)];
        }
        // This replaces the summed contrast, noise included, with the Everyone contrast.
        if (inNormal && inDichromat) // where both readings meet, all see the dots
            contrast = contrastOf(FigureKind::Everyone);
        // The colour goes from ground to cones, each cone is scaled, and the result goes back
        // through the inverse, so a zero contrast returns the ground shade.
        auto lms = times(kToLms, base);
        for (int i = 0; i < 3; ++i)
            lms[size_t(i)] *= 1 + contrast[size_t(i)];
        const auto rgb = times(fromLms(), lms);
        dot.colour = qRgb(encode(rgb[0] * lightness), encode(rgb[1] * lightness), encode(rgb[2] * lightness));
    }
    return dots;
}

QImage ishiharaPlate(int n)
{
    const PlateDesign& d = plateDesign(n);
    QImage img(d.width, d.height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // Dots are generated afresh here and painted in plateDots order with no outline, so dots
    // placed earlier (mostly the larger ones) are drawn first.
    for (const PlateDot& dot : plateDots(n)) {
        p.setBrush(QColor(dot.colour));
        p.drawEllipse(QPointF(dot.x, dot.y), dot.radius, dot.radius);
    }
    p.end();
    // Painting happens on a 32-bit surface; the returned picture is converted to 24-bit RGB.
    return img.convertToFormat(QImage::Format_RGB888);
}

} // namespace app_resources
