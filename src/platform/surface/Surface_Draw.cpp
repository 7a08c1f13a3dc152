#include "platform/surface/Surface.h"

#include "platform/surface/Raster.h"
#include "platform/surface/SurfaceDetail.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

// Lines, boxes, points, circles and fills.

namespace vb {

using surface_detail::FarAway;
using surface_detail::roundPixel;
using surface_detail::TwoPi;

namespace {

// A line `width` (more than 1) pixels wide between pixel centres.
void wideLine(raster::Plotter& plot, int width, int x1, int y1, int x2, int y2)
{
    // An even width has no middle pixel: its band is centred half a pixel
    // right of and below the line.
    const double shift = (width % 2 == 0) ? 0.5 : 0.0;
    raster::capsule(plot, x1 + shift, y1 + shift, x2 + shift, y2 + shift, width / 2.0);
}

// Clips the segment to the box [lo, hi] on both axes (Liang-Barsky); false
// when nothing is left.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double lo, double hiX, double hiY)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - lo, hiX - x0, y0 - lo, hiY - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = nx0;
    y0 = ny0;
    return true;
}

double normalAngle(double a)
{
    a = std::fmod(a, TwoPi);
    if (a < 0.0)
        a += TwoPi;
    return a;
}

// Pixels x0..x1 of row y.
struct PixelRun {
    int y;
    int x0;
    int x1;
};

bool runBefore(const PixelRun& a, const PixelRun& b)
{
    return a.y < b.y || (a.y == b.y && a.x0 < b.x0);
}

// Puts the runs of one line in (y, x) order. A line is walked along its
// major axis, so its rows come either in order or in reverse order, each
// row's runs left to right.
void sortRuns(std::vector<PixelRun>& runs)
{
    if (std::is_sorted(runs.begin(), runs.end(), runBefore))
        return;
    std::reverse(runs.begin(), runs.end());
    for (auto first = runs.begin(); first != runs.end();) {
        auto last = std::find_if(first, runs.end(), [&](const PixelRun& r) { return r.y != first->y; });
        std::reverse(first, last);
        first = last;
    }
    if (!std::is_sorted(runs.begin(), runs.end(), runBefore))
        std::sort(runs.begin(), runs.end(), runBefore);
}

// Adds the sorted runs `more` to the sorted runs `runs`, runs that touch or
// overlap in a row made one.
void mergeRuns(std::vector<PixelRun>& runs, const std::vector<PixelRun>& more)
{
    if (!more.empty()) {
        const auto middle = runs.insert(runs.end(), more.begin(), more.end());
        std::inplace_merge(runs.begin(), middle, runs.end(), runBefore);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (kept > 0 && runs[kept - 1].y == runs[i].y && runs[i].x0 <= runs[kept - 1].x1 + 1)
            runs[kept - 1].x1 = std::max(runs[kept - 1].x1, runs[i].x1);
        else
            runs[kept++] = runs[i];
    }
    runs.resize(kept);
}

// Whether pixel (x, y) is in one of the sorted, separate runs.
bool onRuns(const std::vector<PixelRun>& runs, int y, int x)
{
    const PixelRun key{y, x, x};
    auto after = std::upper_bound(runs.begin(), runs.end(), key, runBefore);
    if (after == runs.begin())
        return false;
    --after;
    return after->y == y && after->x1 >= x;
}

// The directions from a centre that lie between an arc's two angles,
// counter-clockwise, and the pixels (offsets dx, dy from the centre, dy
// down) whose direction is among them.
class ArcSector {
public:
    // The angles as given: only their size counts (the sign asks for a
    // radius line).
    ArcSector(double a0, double a1)
        : m_start(normalAngle(std::fabs(a0))), m_endAngle(normalAngle(std::fabs(a1))),
          m_sx(std::cos(std::fabs(a0))), m_sy(std::sin(std::fabs(a0))), m_ex(std::cos(std::fabs(a1))),
          m_ey(std::sin(std::fabs(a1)))
    {
        // Directions of the two ends, y up. Arcs that meet at an angle get
        // the very same vector for it, so a pixel near the shared direction
        // belongs to one of them at least (the cross products below are
        // exact negatives).
        m_sweep = normalAngle(std::fabs(a1) - m_start);
        if (m_sweep == 0.0)
            m_sweep = TwoPi;
        m_whole = m_sweep >= TwoPi;
        m_wide = m_sweep > std::numbers::pi;
        if (m_sy != 0.0)
            m_startCross = m_sx / m_sy;
        if (m_ey != 0.0)
            m_endCross = m_ex / m_ey;
        // Whether the sector holds directions left (dx < 0) and right (dx > 0)
        // of the centre. A narrow sector (tiny sweeps also take the line of
        // their ends behind the centre) whose ends lie within 1e-12 of one
        // side and that does not pass the other side's axis holds none of the
        // other side's pixels: off the vertical, a pixel of a row less than
        // 1e8 from the centre is more than 1e-8 away, far beyond the tests'
        // tolerance.
        auto passes = [&](double angle) { return normalAngle(angle - m_start) <= m_sweep + 1e-9; };
        const bool narrow = !m_wide && m_sweep >= 1e-6;
        m_left = !(narrow && m_sx >= -1e-12 && m_ex >= -1e-12 && !passes(std::numbers::pi));
        m_right = !(narrow && m_sx <= 1e-12 && m_ex <= 1e-12 && !passes(0.0));
    }
    // Whether pixels left (side < 0) or right (side > 0) of the centre, on
    // rows less than 1e8 from it, may lie in the sector.
    bool reaches(int side) const { return side < 0 ? m_left : m_right; }
    bool whole() const { return m_whole; }
    double startAngle() const { return m_start; }
    double endAngle() const { return m_endAngle; }
    double sweep() const { return m_sweep; }

