#include "platform/surface/Surface.h"

#include "platform/surface/Raster.h"
#include "platform/surface/SurfaceDetail.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

// Lines, boxes, points, circles and fills.

namespace vb {

using surface_detail::FarAway;
using surface_detail::roundPixel;
using surface_detail::TwoPi;

namespace {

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
        raster::thinLine(plot, x1, y1, x2, y2, raster::dashFor(m_drawStyle));
        return;
    }
    // An even width has no middle pixel: its band is centred half a pixel
    // right of and below the line.
    const double shift = (m_drawWidth % 2 == 0) ? 0.5 : 0.0;
    raster::capsule(plot, x1 + shift, y1 + shift, x2 + shift, y2 + shift, m_drawWidth / 2.0);
}

void Surface::Line(double x1, double y1, double x2, double y2, Color c)
{
    const Map m = map();
    m_currentX = x2;
    m_currentY = y2;
    if (m_image.isNull() || m_drawStyle == vbInvisible)
        return;
    double px1 = m.toPixelX(x1), py1 = m.toPixelY(y1), px2 = m.toPixelX(x2), py2 = m.toPixelY(y2);
    if (!std::isfinite(px1) || !std::isfinite(py1) || !std::isfinite(px2) || !std::isfinite(py2))
        return;
    // Far-away ends: cut the segment to a generous box first, so the integer
    // walk stays short and exact.
    const double margin = 1.0e6;
    if (std::max({std::fabs(px1), std::fabs(py1), std::fabs(px2), std::fabs(py2)}) > margin) {
        if (!clipSegment(px1, py1, px2, py2, -margin, m.w + margin, m.h + margin))
            return;
    }
    drawThinOrWideLine(roundPixel(px1, m.w), roundPixel(py1, m.h), roundPixel(px2, m.w), roundPixel(py2, m.h),
                       penRgb(c));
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

    // A styled outline counts its pattern along the whole curve, so it takes
    // every row unless the curve is very large.
    const raster::Dash* dash = m_drawWidth <= 1 ? raster::dashFor(m_drawStyle) : nullptr;
    const bool wholeCurve = dash && std::max(rx, ry) <= 16384.0;
    thread_local std::vector<raster::RingRow> rows;
    if (wholeCurve)
        raster::ellipseRing(rx, ry, m_drawWidth, std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max(), rows);
    else
        raster::ellipseRing(rx, ry, m_drawWidth, -cy, m_image.height() - 1 - cy, rows);
    const QRgb pen = penRgb(c);
    const QRgb fill = toQRgb(m_fillColor);
    const bool filled = m_fillStyle != vbFSTransparent;
    raster::Plotter plot(m_image, pen, m_drawMode);
    raster::Plotter fillPlot(m_image, fill, m_drawMode);

    if (!start && !end && !dash) {
        // Most rows of an outline hold a pixel or two on each side, cheaper
        // one by one than as a span.
        auto piece = [&plot](int y, int x0, int x1) {
            if (x1 - x0 < 4) {
                for (int x = x0; x <= x1; ++x)
                    plot.pixel(x, y);
            } else {
                plot.span(y, x0, x1);
            }
        };
        // The inside (|dx| < lo) and the outline share no pixel: one pass.
        for (const auto& row : rows) {
            const int y = cy + row.dy;
            if (row.lo == 0) {
                plot.span(y, cx - row.hi, cx + row.hi);
                continue;
            }
            if (filled)
                fillPlot.patternSpan(y, cx - (row.lo - 1), cx + (row.lo - 1), m_fillStyle);
            piece(y, cx - row.hi, cx - row.lo);
            piece(y, cx + row.lo, cx + row.hi);
        }
        touched();
        return;
    }

    // An arc: the outline pixels whose direction from the centre lies between
    // the two angles, counter-clockwise. The same pixels as the full outline,
    // so arcs that share their ends add up to the circle.
    const double a0 = start.value_or(0.0);
    const double a1 = end.value_or(TwoPi);
    const double s = normalAngle(std::fabs(a0));
    double sweep = normalAngle(std::fabs(a1) - s);
    if (sweep == 0.0)
        sweep = TwoPi;
    // Directions of the two ends, y up. Arcs that meet at an angle get the very
    // same vector for it, so a pixel near the shared direction belongs to one
    // of them at least (the cross products below are exact negatives).
    const double sx = std::cos(std::fabs(a0)), sy = std::sin(std::fabs(a0));
    const double ex = std::cos(std::fabs(a1)), ey = std::sin(std::fabs(a1));
    const bool whole = sweep >= TwoPi;
    const bool wide = sweep > std::numbers::pi;
    auto inArc = [&](int dx, int dy) {
        if (whole || (dx == 0 && dy == 0))
            return true;
        const double px = dx, py = -dy;
        // A pixel on an end's direction (up to rounding) belongs to the arc.
        const double tolerance = -1e-9 * (std::fabs(px) + std::fabs(py));
        const bool afterStart = sx * py - sy * px >= tolerance;
        const bool beforeEnd = px * ey - py * ex >= tolerance;
        return wide ? (afterStart || beforeEnd) : (afterStart && beforeEnd);
    };
    // Where the pixels dx = from..to of row dy lie against the arc: all in
    // (1), all out (-1), or either side of an end's direction (0: test each),
    // for the long rows of a pie's inside.
    // Each test above is linear along the row, so its values at the two ends
    // bound it; a margin far beyond the tolerance and the rounding gives the
    // very answer of the pixel-by-pixel tests.
    auto arcPart = [&](int dy, int from, int to) {
        if (whole)
            return 1;
        const double py = -dy;
        const double margin = 1e-6 * (std::max(std::abs(from), std::abs(to)) + std::fabs(py) + 1.0);
        auto side = [margin](double a, double b) {
            return std::min(a, b) >= margin ? 1 : (std::max(a, b) < -margin ? -1 : 0);
        };
        const int afterStart = side(sx * py - sy * from, sx * py - sy * to);
        const int beforeEnd = side(from * ey - py * ex, to * ey - py * ex);
        return wide ? std::max(afterStart, beforeEnd) : std::min(afterStart, beforeEnd);
    };
    // Radius lines to the negative ends, as (y, x) sorted: the arc leaves out
    // the pixels they take (the centre, the arc's ends), so that no pixel is
    // drawn twice.
    thread_local std::vector<std::pair<int, int>> radii;
    radii.clear();
    auto radiusTo = [&](double angle) {
        // The point of the ellipse in that direction.
        const double co = std::cos(angle), si = std::sin(angle);
        const double qx = rx > 0.0 ? co / rx : (co != 0.0 ? 1e300 : 0.0);
        const double qy = ry > 0.0 ? si / ry : (si != 0.0 ? 1e300 : 0.0);
        const double den = std::sqrt(qx * qx + qy * qy);
        const double rho = den > 0.0 ? 1.0 / den : 0.0;
        const int ex = cx + static_cast<int>(std::nearbyint(rho * co));
        const int ey = cy - static_cast<int>(std::nearbyint(rho * si));
        if (m_drawWidth <= 1) {
            raster::walkLine(cx, cy, ex, ey, w, m_image.height(), raster::dashFor(m_drawStyle),
                             [&](int px, int py) { radii.emplace_back(py, px); });
        } else {
            const double shift = (m_drawWidth % 2 == 0) ? 0.5 : 0.0;
            raster::capsuleRows(cx + shift, cy + shift, ex + shift, ey + shift, m_drawWidth / 2.0,
                                m_image.height(), [&](int py, int x0, int x1) {
                                    for (int px = std::max(x0, 0); px <= std::min(x1, w - 1); ++px)
                                        radii.emplace_back(py, px);
                                });
        }
    };
    const bool startLine = a0 < 0.0, endLine = a1 < 0.0;
    if (startLine)
        radiusTo(s);
    if (endLine)
        radiusTo(normalAngle(std::fabs(a1)));
    std::sort(radii.begin(), radii.end());
    radii.erase(std::unique(radii.begin(), radii.end()), radii.end());
    auto onRadius = [&](int py, int px) {
        return !radii.empty() && std::binary_search(radii.begin(), radii.end(), std::pair<int, int>{py, px});
    };

    // A whole curve or a pie (both radius lines) is closed and takes the fill
    // inside the outline (whose pixels, |dx| >= lo on each row, it never meets).
    if (filled && ((!start && !end) || (startLine && endLine))) {
        auto cut = radii.cbegin();
        for (const auto& row : rows) {
            const int py = cy + row.dy;
            const int from = std::max(-(row.lo - 1), -cx);
            const int to = std::min(row.lo - 1, w - 1 - cx);
            const int part = from <= to ? arcPart(row.dy, from, to) : -1;
            if (part < 0)
                continue;
            bool marked[8];
            for (int u = 0; u < 8; ++u)
                marked[u] = raster::hatchAt(m_fillStyle, u, py);
            // The pixels from x0 to x1 of the row, none on a radius line: whole
            // where they lie clearly on one side, halved around an end's
            // direction down to a few pixels tested one by one.
            auto fillPart = [&](auto&& self, int x0, int x1, int side) -> void {
                if (side < 0)
                    return;
                if (side > 0) {
                    fillPlot.patternSpan(py, x0, x1, m_fillStyle);
                    return;
                }
                if (x1 - x0 < 16) {
                    for (int px = x0; px <= x1; ++px)
                        if (marked[px & 7] && inArc(px - cx, row.dy))
                            fillPlot.pixel(px, py);
                    return;
                }
                const int mid = x0 + (x1 - x0) / 2;
                self(self, x0, mid, arcPart(row.dy, x0 - cx, mid - cx));
                self(self, mid + 1, x1, arcPart(row.dy, mid + 1 - cx, x1 - cx));
            };
            auto fillBetween = [&](int x0, int x1) {
                fillPart(fillPart, x0, x1, part > 0 ? 1 : arcPart(row.dy, x0 - cx, x1 - cx));
            };
            // The radius lines' pixels of this row, left to right, cut it (the
            // rows come in order, so the search goes on from the last row's).
            const std::pair<int, int> first{py, cx + from};
            while (cut != radii.cend() && *cut < first)
                ++cut;
            int px = cx + from;
            for (; cut != radii.cend() && cut->first == py && cut->second <= cx + to; ++cut) {
                if (cut->second > px)
                    fillBetween(px, cut->second - 1);
                px = cut->second + 1;
            }
            if (px <= cx + to)
                fillBetween(px, cx + to);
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
                    if (!inArc(dx, row.dy))
                        continue;
                    double d = std::atan2(-static_cast<double>(row.dy), static_cast<double>(dx)) - s;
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
            if (dash->on(static_cast<std::int64_t>(k)) && !onRadius(py, px))
                plot.pixel(px, py);
        }
    } else {
        // The outline's pixels come in (y, x) order: one pass along the radius
        // lines' pixels finds those to leave out.
        auto cursor = radii.cbegin();
        auto nextOnRadius = [&](int py, int px) {
            const std::pair<int, int> key{py, px};
            while (cursor != radii.cend() && *cursor < key)
                ++cursor;
            return cursor != radii.cend() && *cursor == key;
        };
        for (const auto& row : rows) {
            const int py = cy + row.dy;
            auto take = [&](int from, int to) {
                from = std::max(from, -cx);
                to = std::min(to, w - 1 - cx);
                for (int dx = from; dx <= to; ++dx)
                    if (inArc(dx, row.dy) && !nextOnRadius(py, cx + dx))
                        plot.pixel(cx + dx, py);
            };
            if (row.lo == 0) {
                take(-row.hi, row.hi);
            } else {
                take(-row.hi, -row.lo);
                take(row.lo, row.hi);
            }
        }
    }
    for (const auto& [py, px] : radii)
        plot.pixel(px, py);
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
