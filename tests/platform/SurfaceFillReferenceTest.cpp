// The circle, ring and border-fill routines against the straightforward
// versions they replaced, kept here as references: the same pixels on random
// cases and on the edge cases (starts on the border or outside, fills equal to
// the area's colour or to the border, hatches, areas on the image's edges,
// tiny, huge and clipped circles, arcs and pies, raster modes).

#include "platform/surface/Raster.h"
#include "platform/surface/Surface.h"
#include "platform/surface/SurfaceDetail.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace {

namespace raster = vb::raster;
using vb::surface_detail::roundPixel;
using vb::surface_detail::TwoPi;
// Tolerance added before each floor, so that a value landing a hair below a whole number through
// rounding error still counts as that number. It is also the margin by which a row may pass the
// vertical reach and still be kept.
constexpr double Slack = 1e-9;

// ---- The references ---------------------------------------------------------------

double softRadius(double r)
{
    // The reach of a radius in whole pixels. sqrt(r² + r) sits just under r + 0.5, because (r +
    // 0.5)² = r² + r + 0.25. For example, r = 2 gives about 2.449, so floor gives 2, and r = 0.5
    // gives about 0.866, so floor gives 0.
    return std::sqrt(r * r + r);
}

// Per-row half-widths of a filled ellipse over the rows dyFrom..dyTo. A row the ellipse does not
// reach holds -1. A negative or NaN radius fails both comparisons, so every row of such an ellipse
// holds -1.
class Extents {
public:
    // Each row dy gets floor(sx * sqrt(1 - (|dy|/sy)²)). For rx = ry = 2, s ≈ 2.449: dy 0 gives 2,
    // dy 1 gives floor(2.236) = 2, dy 2 gives floor(1.414) = 1, and dy 3 lies beyond s, so it
    // stays -1.
    Extents(double rx, double ry, int dyFrom, int dyTo) : m_from(dyFrom)
    {
        const bool valid = rx >= 0.0 && ry >= 0.0;
        const double sx = valid ? softRadius(rx) : 0.0;
        const double sy = valid ? softRadius(ry) : 0.0;
        // The max with 0 makes a reversed range produce an empty table rather than a negative size
        // cast to a huge unsigned one.
        m_values.resize(static_cast<std::size_t>(std::max(dyTo - dyFrom + 1, 0)), -1);
        if (!valid)
            return;
        for (int dy = dyFrom; dy <= dyTo; ++dy) {
            const double ady = std::abs(dy);
            if (ady > sy + Slack)
                continue;
            // With sy equal to 0, only dy = 0 gets past the cut-off above. q is then forced to 0,
            // which gives the full sx and avoids dividing by zero.
            const double q = sy > 0.0 ? ady / sy : 0.0;
            // A row just past sy but within Slack makes 1 - q² slightly negative. Clamping it to 0
            // gives that row a half-width of 0 instead of the square root of a negative.
            const double t = std::max(1.0 - q * q, 0.0);
            m_values[static_cast<std::size_t>(dy - dyFrom)] =
                static_cast<int>(std::floor(sx * std::sqrt(t) + Slack));
        }
    }
    // No bounds check: callers may ask only for rows inside the range given to the constructor.
    int at(int dy) const { return m_values[static_cast<std::size_t>(dy - m_from)]; }

private:
    int m_from;
    std::vector<int> m_values;
};

// Rows of an ellipse outline, one RingRow {dy, lo, hi} per reached row, covering the pixels whose
// |dx| lies in lo..hi. The result is empty for negative or NaN radii. Only rows within
// dyMin..dyMax are produced, in rising dy order.
std::vector<raster::RingRow> referenceRing(double rx, double ry, int width,
                                           int dyMin = std::numeric_limits<int>::min(),
                                           int dyMax = std::numeric_limits<int>::max())
{
    std::vector<raster::RingRow> rows;
    if (!(rx >= 0.0) || !(ry >= 0.0))
        return rows;
    // Thin pen: a pixel belongs to the outline when it lies beyond the narrower of the two
    // neighbouring rows' half-widths, so steep parts stay connected. For rx = ry = 2 the
    // half-widths are 2, 2, 1 at dy 0, 1, 2, giving rows {0,2,2}, {1,2,2} and, because row 3 is
    // -1, a solid top row {2,0,1}.
    if (width <= 1) {
        const int top = static_cast<int>(std::floor(softRadius(ry) + Slack));
        const int from = std::max(-top, dyMin), to = std::min(top, dyMax);
        if (from > to)
            return rows;
        // Built one row past each end, so that the neighbour lookups below stay inside the table.
        // A neighbour outside the ellipse reads -1, which drives lo to 0 and makes that row solid.
        const Extents ext(rx, ry, from - 1, to + 1);
        for (int dy = from; dy <= to; ++dy) {
            const int x = ext.at(dy);
            if (x < 0)
                continue;
            const int m = std::min(ext.at(dy - 1), ext.at(dy + 1));
            // lo is kept between 0 and x, so a reached row is never empty even where both
            // neighbours are wider.
            const int lo = std::min(std::max(m + 1, 0), x);
            rows.push_back({dy, lo, x});
        }
        return rows;
    }
    // Wide pen: the band lies between the ellipse grown by h and the one shrunk by h + 1. For
    // example, width 3 on r = 10 gives h = 1, an outer radius of 11 and an inner radius of 8, so
    // lo is the inner half-width plus one.
    const double h = (width - 1) / 2.0;
    const double ox = rx + h, oy = ry + h;
    const double ix = rx - h - 1.0, iy = ry - h - 1.0;
    // When the inner ellipse would have a negative radius, it is passed as -1 so that every inner
    // half-width reads -1 and each row becomes solid from 0.
    const bool hasInside = ix >= 0.0 && iy >= 0.0;
    const int top = static_cast<int>(std::floor(softRadius(oy) + Slack));
    const int from = std::max(-top, dyMin), to = std::min(top, dyMax);
    if (from > to)
        return rows;
    const Extents outer(ox, oy, from, to);
    const Extents inner(hasInside ? ix : -1.0, hasInside ? iy : -1.0, from, to);
    for (int dy = from; dy <= to; ++dy) {
        const int x = outer.at(dy);
        if (x < 0)
            continue;
        // Clamping to x - 1 keeps lo at most hi. It also means a row where the inner ellipse is as
        // wide as the outer one still keeps its outermost pixel.
        const int in = std::min(inner.at(dy), x - 1);
        rows.push_back({dy, in + 1, x});
    }
    return rows;
}