    bool contains(int dx, int dy) const
    {
        if (m_whole || (dx == 0 && dy == 0))
            return true;
        const double px = dx, py = -dy;
        const bool afterStart = afterStartAt(px, py);
        const bool beforeEnd = beforeEndAt(px, py);
        return m_wide ? (afterStart || beforeEnd) : (afterStart && beforeEnd);
    }

    // The lowest and highest heights (y up, from the centre) of the sector's
    // part of the band between the ellipses with radii rx, ry less and plus
    // `grow`: its end points on both ellipses, the top or bottom when the
    // sector holds that direction, and the centre when asked (each ellipse's
    // height grows with the angle away from the horizontal axis, up to the
    // vertical one).
    std::pair<double, double> heightRange(double rx, double ry, double grow, bool centre) const
    {
        auto heightAt = [](double ex, double ey, double co, double si) {
            if (ex <= 0.0 || ey <= 0.0)
                return 0.0;
            const double qx = co / ex, qy = si / ey;
            const double den = std::sqrt(qx * qx + qy * qy);
            return den > 0.0 ? si / den : 0.0;
        };
        const double ix = rx - grow, iy = ry - grow, ox = rx + grow, oy = ry + grow;
        const double hs = heightAt(ox, oy, m_sx, m_sy), he = heightAt(ox, oy, m_ex, m_ey);
        const double is = heightAt(ix, iy, m_sx, m_sy), ie = heightAt(ix, iy, m_ex, m_ey);
        double low = std::min({hs, he, is, ie}), high = std::max({hs, he, is, ie});
        if (centre) {
            low = std::min(low, 0.0);
            high = std::max(high, 0.0);
        }
        // Within a little of the sweep counts as inside: rows are only added.
        auto passes = [&](double angle) { return normalAngle(angle - m_start) <= m_sweep + 1e-6; };
        if (passes(std::numbers::pi / 2))
            high = oy;
        if (passes(3 * std::numbers::pi / 2))
            low = -oy;
        return {low, high};
    }

    // The pixels of from..to (offsets, from <= to) of row dy in the arc, as
    // at most two runs left to right, when they can be found without testing
    // each (known); otherwise `runs` tests them.
    struct Span {
        int lo = 0;
        int hi = -1;
    };
    struct RowPart {
        bool known = false;
        int count = 0;
        Span runs[2];
    };
    RowPart row(int dy, int from, int to) const
    {
        RowPart part;
        if (m_whole) {
            part = {true, 1, {{from, to}, {}}};
            return part;
        }
        // Each end's test is linear along the row: where it changes is
        // worked out and checked on the two pixels around it. The centre's
        // row (where the centre pixel belongs whatever its direction) and
        // ends too close to the row's direction for that are left to `runs`.
        if (dy == 0)
            return part;
        const double margin = marginOf(dy, from, to);
        Span first = boundary<true>(dy, from, to, margin);
        if (first.lo == Unknown)
            return part;
        Span second = boundary<false>(dy, from, to, margin);
        if (second.lo == Unknown)
            return part;
        part.known = true;
        if (!m_wide) {
            const int lo = std::max(first.lo, second.lo), hi = std::min(first.hi, second.hi);
            if (lo <= hi)
                part.runs[part.count++] = {lo, hi};
            return part;
        }
        if (first.lo > first.hi || (second.lo <= second.hi && second.lo < first.lo))
            std::swap(first, second);
        if (first.lo > first.hi)
            return part;
        if (second.lo > second.hi) {
            part.runs[part.count++] = first;
        } else if (second.lo <= first.hi + 1) {
            part.runs[part.count++] = {first.lo, std::max(first.hi, second.hi)};
        } else {
            part.runs[part.count++] = first;
            part.runs[part.count++] = second;
        }
        return part;
    }

    // The runs of from..to (from <= to) of row dy whose pixels are in the
    // arc, left to right, as first..last: worked out from the row's ends
    // where they can be (into `part`), else tested where a run of pixels may
    // lie on both sides of an end's direction (into `tested`).
    std::pair<const Span*, const Span*> rowRuns(int dy, int from, int to, RowPart& part,
                                                std::vector<Span>& tested) const
    {
        part = row(dy, from, to);
        if (part.known)
            return {part.runs, part.runs + part.count};
        tested.clear();
        Pending pending;
        auto take = [&tested](int a, int b) { tested.push_back({a, b}); };
        split(dy, from, to, this->part(dy, from, to), pending, take);
        if (pending.lo <= pending.hi)
            take(pending.lo, pending.hi);
        return {tested.data(), tested.data() + tested.size()};
    }

    // Where the pixels from..to of row dy lie against the arc: all in (1),
    // all out (-1), or either side of an end's direction (0: look closer).
    // Each test is linear along the row, so its values at the two ends bound
    // it; a margin far beyond the tolerance and the rounding gives the very
    // answer of the pixel-by-pixel tests.
    int part(int dy, int from, int to) const
    {
        if (m_whole)
            return 1;
        const double py = -dy;
        const double margin = marginOf(dy, from, to);
        const int afterStart = sideOf(m_sx * py - m_sy * from, m_sx * py - m_sy * to, margin);
        const int beforeEnd = sideOf(from * m_ey - py * m_ex, to * m_ey - py * m_ex, margin);
        return m_wide ? std::max(afterStart, beforeEnd) : std::min(afterStart, beforeEnd);
    }

private:
    // A run being gathered pixel by pixel.
    struct Pending {
        int lo = 0;
        int hi = -1;
    };

    // A pixel on an end's direction (up to rounding) belongs to the arc.
    static double tolerance(double px, double py) { return -1e-9 * (std::fabs(px) + std::fabs(py)); }
    bool afterStartAt(double px, double py) const { return m_sx * py - m_sy * px >= tolerance(px, py); }
    bool beforeEndAt(double px, double py) const { return px * m_ey - py * m_ex >= tolerance(px, py); }

    // The pixels of from..to on row dy that one end's test takes, when they
    // can be found without testing each: the test's value moves from pixel
    // to pixel by far more than the tolerance and the rounding, so it
    // changes once, within a pixel of where the end's line crosses the row
    // (found to within 1e-9 pixel), and the two pixels there are tested
    // unless the line passes clear of both.
    // (A span whose lo is Unknown when they cannot.)
    static constexpr int Unknown = std::numeric_limits<int>::min();
    template <bool isStart> Span boundary(int dy, int from, int to, double margin) const
    {
        const double py = -dy;
        // The test is slope * px + offset >= tolerance.
        const double slope = isStart ? -m_sy : m_ey;
        const double offset = isStart ? m_sx * py : -py * m_ex;
        if (std::fabs(slope) < margin) {
            const int side = sideOf(offset + slope * from, offset + slope * to, margin);
            if (side == 0)
                return Span{Unknown, Unknown};
            return side > 0 ? Span{from, to} : Span{};
        }
        auto test = [&](int px) { return isStart ? afterStartAt(px, py) : beforeEndAt(px, py); };
        const double cross = py * (isStart ? m_startCross : m_endCross);
        // A line a pixel or more clear of the whole row leaves it on one side.
        if (cross < from - 1.0)
            return slope > 0 ? Span{from, to} : Span{};
        if (cross >= to + 1.0)
            return slope > 0 ? Span{} : Span{from, to};
        int t0 = static_cast<int>(cross);
        if (t0 > cross)
            --t0;
        const int t1 = t0 + 1;
        // A line clear of both pixels (by far more than the tolerance and
        // the rounding) leaves them on their sides without a test.
        const double along = cross - t0;
        if (along >= 0.01 && along <= 0.99)
            return slope > 0 ? Span{std::max(t1, from), to} : Span{from, std::min(t0, to)};
        if (slope > 0) {
            // Taken from the change rightward.
            const int lo = test(t0) ? t0 : (test(t1) ? t1 : t1 + 1);
            return Span{std::max(lo, from), to};
        }
        const int hi = test(t1) ? t1 : (test(t0) ? t0 : t0 - 1);
        return Span{from, std::min(hi, to)};
    }