// Scanline flood fill from (x, y) over the 4-connected pixels whose RGB differs from the border's,
// with alpha ignored. A separate seen table, not the pixel colours, stops revisits, so a fill
// equal to the area's colour or to the border's still ends. Pattern 0 paints every pixel reached;
// any other pattern paints only where hatchAt holds, yet still spreads over the whole area.
void referenceBorderFill(QImage& image, int x, int y, QRgb border, QRgb fill, int pattern)
{
    const int w = image.width();
    const int h = image.height();
    // A start outside the picture changes nothing.
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    // Reads the picture as 32-bit words; stride turns bytes per line into words per line.
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const QRgb key = border & 0xFFFFFFu;
    // Starting on a pixel of the border's colour fills nothing.
    if ((bits[y * stride + x] & 0xFFFFFFu) == key)
        return;
    // Painted pixels are always opaque, whatever alpha the fill colour carried.
    fill |= 0xFF000000u;
    std::vector<std::uint8_t> seen;
    const auto columns = static_cast<std::size_t>(w);
    seen.assign(columns * static_cast<std::size_t>(h), 0);
    // A pixel is open while it is neither marked as taken nor of the border's colour. A pixel
    // painted with a fill equal to the border colour therefore blocks nothing, since it is already
    // marked.
    auto open = [&](const QRgb* row, const std::uint8_t* taken, int px) {
        return taken[px] == 0 && (row[px] & 0xFFFFFFu) != key;
    };
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(x, y);
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        QRgb* row = bits + sy * stride;
        std::uint8_t* taken = seen.data() + static_cast<std::size_t>(sy) * columns;
        // A seed may have been swallowed by another run after it was pushed, so it is tested again
        // here.
        if (!open(row, taken, sx))
            continue;
        // Grow the run left and right from the seed as far as open pixels go, stopping at the
        // picture's edges.
        int left = sx;
        while (left > 0 && open(row, taken, left - 1))
            --left;
        int right = sx;
        while (right < w - 1 && open(row, taken, right + 1))
            ++right;
        // The whole run is marked even where a hatch leaves pixels unpainted, so those pixels are
        // never seeded again.
        std::fill(taken + left, taken + right + 1, std::uint8_t{1});
        for (int px = left; px <= right; ++px)
            if (pattern == 0 || raster::hatchAt(pattern, px, sy))
                row[px] = fill;
        // In the rows above and below, one seed is pushed for each maximal open stretch under
        // left..right. Those stretches widen past the run when popped, and a diagonal contact
        // alone never seeds, which keeps the fill 4-connected.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            const QRgb* nrow = bits + ny * stride;
            const std::uint8_t* ntaken = seen.data() + static_cast<std::size_t>(ny) * columns;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(nrow, ntaken, px);
                if (o && !inRun)
                    stack.emplace_back(px, ny);
                inRun = o;
            }
        }
    }
}

// Maps an angle into [0, 2π). fmod keeps the sign of its first argument, so negatives are shifted
// up; for example -1 becomes about 5.283.
double normalAngle(double a)
{
    a = std::fmod(a, TwoPi);
    if (a < 0.0)
        a += TwoPi;
    return a;
}

// One circle request. An empty start or end takes the default of 0 or 2π. A negative end,
// including one given as -0.0, is read by its absolute value, and only a value below zero also
// asks for a radius line. width, style, mode and fillStyle are the surface's drawing settings; pen
// is the outline colour and fill the interior colour.
struct CircleCase {
    double x, y, r;
    std::optional<double> start, end;
    double aspect;
    int width, style, mode, fillStyle;
    QRgb pen, fill;
};