    static int sideOf(double a, double b, double margin)
    {
        return std::min(a, b) >= margin ? 1 : (std::max(a, b) < -margin ? -1 : 0);
    }

    // How far from zero an end's test must be on pixels from..to of row dy
    // for its sign to be sure.
    static double marginOf(int dy, int from, int to)
    {
        return 1e-6 * (std::max(std::abs(from), std::abs(to)) + std::fabs(static_cast<double>(dy)) + 1.0);
    }

    // The runs of from..to known to be of one `side`, or halved down to a
    // few pixels tested one by one; runs that touch are joined in `pending`.
    template <class Take> void split(int dy, int from, int to, int side, Pending& pending, Take& take) const
    {
        auto add = [&](int a, int b) {
            if (pending.lo <= pending.hi && a == pending.hi + 1) {
                pending.hi = b;
                return;
            }
            if (pending.lo <= pending.hi)
                take(pending.lo, pending.hi);
            pending = {a, b};
        };
        if (side < 0)
            return;
        if (side > 0) {
            add(from, to);
            return;
        }
        if (to - from < 16) {
            for (int dx = from; dx <= to; ++dx)
                if (contains(dx, dy))
                    add(dx, dx);
            return;
        }
        const int mid = from + (to - from) / 2;
        split(dy, from, mid, part(dy, from, mid), pending, take);
        split(dy, mid + 1, to, part(dy, mid + 1, to), pending, take);
    }

    double m_start, m_endAngle;
    double m_sx, m_sy, m_ex, m_ey;
    // Where each end's line crosses a row, per unit of height.
    double m_startCross = 0.0, m_endCross = 0.0;
    double m_sweep = 0.0;
    bool m_whole = false;
    bool m_wide = false;
    bool m_left = true, m_right = true;
};

} // namespace

// ---- Drawing -------------------------------------------------------------------------

void Surface::Cls()
{
    sync();
    paintBackground();
    m_currentX = 0.0;
    m_currentY = 0.0;
    touched();
}

void Surface::drawThinOrWideLine(int x1, int y1, int x2, int y2, QRgb pen)
{
    raster::Plotter plot(m_image, pen, m_drawMode);
    if (m_drawWidth <= 1) {
        plot.line(x1, y1, x2, y2, raster::dashFor(m_drawStyle));
        return;
    }
    wideLine(plot, m_drawWidth, x1, y1, x2, y2);
}

bool Surface::lineEnds(const Map& m, double x1, double y1, double x2, double y2, int (&at)[4])
{
    double px1 = m.toPixelX(x1), py1 = m.toPixelY(y1), px2 = m.toPixelX(x2), py2 = m.toPixelY(y2);
    if (!std::isfinite(px1) || !std::isfinite(py1) || !std::isfinite(px2) || !std::isfinite(py2))
        return false;
    // Far-away ends: cut the segment to a generous box first, so the integer
    // walk stays short and exact.
    const double margin = 1.0e6;
    if (std::max({std::fabs(px1), std::fabs(py1), std::fabs(px2), std::fabs(py2)}) > margin) {
        if (!clipSegment(px1, py1, px2, py2, -margin, m.w + margin, m.h + margin))
            return false;
    }
    at[0] = roundPixel(px1, m.w);
    at[1] = roundPixel(py1, m.h);
    at[2] = roundPixel(px2, m.w);
    at[3] = roundPixel(py2, m.h);
    return true;
}