// A circle drawn pixel by pixel from the rows, on a surface at the pixel scale.
void referenceCircle(QImage& image, const CircleCase& k)
{
    const int w = image.width(), h = image.height();
    const double r = std::fabs(k.r);
    const double aspect = std::fabs(k.aspect);
    // The centre is rounded to a pixel the same way the surface rounds it, so both drawings share
    // the same centre.
    const int cx = roundPixel(k.x, w);
    const int cy = roundPixel(k.y, h);
    // An aspect above 1 shrinks the horizontal radius, and otherwise the vertical one. For
    // example, r = 60 with aspect 20 gives rx = 3 and ry = 60, while aspect 0.05 gives rx = 60 and
    // ry = 3.
    const double rx = aspect > 1.0 ? r / aspect : r;
    const double ry = aspect > 1.0 ? r : r * aspect;
    // reach bounds everything that can be drawn, the radius lines included. A centre farther than
    // reach beyond any side, an invisible style, or a reach past FarAway draws nothing.
    const double reach = std::max(rx, ry) + k.width;
    if (k.style == vb::vbInvisible || cx + reach < 0 || cy + reach < 0 || cx - reach >= w ||
        cy - reach >= h || reach > vb::surface_detail::FarAway)
        return;
    // Dash patterns are looked up only for 1-pixel pens; a null dash takes the undashed paths
    // below.
    const raster::Dash* dash = k.width <= 1 ? raster::dashFor(k.style) : nullptr;
    // Dashed curves up to 16384 pixels keep every row and column, because the dash phase counts
    // pixels around the whole outline from the start angle. Clipping would renumber the visible
    // pixels and shift the pattern.
    const bool wholeCurve = dash && std::max(rx, ry) <= 16384.0;
    // Otherwise only rows inside the picture are built: dy from -cy to h - 1 - cy.
    const std::vector<raster::RingRow> rows =
        wholeCurve ? referenceRing(rx, ry, k.width) : referenceRing(rx, ry, k.width, -cy, h - 1 - cy);
    const bool filled = k.fillStyle != vb::vbFSTransparent;
    raster::Plotter plot(image, k.pen, k.mode);
    raster::Plotter fillPlot(image, k.fill, k.mode);
    const auto& start = k.start;
    const auto& end = k.end;
    // An undashed whole circle is drawn as spans. The interior (|dx| < lo) is filled first and the
    // outline written after it, so the pen lies over the fill. A row with lo 0 has no interior and
    // forms a single outline span.
    if (!start && !end && !dash) {
        if (filled)
            for (const auto& row : rows)
                if (row.lo >= 1)
                    fillPlot.patternSpan(cy + row.dy, cx - (row.lo - 1), cx + (row.lo - 1), k.fillStyle);
        for (const auto& row : rows) {
            if (row.lo == 0) {
                plot.span(cy + row.dy, cx - row.hi, cx + row.hi);
            } else {
                plot.span(cy + row.dy, cx - row.hi, cx - row.lo);
                plot.span(cy + row.dy, cx + row.lo, cx + row.hi);
            }
        }
        return;
    }
    // The absolute value gives each end's angle; the sign only decides whether a radius line is
    // drawn.
    const double a0 = start.value_or(0.0);
    const double a1 = end.value_or(TwoPi);
    const double s = normalAngle(std::fabs(a0));
    // The sweep runs counterclockwise from start to end, in (0, 2π]. Equal ends give 0, which
    // becomes a whole turn. For example, start 2.0 and end 1.0 sweep normalAngle(-1), about 5.283.
    double sweep = normalAngle(std::fabs(a1) - s);
    if (sweep == 0.0)
        sweep = TwoPi;
    // Unit vectors of the two ends, with y pointing up.
    const double sx = std::cos(std::fabs(a0)), sy = std::sin(std::fabs(a0));
    const double ex = std::cos(std::fabs(a1)), ey = std::sin(std::fabs(a1));
    const bool whole = sweep >= TwoPi;
    const bool wide = sweep > std::numbers::pi;
    // Tests a pixel's direction, with dy flipped to point up, by cross products: afterStart means
    // counterclockwise of the start, and beforeEnd means clockwise of the end. A sweep above π is
    // not convex, so either test suffices there; the centre pixel always counts. The tolerance
    // grows with distance, so pixels lying on an end's line stay in.
    auto inArc = [&](int dx, int dy) {
        if (whole || (dx == 0 && dy == 0))
            return true;
        const double px = dx, py = -dy;
        const double tolerance = -1e-9 * (std::fabs(px) + std::fabs(py));
        const bool afterStart = sx * py - sy * px >= tolerance;
        const bool beforeEnd = px * ey - py * ex >= tolerance;
        return wide ? (afterStart || beforeEnd) : (afterStart && beforeEnd);
    };
    // Pen pixels are stored as (row, column), so sorting orders them row by row, as the binary
    // search below expects.
    std::vector<std::pair<int, int>> penPixels;
    // Each dashed pixel is paired with its counterclockwise angle from the start, so that sorting
    // lays the pixels out along the arc.
    std::vector<std::pair<double, std::pair<int, int>>> styled;
    for (const auto& row : rows) {
        // Collects the arc's pixels of one row with dx from..to. The range is clipped to the
        // picture's columns unless the whole curve is needed for the dash count.
        auto take = [&](int from, int to) {
            if (!wholeCurve) {
                from = std::max(from, -cx);
                to = std::min(to, w - 1 - cx);
            }
            for (int dx = from; dx <= to; ++dx) {
                if (!inArc(dx, row.dy))
                    continue;
                if (dash) {
                    // atan2 of (-dy, dx) gives the pixel's angle with y up. Subtracting s and
                    // normalising measures it from the start, so the dash begins at the start end.
                    const double d =
                        normalAngle(std::atan2(-static_cast<double>(row.dy), static_cast<double>(dx)) - s);
                    styled.push_back({d, {cy + row.dy, cx + dx}});
                } else {
                    penPixels.emplace_back(cy + row.dy, cx + dx);
                }
            }
        };
        if (row.lo == 0) {
            take(-row.hi, row.hi);
        } else {
            take(-row.hi, -row.lo);
            take(row.lo, row.hi);
        }
    }
    // The i-th pixel in angle order is drawn when the dash is on at step i. Ties in angle are
    // broken by row, then column.
    if (dash) {
        std::sort(styled.begin(), styled.end());
        for (std::size_t i = 0; i < styled.size(); ++i)
            if (dash->on(static_cast<std::int64_t>(i)))
                penPixels.push_back(styled[i].second);
    }
    // Draws a radius line from the centre to the ellipse point at the given angle. rho = 1 /
    // sqrt((cos/rx)² + (sin/ry)²) is the ellipse's polar radius. For example, rx = 60, ry = 3 at
    // π/2 gives rho = 3 and an end at (cx, cy - 3). A zero radius with a non-zero component yields
    // 1e300, so rho collapses to nearly 0.
    auto radiusTo = [&](double angle) {
        const double co = std::cos(angle), si = std::sin(angle);
        const double qx = rx > 0.0 ? co / rx : (co != 0.0 ? 1e300 : 0.0);
        const double qy = ry > 0.0 ? si / ry : (si != 0.0 ? 1e300 : 0.0);
        const double den = std::sqrt(qx * qx + qy * qy);
        const double rho = den > 0.0 ? 1.0 / den : 0.0;
        const int ex2 = cx + static_cast<int>(std::nearbyint(rho * co));
        const int ey2 = cy - static_cast<int>(std::nearbyint(rho * si));
        // A 1-pixel pen walks the line with the style's dash. A wide pen fills a capsule of
        // half-width width/2, shifted half a pixel for even widths, and its columns are clipped to
        // the picture here.
        if (k.width <= 1) {
            raster::walkLine(cx, cy, ex2, ey2, w, h, raster::dashFor(k.style),
                             [&](int px, int py) { penPixels.emplace_back(py, px); });
        } else {
            const double shift = (k.width % 2 == 0) ? 0.5 : 0.0;
            raster::capsuleRows(cx + shift, cy + shift, ex2 + shift, ey2 + shift, k.width / 2.0, h,
                                [&](int py, int x0, int x1) {
                                    for (int px = std::max(x0, 0); px <= std::min(x1, w - 1); ++px)
                                        penPixels.emplace_back(py, px);
                                });
        }
    };
    // Only ends below zero get radius lines; -0.0 is not below zero, so it draws none.
    const bool startLine = a0 < 0.0, endLine = a1 < 0.0;
    if (startLine)
        radiusTo(s);
    if (endLine)
        radiusTo(normalAngle(std::fabs(a1)));
    // Sorting and removing duplicates plots each pen pixel once. Under xor or invert, a pixel
    // plotted twice would undo itself.
    std::sort(penPixels.begin(), penPixels.end());
    penPixels.erase(std::unique(penPixels.begin(), penPixels.end()), penPixels.end());
    // Only whole curves and pies with both radius lines are filled; open arcs and one-line pies
    // are not.
    if (filled && ((!start && !end) || (startLine && endLine))) {
        for (const auto& row : rows) {
            // Interior columns |dx| <= lo - 1, clipped to the picture. A row with lo 0 gives from
            // 1 and to -1, so it fills nothing.
            const int from = std::max(-(row.lo - 1), -cx);
            const int to = std::min(row.lo - 1, w - 1 - cx);
            for (int dx = from; dx <= to; ++dx) {
                const std::pair<int, int> key{cy + row.dy, cx + dx};
                // Pixels outside the sector or already in the pen set are skipped, so under a
                // combining mode no pixel receives both the fill and the pen.
                if (!inArc(dx, row.dy) || std::binary_search(penPixels.begin(), penPixels.end(), key))
                    continue;
                if (raster::hatchAt(k.fillStyle, key.second, key.first))
                    fillPlot.pixel(key.second, key.first);
            }
        }
    }
    // The pen is drawn last, after the fill.
    for (const auto& [py, px] : penPixels)
        plot.pixel(px, py);
}

// ---- Helpers ------------------------------------------------------------------------

// Where two pictures first differ, or (-1, -1).
std::pair<int, int> firstDifference(const QImage& a, const QImage& b)
{
    // Scans row by row and returns the first differing pixel as (x, y). Both pictures are assumed
    // to share a size.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return {x, y};
    return {-1, -1};
}