void Surface::Line(double x1, double y1, double x2, double y2, Color c)
{
    const Map m = map();
    m_currentX = x2;
    m_currentY = y2;
    if (m_image.isNull() || m_drawStyle == vbInvisible)
        return;
    int at[4];
    if (!lineEnds(m, x1, y1, x2, y2, at))
        return;
    drawThinOrWideLine(at[0], at[1], at[2], at[3], penRgb(c));
    touched();
}

void Surface::Lines(const std::vector<LineEnds>& lines, Color c)
{
    if (lines.empty())
        return;
    if (m_drawWidth <= 1) {
        for (const LineEnds& l : lines)
            Line(l.x1, l.y1, l.x2, l.y2, c);
        return;
    }
    const Map m = map();
    m_currentX = lines.back().x2;
    m_currentY = lines.back().y2;
    if (m_image.isNull() || m_drawStyle == vbInvisible)
        return;
    raster::Plotter plot(m_image, penRgb(c), m_drawMode);
    bool drawn = false;
    for (const LineEnds& l : lines) {
        int at[4];
        if (!lineEnds(m, l.x1, l.y1, l.x2, l.y2, at))
            continue;
        wideLine(plot, m_drawWidth, at[0], at[1], at[2], at[3]);
        drawn = true;
    }
    if (drawn)
        touched();
}

void Surface::LineTo(double x2, double y2, Color c)
{
    Line(m_currentX, m_currentY, x2, y2, c);
}

void Surface::fillRows(int x1, int y1, int x2, int y2, QRgb rgb, int pattern, int mode)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    raster::Plotter plot(m_image, rgb, mode);
    const int from = std::max(y1, 0), to = std::min(y2, m_image.height() - 1);
    for (int y = from; y <= to; ++y)
        plot.patternSpan(y, x1, x2, pattern);
}

void Surface::BoxFill(double x1, double y1, double x2, double y2, Color c)
{
    const Map m = map();
    m_currentX = x2;
    m_currentY = y2;
    if (m_image.isNull())
        return;
    fillRows(m.pixelX(x1), m.pixelY(y1), m.pixelX(x2), m.pixelY(y2), penRgb(c), 0, m_drawMode);
    touched();
}

void Surface::Box(double x1, double y1, double x2, double y2, Color c)
{
    const Map m = map();
    m_currentX = x2;
    m_currentY = y2;
    if (m_image.isNull())
        return;
    int left = m.pixelX(x1), top = m.pixelY(y1), right = m.pixelX(x2), bottom = m.pixelY(y2);
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const bool pen = m_drawStyle != vbInvisible;
    const int width = m_drawWidth;
    // The pen straddles the box's edges: (width - 1) / 2 pixels outside.
    const int out = (width - 1) / 2;
    const int oL = left - out, oT = top - out, oR = right + (width - 1 - out),
              oB = bottom + (width - 1 - out);
    const int iL = oL + width, iT = oT + width, iR = oR - width, iB = oB - width;
    if (m_fillStyle != vbFSTransparent && iL <= iR && iT <= iB)
        fillRows(iL, iT, iR, iB, toQRgb(m_fillColor), m_fillStyle, m_drawMode);
    if (!pen) {
        touched();
        return;
    }
    raster::Plotter plot(m_image, penRgb(c), m_drawMode);
    const raster::Dash* dash = width == 1 ? raster::dashFor(m_drawStyle) : nullptr;
    if (dash) {
        raster::dashedBoxOutline(oL, oT, oR, oB, m_image.width(), m_image.height(), *dash,
                                 [&plot](int x, int y) { plot.pixel(x, y); });
    } else {
        const int from = std::max(oT, 0), to = std::min(oB, m_image.height() - 1);
        for (int y = from; y <= to; ++y) {
            if (y < iT || y > iB || iL > iR) {
                plot.span(y, oL, oR);
            } else {
                plot.span(y, oL, iL - 1);
                plot.span(y, iR + 1, oR);
            }
        }
    }
    touched();
}