// A picture of random boxes in a few colours, so that raster modes and fills
// meet varied pixels.
QImage patchwork(int w, int h, std::mt19937& rng, const std::vector<QRgb>& palette, int boxes)
{
    // The background is the first palette colour. Boxes may start up to 5 pixels off any side and
    // are clipped when drawn.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(palette[0]);
    // Each box grows by 1 to a third of the larger side; the max with 3 keeps that upper bound at
    // least 1.
    std::uniform_int_distribution<int> px(-5, w + 4), py(-5, h + 4), extent(1, std::max({w, h, 3}) / 3);
    std::uniform_int_distribution<std::size_t> colour(0, palette.size() - 1);
    for (int i = 0; i < boxes; ++i) {
        const int x0 = px(rng), y0 = py(rng);
        // Every third box (i % 3 == 0) is one column wide and the next one (i % 3 == 1) is one row
        // tall, giving thin walls and lines among the blocks.
        const int x1 = x0 + (i % 3 == 0 ? 0 : extent(rng)), y1 = y0 + (i % 3 == 1 ? 0 : extent(rng));
        // Box colours are forced opaque.
        const QRgb c = palette[colour(rng)] | 0xFF000000u;
        for (int y = std::max(y0, 0); y <= std::min(y1, h - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x)
                reinterpret_cast<QRgb*>(img.scanLine(y))[x] = c;
    }
    return img;
}

// ---- Rings --------------------------------------------------------------------------

TEST(RasterReference, EllipseRingRowsMatchTheReference)
{
    // A fixed seed makes each failure reproducible.
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> width(1, 6);
    std::vector<raster::RingRow> rows;
    // Rows are equal only with the same count and the same dy, lo and hi in order.
    auto same = [](const std::vector<raster::RingRow>& a, const std::vector<raster::RingRow>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& p, const auto& q) {
            return p.dy == q.dy && p.lo == q.lo && p.hi == q.hi;
        });
    };
    // Edge radii first: none, under a pixel, whole and half pixels, huge.
    const double edges[] = {0.0, 0.2, 0.5, 1.0, 1.5, 2.0, 7.5, 100.0, 1e5, 3e7};
    for (double rx : edges)
        for (double ry : edges)
            for (int wd : {1, 2, 3, 5})
                for (auto [lo, hi] :
                     {std::pair{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
                      std::pair{-40, 40}, std::pair{10, 60}, std::pair{-200, -150}}) {
                    // The unclipped range is skipped for radii above 1e4, leaving those huge rings
                    // to the clipped ranges.
                    if (std::max(rx, ry) > 1e4 && lo == std::numeric_limits<int>::min())
                        continue; // every row of a huge ring: too long for a test
                    // The output vector is reused, so each call must replace what the previous
                    // call left.
                    raster::ellipseRing(rx, ry, wd, lo, hi, rows);
                    EXPECT_TRUE(same(rows, referenceRing(rx, ry, wd, lo, hi)))
                        << rx << " " << ry << " width " << wd << " rows " << lo << ".." << hi;
                }
    // Random rings, small ones first, then rings of a few hundred to a few
    // thousand pixels whose half-widths are worked out many at a time; each
    // clipped anywhere on either side of the middle row.
    struct RandomRings {
        int count;
        double smallest, largest;
        int clip;
    };
    for (const RandomRings set : {RandomRings{3000, 0.0, 60.0, 90}, RandomRings{2000, 60.0, 3000.0, 3200}}) {
        std::uniform_real_distribution<double> radius(set.smallest, set.largest);
        std::uniform_int_distribution<int> clip(-set.clip, set.clip);
        for (int i = 0; i < set.count; ++i) {
            // One in ten radii is a whole number, and three in ten ellipses are circles.
            const double rx = unit(rng) < 0.1 ? std::floor(radius(rng)) : radius(rng);
            const double ry = unit(rng) < 0.3 ? rx : radius(rng);
            const int wd = width(rng);
            // The clip bounds are ordered, so every range is a valid, possibly one-row, band.
            int lo = clip(rng), hi = clip(rng);
            if (lo > hi)
                std::swap(lo, hi);
            raster::ellipseRing(rx, ry, wd, lo, hi, rows);
            ASSERT_TRUE(same(rows, referenceRing(rx, ry, wd, lo, hi)))
                << rx << " " << ry << " width " << wd << " rows " << lo << ".." << hi;
        }
    }
    // Negative and NaN radii must leave the reused vector empty, not keep the previous ring.
    raster::ellipseRing(-1.0, 5.0, 1, -10, 10, rows);
    EXPECT_TRUE(rows.empty());
    raster::ellipseRing(std::nan(""), 5.0, 3, -10, 10, rows);
    EXPECT_TRUE(rows.empty());
}

// ---- Circles ------------------------------------------------------------------------

void expectSameCircle(const QImage& background, const CircleCase& k)
{
    // The surface is set up with the same pen, mode and fill settings the reference reads from the
    // case.
    vb::Surface s(background.width(), background.height());
    s.setDrawWidth(k.width);
    s.setDrawStyle(k.style);
    s.setDrawMode(k.mode);
    s.setFillStyle(k.fillStyle);
    s.setFillColor(vb::fromQRgb(k.fill));
    s.PaintPicture(background, 0, 0);
    // The reference is drawn on a copy of the same background before Circle runs, so both start
    // from identical pixels.
    QImage expected = s.image().copy();
    referenceCircle(expected, k);
    s.Circle(k.x, k.y, k.r, vb::fromQRgb(k.pen), k.start, k.end, k.aspect);
    const auto [dx, dy] = firstDifference(s.image(), expected);
    EXPECT_EQ(dx, -1) << "at " << dx << "," << dy << ": centre " << k.x << "," << k.y << " r " << k.r
                      << " aspect " << k.aspect << " width " << k.width << " style " << k.style << " mode "
                      << k.mode << " fill " << k.fillStyle << " angles "
                      << (k.start ? std::to_string(*k.start) : "-") << " "
                      << (k.end ? std::to_string(*k.end) : "-");
}

TEST(RasterReferenceSweep, CirclesArcsAndPiesMatchTheReference)
{
    constexpr double Pi = std::numbers::pi;
    // Fixed seed; the background's random boxes put raster modes on varied colours.
    std::mt19937 rng(1412);
    const std::vector<QRgb> palette = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0),
                                       qRgb(12, 200, 90)};
    const QImage background = patchwork(150, 110, rng, palette, 25);
    const QRgb blue = qRgb(0, 0, 255), yellow = qRgb(255, 255, 0);
    // Edge cases: a dot, tiny and huge radii, centres on and beyond the edges,
    // flat and tall ellipses, pies through the centre, arcs sharing an end.
    const CircleCase edges[] = {
        {60, 50, 0, {}, {}, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {60, 50, 0.4, {}, {}, 1.0, 3, vb::vbSolid, vb::vbXorPen, vb::vbFSSolid, blue, yellow},
        {60, 50, 1.5, {}, {}, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {0, 0, 30, {}, {}, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {149, 109, 30, {}, {}, 1.0, 2, vb::vbSolid, vb::vbCopyPen, vb::vbCross, blue, yellow},
        {-20, 50, 25, {}, {}, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 1e6, {}, {}, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 2e4, -0.5, -1.0, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 2e4, 0.2, 1.3, 1.0, 1, vb::vbDot, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 200, {}, {}, 1.0, 1, vb::vbDash, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 60, {}, {}, 0.05, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 60, {}, {}, 20.0, 4, vb::vbSolid, vb::vbInvert, vb::vbDiagonalCross, blue, yellow},
        {75, 55, 40, -1e-9, -Pi / 2, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, -Pi, -Pi / 2, 0.6, 3, vb::vbSolid, vb::vbXorPen, vb::vbDownwardDiagonal, blue, yellow},
        {75, 55, 40, -0.3, -6.0, 1.0, 1, vb::vbDashDot, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, Pi / 2, Pi, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, {}, Pi / 3, 1.0, 2, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, -2.0, {}, 1.0, 1, vb::vbDot, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, 1.0, 1.0, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, {}, {}, 1.0, 1, vb::vbInvisible, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        // Pies and arcs whose ends lie on the axes (negative zero draws no
        // radius line), ends a hair off an axis, very narrow and very wide
        // sweeps, and sectors cut by every edge or covering the picture.
        {75, 55, 40, -0.0, -Pi / 2, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, -Pi / 2, -Pi, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, -Pi, -3 * Pi / 2, 1.0, 2, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, -3 * Pi / 2, -2 * Pi, 1.0, 1, vb::vbSolid, vb::vbXorPen, vb::vbCross, blue, yellow},
        {75, 55, 40, -2 * Pi, -Pi / 2, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, 0.0, Pi, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, Pi, 0.0, 1.0, 3, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, -1e-7, -(Pi - 1e-7), 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 40, -(Pi + 1e-7), -(2 * Pi - 1e-7), 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbVerticalLine,
         blue, yellow},
        {75, 55, 50, -1.0, -1.001, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 50, -0.5, -5.0, 1.0, 1, vb::vbSolid, vb::vbMergePen, vb::vbUpwardDiagonal, blue, yellow},
        {75, 55, 50, -5.0, -0.5, 0.3, 4, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 50, 2.0, 1.0, 3.0, 1, vb::vbSolid, vb::vbNotCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 1.0, -0.3, -2.0, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 2.0, -4.0, -1.0, 1.0, 2, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, -10, 60, -0.2, -3.0, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 120, 60, -3.3, -6.0, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {-10, 55, 60, -5.0, -1.2, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {160, 55, 60, -1.7, -4.5, 1.0, 3, vb::vbSolid, vb::vbInvert, vb::vbFSSolid, blue, yellow},
        {75, 55, 5000, -0.3, -2.5, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {0, 0, 400, -4.9, -6.1, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {149, 109, 300, 2.0, 5.5, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 200, {}, {}, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {75, 55, 200, {}, {}, 1.0, 1, vb::vbSolid, vb::vbXorPen, vb::vbDiagonalCross, blue, yellow},
        {75, 55, 45, {}, {}, 0.5, 6, vb::vbSolid, vb::vbMaskPen, vb::vbHorizontalLine, blue, yellow},
        // Whole circles in copy mode whose widest rows just reach, touch or
        // cross the left and right edges (rows written in one pass or clipped).
        {30, 55, 29.5, {}, {}, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {30, 55, 30.5, {}, {}, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {119, 55, 29.5, {}, {}, 1.0, 2, vb::vbSolid, vb::vbCopyPen, vb::vbFSSolid, blue, yellow},
        {119, 55, 30.5, {}, {}, 1.0, 1, vb::vbSolid, vb::vbCopyPen, vb::vbFSTransparent, blue, yellow},
        {75, 55, 74.6, {}, {}, 1.0, 3, vb::vbSolid, vb::vbCopyPen, vb::vbFSTransparent, blue, yellow},
        // Both ends the same diagonal up to rounding: the pixels on that line
        // behind the centre are the arc's too.
        {60, -44, 67.55, 11 * Pi / 4, -3 * Pi / 4, 1.0, 5, vb::vbSolid, vb::vbNotCopyPen,
         vb::vbUpwardDiagonal, blue, yellow},
    };
    // Hand-picked cases come first, so their failures are reported before the random ones.
    for (const auto& k : edges)
        expectSameCircle(background, k);

    std::uniform_real_distribution<double> centreX(-60, 210), centreY(-60, 170), unit(0.0, 1.0),
        angle(-7.0, 7.0);
    std::uniform_int_distribution<int> width(1, 5), style(0, 4), fillStyle(0, 7), pick(0, 5);
    const int modes[] = {vb::vbCopyPen, vb::vbXorPen,   vb::vbInvert,
                         vb::vbMaskPen, vb::vbMergePen, vb::vbNotCopyPen};
    // Radii: one in ten under 3, most under 90, and one in ten up to 2000. Angles: about a quarter
    // of cases have none, one in ten only an end, the rest both.
    for (int i = 0; i < 600; ++i) {
        CircleCase k{};
        k.x = unit(rng) < 0.5 ? std::round(centreX(rng)) : centreX(rng);
        k.y = unit(rng) < 0.5 ? std::round(centreY(rng)) : centreY(rng);
        const double u = unit(rng);
        k.r = u < 0.1 ? 3.0 * unit(rng) : (u < 0.9 ? 90.0 * unit(rng) : 2000.0 * unit(rng));
        k.aspect = unit(rng) < 0.6 ? 1.0 : 0.1 + 3.0 * unit(rng);
        k.width = unit(rng) < 0.6 ? 1 : width(rng);
        k.style = style(rng);
        k.mode = modes[pick(rng)];
        k.fillStyle = fillStyle(rng);
        k.pen = unit(rng) < 0.5 ? blue : palette[1];
        k.fill = unit(rng) < 0.5 ? yellow : palette[0];
        const double kind = unit(rng);
        if (kind > 0.35) {
            k.start = angle(rng);
            k.end = angle(rng);
        } else if (kind > 0.25) {
            k.end = angle(rng);
        }
        expectSameCircle(background, k);
        // Stops at the first failure instead of reporting hundreds of near-identical ones.
        if (HasFailure())
            break;
    }
    // Ends on the axes and on the diagonals, either sign, over every kind of
    // circle: the lines of those directions pass through pixel centres.
    std::uniform_int_distribution<int> eighth(-16, 16);
    // Ends are exact multiples of π/4 and centres are whole pixels.
    for (int i = 0; i < 400 && !HasFailure(); ++i) {
        CircleCase k{};
        k.x = std::round(centreX(rng));
        k.y = std::round(centreY(rng));
        k.r = unit(rng) < 0.2 ? 4.0 * unit(rng) : 120.0 * unit(rng);
        k.aspect = unit(rng) < 0.7 ? 1.0 : 0.2 + 3.0 * unit(rng);
        k.width = unit(rng) < 0.6 ? 1 : width(rng);
        k.style = unit(rng) < 0.8 ? vb::vbSolid : style(rng);
        k.mode = modes[pick(rng)];
        k.fillStyle = fillStyle(rng);
        k.pen = blue;
        k.fill = yellow;
        auto axisAngle = [&] {
            const int n = eighth(rng);
            return n == 0 && unit(rng) < 0.5 ? -0.0 : n * Pi / 4;
        };
        k.start = axisAngle();
        k.end = axisAngle();
        expectSameCircle(background, k);
    }
}

// Whole circles and ellipses, mostly in copy mode with a solid fill or none,
// where a row wholly inside the picture is written in one pass: outline
// pieces from 1 pixel to the flat tops, rows from 1 pixel to wider than the
// picture, every pen width; now and then another mode or a hatch.
TEST(RasterReferenceSweep, WholeCirclesMatchTheReference)
{
    std::mt19937 rng(1512);
    const std::vector<QRgb> palette = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(200, 30, 30)};
    const QImage background = patchwork(150, 110, rng, palette, 25);
    std::uniform_real_distribution<double> centreX(-20, 170), centreY(-20, 130), unit(0.0, 1.0);
    std::uniform_int_distribution<int> width(1, 6), fillStyle(2, 7);
    const int modes[] = {vb::vbXorPen, vb::vbMergePen, vb::vbNotCopyPen};
    // Runs until 3000 cases pass or the first failure.
    for (int i = 0; i < 3000 && !HasFailure(); ++i) {
        CircleCase k{};
        k.x = unit(rng) < 0.5 ? std::round(centreX(rng)) : centreX(rng);
        k.y = unit(rng) < 0.5 ? std::round(centreY(rng)) : centreY(rng);
        const double u = unit(rng);
        k.r = u < 0.15 ? 4.0 * unit(rng) : (u < 0.95 ? 70.0 * unit(rng) : 400.0 * unit(rng));
        k.aspect = unit(rng) < 0.5 ? 1.0 : 0.1 + 3.0 * unit(rng);
        k.width = unit(rng) < 0.5 ? 1 : width(rng);
        k.style = vb::vbSolid;
        const double m = unit(rng);
        // One case in ten leaves copy mode, with the other modes taken in turn by index.
        k.mode = m < 0.9 ? vb::vbCopyPen : modes[i % 3];
        const double f = unit(rng);
        // Six in ten are solid fills and three transparent; the rest draw a fill style from 2 to
        // 7.
        k.fillStyle = f < 0.6 ? vb::vbFSSolid : (f < 0.9 ? vb::vbFSTransparent : fillStyle(rng));
        k.pen = qRgb(0, 0, 255);
        k.fill = qRgb(255, 255, 0);
        expectSameCircle(background, k);
    }
}

// Pies and arcs in copy mode, where the radius lines are drawn over the arc
// and the fill rather than cut out of them: every width, fill style and
// sweep, either sign of each end, centres on and off the picture.
TEST(RasterReferenceSweep, CopyModePiesAndArcsMatchTheReference)
{
    std::mt19937 rng(2024);
    const std::vector<QRgb> palette = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(40, 90, 200)};
    const QImage background = patchwork(150, 110, rng, palette, 20);
    std::uniform_real_distribution<double> centreX(-40, 190), centreY(-40, 150), unit(0.0, 1.0),
        angle(-7.0, 7.0);
    std::uniform_int_distribution<int> width(1, 6), fillStyle(0, 7);
    for (int i = 0; i < 3000 && !HasFailure(); ++i) {
        CircleCase k{};
        k.x = unit(rng) < 0.5 ? std::round(centreX(rng)) : centreX(rng);
        k.y = unit(rng) < 0.5 ? std::round(centreY(rng)) : centreY(rng);
        k.r = unit(rng) < 0.1 ? 3.0 * unit(rng) : 120.0 * unit(rng);
        k.aspect = unit(rng) < 0.7 ? 1.0 : 0.2 + 3.0 * unit(rng);
        k.width = unit(rng) < 0.5 ? 1 : width(rng);
        k.style = vb::vbSolid;
        k.mode = vb::vbCopyPen;
        k.fillStyle = fillStyle(rng);
        k.pen = qRgb(0, 0, 255);
        k.fill = qRgb(255, 255, 0);
        // One case in ten repeats the start as the end, which draws a whole turn.
        const double a0 = angle(rng), a1 = unit(rng) < 0.1 ? a0 : angle(rng);
        // Mostly pies (both ends negative), else any signs.
        const bool pie = unit(rng) < 0.6;
        k.start = pie ? -std::fabs(a0) : a0;
        k.end = pie ? -std::fabs(a1) : a1;
        expectSameCircle(background, k);
    }
}

// Arcs without radius lines draw only the rows their band reaches, which may
// leave out the centre's: ends near the axes, flat and tall ellipses whose
// inner edge shrinks to nothing, every width, mode and fill style.
TEST(RasterReferenceSweep, OpenArcsMatchTheReference)
{
    constexpr double Pi = std::numbers::pi;
    std::mt19937 rng(77);
    const std::vector<QRgb> palette = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(40, 90, 200)};
    const QImage background = patchwork(150, 110, rng, palette, 20);
    std::uniform_real_distribution<double> centreX(-40, 190), centreY(-40, 150), unit(0.0, 1.0),
        angle(0.0, 7.0), exponent(-9.0, -1.0);
    std::uniform_int_distribution<int> width(1, 6), fillStyle(0, 7), pick(0, 5), quarter(0, 8);
    const int modes[] = {vb::vbCopyPen, vb::vbXorPen,   vb::vbInvert,
                         vb::vbMaskPen, vb::vbMergePen, vb::vbNotCopyPen};
    // Angles are drawn from 0 to 7 and kept non-negative, so no case draws radius lines.
    for (int i = 0; i < 2000 && !HasFailure(); ++i) {
        CircleCase k{};
        k.x = unit(rng) < 0.5 ? std::round(centreX(rng)) : centreX(rng);
        k.y = unit(rng) < 0.5 ? std::round(centreY(rng)) : centreY(rng);
        k.r = unit(rng) < 0.15 ? 4.0 * unit(rng) : 150.0 * unit(rng);
        const double shape = unit(rng);
        // Half circles, a quarter very flat (aspect under 0.32), and a quarter very tall (aspect 3
        // to 33).
        k.aspect = shape < 0.5 ? 1.0 : (shape < 0.75 ? 0.02 + 0.3 * unit(rng) : 3.0 + 30.0 * unit(rng));
        k.width = unit(rng) < 0.4 ? 1 : width(rng);
        k.style = vb::vbSolid;
        k.mode = modes[pick(rng)];
        k.fillStyle = fillStyle(rng);
        k.pen = qRgb(0, 0, 255);
        k.fill = qRgb(255, 255, 0);
        // Ends on, or from a hair to a few degrees off, a multiple of a
        // quarter turn, or anywhere.
        auto end = [&] {
            // The offset is zero one time in five; otherwise it is ±10^k with k between -9 and -1.
            const double off =
                unit(rng) < 0.2 ? 0.0 : (unit(rng) < 0.5 ? -1 : 1) * std::pow(10.0, exponent(rng));
            // The absolute value keeps ends near 0 non-negative; multiples run from 0 to 4π.
            return unit(rng) < 0.6 ? std::fabs(quarter(rng) * Pi / 2 + off) : angle(rng);
        };
        k.start = end();
        k.end = end();
        expectSameCircle(background, k);
    }
}

// ---- Runs ---------------------------------------------------------------------------

// Every length and start alignment of a run, within a buffer whose other
// pixels must stay as they were: the wide stores' unaligned ends never spill.
TEST(RasterReference, FillRunWritesExactlyItsPixels)
{
    // Runs start 8 to 23 words into the buffer and reach at most index 167 of 192, so guards stay
    // on both sides.
    constexpr int Size = 160;
    std::vector<QRgb> buffer(Size + 32);
    for (int offset = 0; offset < 16; ++offset)
        for (int count = 0; count <= Size - 16; ++count) {
            std::fill(buffer.begin(), buffer.end(), 0x11223344u);
            // The run may start at any of 16 word alignments, so wide stores meet every unaligned
            // start and end.
            raster::fillRun(buffer.data() + 8 + offset, count, 0xFF00FF00u);
            for (int i = 0; i < static_cast<int>(buffer.size()); ++i) {
                const bool inside = i >= 8 + offset && i < 8 + offset + count;
                ASSERT_EQ(buffer[static_cast<std::size_t>(i)], inside ? 0xFF00FF00u : 0x11223344u)
                    << "offset " << offset << " count " << count << " pixel " << i;
            }
        }
    // The plotter's spans of every short length, cut by either edge.
    QImage image(40, 3, QImage::Format_RGB32);
    // Spans start from 3 pixels left of the picture to past its right edge, in lengths 1 to 21, so
    // either end may be clipped or the span may lie wholly outside.
    for (int x0 = -3; x0 <= 42; ++x0)
        for (int x1 = x0; x1 <= x0 + 20; ++x1) {
            image.fill(qRgb(1, 2, 3));
            raster::Plotter plot(image, qRgb(200, 100, 0), vb::vbCopyPen);
            plot.span(1, x0, x1);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(image.pixel(x, y),
                              y == 1 && x >= x0 && x <= x1 ? qRgb(200, 100, 0) : qRgb(1, 2, 3))
                        << "span " << x0 << ".." << x1 << " pixel " << x << "," << y;
        }
}

// ---- Border fill --------------------------------------------------------------------

TEST(RasterReference, BorderFillMatchesTheReference)
{
    std::mt19937 rng(7);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), red = qRgb(255, 0, 0),
               green = qRgb(0, 255, 0);
    // qRgb(1, 0, 0) differs from black in a single bit, so border matching must compare exact
    // colours.
    const std::vector<QRgb> palette = {white, black, red, green, qRgb(1, 0, 0)};
    struct FillCase {
        QImage picture;
        int x, y;
        QRgb border, fill;
        int pattern;
    };
    std::vector<FillCase> cases;
    // A ring with a gap, a maze of one-pixel walls, a checkerboard (many runs
    // a row, a diagonal leak at every corner), and a blank picture.
    QImage ring(64, 48, QImage::Format_RGB32);
    ring.fill(white);
    {
        vb::Surface s(64, 48);
        s.setBackColor(vb::vbWhite);
        s.Circle(30, 24, 20, vb::vbBlack);
        s.Line(0, 10, 63, 40, vb::vbBlack);
        s.Box(40, 2, 62, 20, vb::vbBlack);
        // The ring picture is the surface's own drawing: a circle cut by a line, beside a box, on
        // white.
        ring = s.image().copy();
    }
    QImage checker(41, 33, QImage::Format_RGB32);
    for (int y = 0; y < checker.height(); ++y)
        for (int x = 0; x < checker.width(); ++x)
            checker.setPixel(x, y, ((x + y) % 2 == 0 || (x % 7 == 3)) ? white : black);
    QImage blank(70, 50, QImage::Format_RGB32);
    blank.fill(white);
    for (int pattern : {0, 2, 5, 7}) {
        cases.push_back({ring, 30, 24, black, red, pattern});     // inside the ring
        cases.push_back({ring, 1, 1, black, red, pattern});       // outside it, along the edges
        cases.push_back({ring, 30, 24, black, white, pattern});   // the area's own colour
        cases.push_back({ring, 30, 24, black, black, pattern});   // the border's colour
        cases.push_back({ring, 30, 4, black, green, pattern});    // on the border: nothing
        cases.push_back({checker, 0, 0, black, red, pattern});    // corner of a checkerboard
        cases.push_back({checker, 3, 10, black, white, pattern}); // along a column of white
        cases.push_back({blank, 69, 49, black, white, pattern});  // the whole picture, same colour
        cases.push_back({blank, 35, 25, white, red, pattern});    // start on the border colour
    }
    // Starts just outside the picture on each side must change nothing.
    cases.push_back({ring, -1, 5, black, red, 0});
    cases.push_back({ring, 64, 5, black, red, 0});
    cases.push_back({ring, 5, 48, black, red, 0});
    std::uniform_int_distribution<int> size(1, 90), pick(0, 4), pattern(0, 7);
    for (int i = 0; i < 400; ++i) {
        const int w = size(rng), h = size(rng);
        std::uniform_int_distribution<int> px(-2, w + 1), py(-2, h + 1);
        // About one box per 60 pixels, at least two.
        QImage picture = patchwork(w, h, rng, palette, 2 + (w * h) / 60);
        // Sprinkled single pixels of each colour, so walls leak and the fill
        // meets pixels already of its own colour.
        for (int d = 0; d < (w * h) / 10; ++d) {
            const int x = px(rng), y = py(rng);
            if (x >= 0 && y >= 0 && x < w && y < h)
                picture.setPixel(x, y, palette[static_cast<std::size_t>(pick(rng))]);
        }
        cases.push_back({picture, px(rng), py(rng), palette[static_cast<std::size_t>(pick(rng))],
                         palette[static_cast<std::size_t>(pick(rng))], pattern(rng) == 1 ? 0 : pattern(rng)});
    }
    int index = 0;
    for (const auto& c : cases) {
        QImage expected = c.picture.copy();
        referenceBorderFill(expected, c.x, c.y, c.border, c.fill, c.pattern);
        QImage got = c.picture.copy();
        raster::borderFill(got, c.x, c.y, c.border, c.fill, c.pattern);
        // Twice more on the same picture: the kept marks of one fill never
        // stop the next.
        raster::borderFill(got, c.x, c.y, c.border, c.fill, c.pattern);
        referenceBorderFill(expected, c.x, c.y, c.border, c.fill, c.pattern);
        const auto [dx, dy] = firstDifference(got, expected);
        ASSERT_EQ(dx, -1) << "case " << index << " " << c.picture.width() << "x" << c.picture.height()
                          << " at " << dx << "," << dy << " from " << c.x << "," << c.y << " pattern "
                          << c.pattern;
        ++index;
    }
}

// Wide pictures of a few boxes, so that rows hold long runs scanned in blocks
// (starting and ending anywhere, reaching the picture's edges, around holes),
// with some pixels of an area's colour but another alpha byte, which only the
// colour decides on. Compared word for word, alpha included.
TEST(RasterReference, BorderFillMatchesTheReferenceOnLongRuns)
{
    std::mt19937 rng(11);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), blue = qRgb(0, 0, 255);
    const std::vector<QRgb> palette = {white, black, blue, qRgb(255, 255, 254)};
    std::uniform_int_distribution<int> width(17, 700), height(1, 40), pick(0, 3), pattern(0, 7), coin(0, 3);
    auto sameWords = [](const QImage& a, const QImage& b) {
        for (int y = 0; y < a.height(); ++y)
            if (std::memcmp(a.constScanLine(y), b.constScanLine(y),
                            static_cast<std::size_t>(a.width()) * 4) != 0)
                return y;
        return -1;
    };
    for (int i = 0; i < 300; ++i) {
        const int w = width(rng), h = height(rng);
        QImage picture = patchwork(w, h, rng, palette, 1 + (w * h) / 2000);
        std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1);
        // One picture in four gets random alpha bytes from 0 to 3 on some pixels; only their RGB
        // should matter to the border test.
        if (coin(rng) == 0)
            for (int d = 0; d < 1 + (w * h) / 50; ++d) {
                auto* p = reinterpret_cast<QRgb*>(picture.scanLine(py(rng))) + px(rng);
                *p = (*p & 0xFFFFFFu) | (static_cast<QRgb>(pick(rng)) << 24);
            }
        const int x = px(rng), y = py(rng);
        const QRgb start = picture.pixel(x, y);
        const QRgb border = palette[static_cast<std::size_t>(pick(rng))];
        // Often in the start pixel's own colour, which the fill then meets all along.
        const QRgb fill = coin(rng) == 0 ? start : palette[static_cast<std::size_t>(pick(rng))];
        const int style = pattern(rng) == 1 ? 0 : pattern(rng);
        QImage expected = picture.copy(), got = picture.copy();
        referenceBorderFill(expected, x, y, border, fill, style);
        raster::borderFill(got, x, y, border, fill, style);
        // sameWords compares whole 32-bit words, alpha included, so painted pixels must carry the
        // forced-opaque alpha and unpainted ones must keep theirs.
        ASSERT_EQ(sameWords(got, expected), -1)
            << "case " << i << " " << w << "x" << h << " from " << x << "," << y << " pattern " << style;
    }
}

// More fills on one picture than the marks can number, sizes changing between
// them: every fill still takes its whole area.
TEST(RasterReference, BorderFillKeepsWorkingOverManyFills)
{
    QImage a(30, 20, QImage::Format_RGB32), b(30, 20, QImage::Format_RGB32);
    a.fill(qRgb(255, 255, 255));
    b.fill(qRgb(255, 255, 255));
    for (int i = 0; i < 600; ++i) {
        // Each of the 600 fills uses a colour distinct from the previous fill's, so repeated fills
        // on one picture keep changing pixels.
        const QRgb fill = qRgb(i % 256, (i / 256) * 40, 7);
        if (i % 97 == 0) {
            // Every 97th fill uses a freshly made black picture of another width. The white border
            // is absent from it, so the fill must reach the far corner (16, 8).
            QImage other(17 + i % 5, 9, QImage::Format_RGB32);
            other.fill(0);
            raster::borderFill(other, 3, 3, qRgb(255, 255, 255), fill, 0);
            EXPECT_EQ(other.pixel(16, 8), fill | 0xFF000000u);
        }
        // The border colour (1, 2, 3) appears in neither picture, so each fill covers the whole
        // picture; the pattern cycles with i, sending 1 to 0.
        raster::borderFill(a, i % 30, i % 20, qRgb(1, 2, 3), fill, i % 8 == 1 ? 0 : i % 8);
        referenceBorderFill(b, i % 30, i % 20, qRgb(1, 2, 3), fill, i % 8 == 1 ? 0 : i % 8);
        ASSERT_EQ(a, b) << "fill " << i;
    }
}

// The pixel a position rounds to, as the library's nearest-integer rounding
// gives it: halves to even on both sides of zero, the largest double below a
// half, far-away positions clamped, the far edge kept on the last pixel.
TEST(RasterReference, RoundPixelMatchesNearestEven)
{
    // Reference rounding: NaN maps to INT_MIN / 2, and other values are clamped to ±FarAway and
    // rounded by nearbyint in the default nearest-even mode. A value rounding to exactly extent
    // and at most 1e-7 past it is kept on pixel extent - 1. For example, 10.0 in 10 gives 9, but
    // 10.5 in 10 gives 10.
    auto reference = [](double p, int extent) {
        if (std::isnan(p))
            return std::numeric_limits<int>::min() / 2;
        p = std::clamp(p, -vb::surface_detail::FarAway, vb::surface_detail::FarAway);
        const double r = std::nearbyint(p);
        if (extent > 0 && r == extent && p <= extent + 1e-7)
            return extent - 1;
        return static_cast<int>(r);
    };
    // The largest double below 0.5 must round to 0, not up.
    const double below = std::nextafter(0.5, 0.0);
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<double, int>> cases = {
        {0.5, 10},         {1.5, 10},
        {2.5, 10},         {-0.5, 10},
        {-1.5, 10},        {-2.5, 10},
        {below, 10},       {-below, 10},
        {-0.0, 10},        {9.5, 10},
        {10.0, 10},        {10.0 + 5e-8, 10},
        {10.5, 10},        {10.0, 0},
        {1e8 + 0.5, 5},    {-1e8 - 0.5, 5},
        {3.0e15, 5},       {-3.0e15, 5},
        {inf, 5},          {-inf, 5},
        {std::nan(""), 5}, {4503599627370495.5, 5},
        {123456.5, 5},     {-123457.5, 5},
    };
    for (const auto& [p, extent] : cases)
        EXPECT_EQ(roundPixel(p, extent), reference(p, extent)) << p << " in " << extent;
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> any(-2.0e8, 2.0e8);
    std::uniform_int_distribution<int> halves(-4000, 4000);
    // Odd iterations use exact halves from -2000 to 2000, testing ties to even; even iterations
    // use any value within ±2e8.
    for (int i = 0; i < 20000; ++i) {
        const double p = i % 2 == 0 ? any(rng) : halves(rng) / 2.0;
        ASSERT_EQ(roundPixel(p, 1000), reference(p, 1000)) << p;
    }
}

} // namespace