void Surface::PSet(double x, double y, Color c)
{
    const Map m = map();
    m_currentX = x;
    m_currentY = y;
    if (m_image.isNull())
        return;
    const int px = m.pixelX(x), py = m.pixelY(y);
    if (m_drawWidth <= 1) {
        if (px >= 0 && py >= 0 && px < m.w && py < m.h) {
            QRgb* p = reinterpret_cast<QRgb*>(m_image.scanLine(py)) + px;
            *p = raster::rop2(m_drawMode, penRgb(c), *p);
        }
    } else {
        raster::Plotter plot(m_image, penRgb(c), m_drawMode);
        const double shift = (m_drawWidth % 2 == 0) ? 0.5 : 0.0;
        raster::capsule(plot, px + shift, py + shift, px + shift, py + shift, m_drawWidth / 2.0);
    }
    touched();
}

Color Surface::Point(double x, double y) const
{
    const Map m = map();
    const int px = m.pixelX(x), py = m.pixelY(y);
    if (px < 0 || py < 0 || px >= m.w || py >= m.h)
        return -1;
    return fromQRgb(reinterpret_cast<const QRgb*>(m_image.constScanLine(py))[px]);
}

void Surface::Circle(double x, double y, double radius, Color c, std::optional<double> start,
                     std::optional<double> end, double aspect)
{
    const Map m = map();
    m_currentX = x;
    m_currentY = y;
    if (m_image.isNull() || m_drawStyle == vbInvisible)
        return;
    const double pxc = m.toPixelX(x), pyc = m.toPixelY(y);
    const double r = std::fabs(m.pixelWidth(radius));
    aspect = std::fabs(aspect);
    if (!std::isfinite(pxc) || !std::isfinite(pyc) || !std::isfinite(r) || !std::isfinite(aspect))
        return;
    const int w = m_image.width();
    const int cx = roundPixel(pxc, w);
    const int cy = roundPixel(pyc, m_image.height());
    const double rx = aspect > 1.0 ? r / aspect : r;
    const double ry = aspect > 1.0 ? r : r * aspect;
    // Wholly off the surface: nothing to do (also keeps huge radii cheap).
    const double reach = std::max(rx, ry) + m_drawWidth;
    if (cx + reach < 0 || cy + reach < 0 || cx - reach >= w || cy - reach >= m_image.height() ||
        reach > FarAway)
        return;

    const int h = m_image.height();
    const int width = m_drawWidth;
    // A styled outline counts its pattern along the whole curve, so it takes
    // every row unless the curve is very large.
    const raster::Dash* dash = width <= 1 ? raster::dashFor(m_drawStyle) : nullptr;
    const bool wholeCurve = dash && std::max(rx, ry) <= 16384.0;
    const QRgb pen = penRgb(c);
    const bool filled = m_fillStyle != vbFSTransparent;
    raster::Plotter plot(m_image, pen, m_drawMode);
    raster::Plotter fillPlot(m_image, toQRgb(m_fillColor), m_drawMode);
    thread_local std::vector<raster::RingRow> rows;

    if (!start && !end && !dash) {
        raster::ellipseRing(rx, ry, width, -cy, h - 1 - cy, rows);
        // The inside (|dx| < lo) and the outline share no pixel: one pass.
        if (!filled || m_fillStyle == vbFSSolid) {
            const raster::Plotter* inside = filled ? &fillPlot : nullptr;
            plot.ring(cx, cy, rows.data(), rows.size(), inside);
            touched();
            return;
        }
        for (const auto& row : rows) {
            const int y = cy + row.dy;
            if (row.lo == 0) {
                plot.span(y, cx - row.hi, cx + row.hi);
                continue;
            }
            if (filled)
                fillPlot.patternSpan(y, cx - (row.lo - 1), cx + (row.lo - 1), m_fillStyle);
            plot.span(y, cx - row.hi, cx - row.lo);
            plot.span(y, cx + row.lo, cx + row.hi);
        }
        touched();
        return;
    }

    // An arc: the outline pixels whose direction from the centre lies between
    // the two angles, counter-clockwise. The same pixels as the full outline,
    // so arcs that share their ends add up to the circle.
    const double a0 = start.value_or(0.0);
    const double a1 = end.value_or(TwoPi);
    const ArcSector sector(a0, a1);
    const bool startLine = a0 < 0.0, endLine = a1 < 0.0;

    // Radius lines to the negative ends, drawn last. In copy mode without a
    // pattern they go straight into the image, over whatever the arc and the
    // fill put there. Otherwise as runs of rows sorted by (y, x), which
    // the arc and the fill leave out (the centre, the arc's ends), so that no
    // pixel is drawn twice.
    const bool lineRuns = dash || m_drawMode != vbCopyPen;
    thread_local std::vector<PixelRun> radii, second;
    radii.clear();
    second.clear();
    auto radiusTo = [&](double angle, std::vector<PixelRun>& out) {
        // The point of the ellipse in that direction.
        const double co = std::cos(angle), si = std::sin(angle);
        const double qx = rx > 0.0 ? co / rx : (co != 0.0 ? 1e300 : 0.0);
        const double qy = ry > 0.0 ? si / ry : (si != 0.0 ? 1e300 : 0.0);
        const double den = std::sqrt(qx * qx + qy * qy);
        const double rho = den > 0.0 ? 1.0 / den : 0.0;
        const int ex = cx + static_cast<int>(std::nearbyint(rho * co));
        const int ey = cy - static_cast<int>(std::nearbyint(rho * si));
        if (!lineRuns) {
            if (width <= 1)
                plot.line(cx, cy, ex, ey);
            else
                wideLine(plot, width, cx, cy, ex, ey);
            return;
        }
        if (width <= 1) {
            raster::walkLine(cx, cy, ex, ey, w, h, raster::dashFor(m_drawStyle), [&](int px, int py) {
                if (!out.empty() && out.back().y == py && out.back().x1 + 1 == px)
                    out.back().x1 = px;
                else
                    out.push_back({py, px, px});
            });
        } else {
            const double shift = (width % 2 == 0) ? 0.5 : 0.0;
            raster::capsuleRows(cx + shift, cy + shift, ex + shift, ey + shift, width / 2.0, h,
                                [&](int py, int x0, int x1) {
                                    x0 = std::max(x0, 0);
                                    x1 = std::min(x1, w - 1);
                                    if (x0 <= x1)
                                        out.push_back({py, x0, x1});
                                });
        }
        sortRuns(out);
    };
    auto radiusLines = [&] {
        if (startLine)
            radiusTo(sector.startAngle(), radii);
        if (endLine)
            radiusTo(sector.endAngle(), second);
    };
    if (lineRuns) {
        radiusLines();
        mergeRuns(radii, second);
    }

    // A whole curve or a pie (both radius lines) is closed and takes the fill
    // inside the outline (whose pixels, |dx| >= lo on each row, it never
    // meets).
    const bool closedFill = filled && ((!start && !end) || (startLine && endLine));
    // Rows: a styled outline takes the whole curve; otherwise only the rows
    // of the image that the sector of the outline's band reaches (its end
    // points on both edges of the band, the top or bottom when the arc passes
    // there, and the centre for a fill), with a margin for rounding.
    if (wholeCurve) {
        raster::ellipseRing(rx, ry, width, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                            rows);
    } else {
        int dyMin = -cy, dyMax = h - 1 - cy;
        // (A sweep too small to tell from rounding also takes the pixels
        // exactly on the line of its ends behind the centre: all rows then.)
        if (!dash && !sector.whole() && sector.sweep() >= 1e-6) {
            const double grow = (width - 1) / 2.0 + 1.0;
            const auto [low, high] = sector.heightRange(rx, ry, grow, closedFill);
            dyMin = std::max(dyMin, static_cast<int>(std::floor(-high)) - 2);
            dyMax = std::min(dyMax, static_cast<int>(std::ceil(-low)) + 2);
        }
        raster::ellipseRing(rx, ry, width, dyMin, dyMax, rows);
    }

    // Each row: the parts of its pieces inside the arc, less the radius
    // lines' pixels.
    thread_local std::vector<ArcSector::Span> tested;
    const PixelRun* cut = radii.data();
    const PixelRun* const cutEnd = radii.data() + radii.size();
    // The row being drawn: its image row py and the radius lines' runs on it.
    int py = 0;
    const PixelRun* rowEnd = cut;
    ArcSector::RowPart part;
    auto span = [&](int x0, int x1, bool inside) {
        if (!inside)
            plot.span(py, x0, x1);
        else if (m_fillStyle == vbFSSolid)
            fillPlot.span(py, x0, x1);
        else
            fillPlot.patternSpan(py, x0, x1, m_fillStyle);
    };
    // Image columns x0..x1 less the radius lines' pixels.
    auto put = [&](int x0, int x1, bool inside) {
        for (const PixelRun* r = cut; r != rowEnd && x0 <= x1; ++r) {
            if (r->x1 < x0)
                continue;
            if (r->x0 > x1)
                break;
            if (r->x0 > x0)
                span(x0, r->x0 - 1, inside);
            x0 = r->x1 + 1;
        }
        if (x0 <= x1)
            span(x0, x1, inside);
    };
    for (const auto& row : rows) {
        const int dy = row.dy;
        py = cy + dy;
        const int left = std::max(-row.hi, -cx);
        const int right = std::min(row.hi, w - 1 - cx);
        if (left > right || (dash && !closedFill))
            continue;
        while (cut != cutEnd && cut->y < py)
            ++cut;
        rowEnd = cut;
        while (rowEnd != cutEnd && rowEnd->y == py)
            ++rowEnd;
        // An arc's row with two short pieces of outline: their pixels tested
        // one by one.
        if (!closedFill && row.lo >= 1 && row.hi - row.lo < 4 && std::abs(dy) < 100000000) {
            auto test = [&](int x0, int x1) {
                x0 = std::max(x0, left);
                x1 = std::min(x1, right);
                const int side = x0 <= x1 ? sector.part(dy, x0, x1) : -1;
                if (side != 0) {
                    if (side > 0)
                        put(cx + x0, cx + x1, false);
                    return;
                }
                for (int dx = x0; dx <= x1; ++dx) {
                    if (!sector.contains(dx, dy))
                        continue;
                    int last = dx;
                    while (last < x1 && sector.contains(last + 1, dy))
                        ++last;
                    put(cx + dx, cx + last, false);
                    dx = last + 1; // out of the arc, or past the piece
                }
            };
            if (sector.reaches(-1))
                test(-row.hi, -row.lo);
            if (sector.reaches(1))
                test(row.lo, row.hi);
            continue;
        }
        // The row's runs in the arc, each cut into the outline's two pieces
        // (one when the row is all outline) and the fill between them.
        const auto [runsFrom, runsTo] = sector.rowRuns(dy, left, right, part, tested);
        for (const ArcSector::Span* run = runsFrom; run != runsTo; ++run) {
            const int a = run->lo, b = run->hi;
            if (closedFill && row.lo >= 1)
                put(cx + std::max(a, 1 - row.lo), cx + std::min(b, row.lo - 1), true);
            if (dash)
                continue;
            if (row.lo == 0) {
                put(cx + a, cx + b, false);
                continue;
            }
            put(cx + a, cx + std::min(b, -row.lo), false);
            put(cx + std::max(a, row.lo), cx + b, false);
        }
    }

    if (dash) {
        // The pattern runs counter-clockwise from the start of the arc: the
        // pixels with their angle from the start, sorted.
        thread_local std::vector<std::pair<double, std::pair<int, int>>> styled;
        styled.clear();
        for (const auto& row : rows) {
            auto take = [&](int from, int to) {
                if (!wholeCurve) {
                    from = std::max(from, -cx);
                    to = std::min(to, w - 1 - cx);
                }
                for (int dx = from; dx <= to; ++dx) {
                    if (!sector.contains(dx, row.dy))
                        continue;
                    double d = std::atan2(-static_cast<double>(row.dy), static_cast<double>(dx)) -
                               sector.startAngle();
                    d = normalAngle(d);
                    styled.push_back({d, {cy + row.dy, cx + dx}});
                }
            };
            if (row.lo == 0) {
                take(-row.hi, row.hi);
            } else {
                take(-row.hi, -row.lo);
                take(row.lo, row.hi);
            }
        }
        std::sort(styled.begin(), styled.end());
        for (std::size_t k = 0; k < styled.size(); ++k) {
            const auto [py, px] = styled[k].second;
            if (dash->on(static_cast<std::int64_t>(k)) && !onRuns(radii, py, px))
                plot.pixel(px, py);
        }
    }
    if (!lineRuns)
        radiusLines();
    for (const auto& run : radii)
        plot.span(run.y, run.x0, run.x1);
    touched();
}

void Surface::FloodFill(double x, double y, Color border)
{
    sync();
    FloodFillPixel(pixelX(x), pixelY(y), border == -1 ? m_foreColor : border);
}

void Surface::FloodFillPixel(int px, int py, Color border)
{
    sync();
    if (m_image.isNull() || m_fillStyle == vbFSTransparent)
        return;
    raster::borderFill(m_image, px, py, toQRgb(border), toQRgb(m_fillColor), m_fillStyle);
    touched();
}

} // namespace vb
