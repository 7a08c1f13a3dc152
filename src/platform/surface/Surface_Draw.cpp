#include "platform/surface/Surface.h"

#include "platform/surface/Raster.h"
#include "platform/surface/SurfaceDetail.h"

#include <algorithm>
#include <cmath>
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
    sync();
    m_currentX = x2;
    m_currentY = y2;
    if (m_image.isNull() || m_drawStyle == vbInvisible)
        return;
    const Map m = map();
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
    sync();
    m_currentX = x2;
    m_currentY = y2;
    if (m_image.isNull())
        return;
    const Map m = map();
    fillRows(m.pixelX(x1), m.pixelY(y1), m.pixelX(x2), m.pixelY(y2), penRgb(c), 0, m_drawMode);
    touched();
}

void Surface::Box(double x1, double y1, double x2, double y2, Color c)
{
    sync();
    m_currentX = x2;
    m_currentY = y2;
    if (m_image.isNull())
        return;
    const Map m = map();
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
    sync();
    m_currentX = x;
    m_currentY = y;
    if (m_image.isNull() || m_drawStyle == vbInvisible)
        return;
    const Map m = map();
    const double pxc = m.toPixelX(x), pyc = m.toPixelY(y);
    const double r = std::fabs(m.pixelWidth(radius));
    aspect = std::fabs(aspect);
    if (!std::isfinite(pxc) || !std::isfinite(pyc) || !std::isfinite(r) || !std::isfinite(aspect))
        return;
    const int cx = roundPixel(pxc, m_image.width());
    const int cy = roundPixel(pyc, m_image.height());
    const double rx = aspect > 1.0 ? r / aspect : r;
    const double ry = aspect > 1.0 ? r : r * aspect;
    // Wholly off the surface: nothing to do (also keeps huge radii cheap).
    const double reach = std::max(rx, ry) + m_drawWidth;
    if (cx + reach < 0 || cy + reach < 0 || cx - reach >= m_image.width() || cy - reach >= m_image.height() ||
        reach > FarAway)
        return;

    // A styled outline counts its pattern along the whole curve, so it takes
    // every row unless the curve is very large.
    const raster::Dash* dash = m_drawWidth <= 1 ? raster::dashFor(m_drawStyle) : nullptr;
    const bool wholeCurve = dash && std::max(rx, ry) <= 16384.0;
    const std::vector<raster::RingRow> rows =
        wholeCurve ? raster::ellipseRing(rx, ry, m_drawWidth)
                   : raster::ellipseRing(rx, ry, m_drawWidth, -cy, m_image.height() - 1 - cy);
    const QRgb pen = penRgb(c);
    const QRgb fill = toQRgb(m_fillColor);
    const bool filled = m_fillStyle != vbFSTransparent;
    raster::Plotter plot(m_image, pen, m_drawMode);

    if (!start && !end && !dash) {
        if (filled) {
            raster::Plotter fillPlot(m_image, fill, m_drawMode);
            for (const auto& row : rows)
                if (row.lo >= 1)
                    fillPlot.patternSpan(cy + row.dy, cx - (row.lo - 1), cx + (row.lo - 1), m_fillStyle);
        }
        for (const auto& row : rows) {
            if (row.lo == 0) {
                plot.span(cy + row.dy, cx - row.hi, cx + row.hi);
            } else {
                plot.span(cy + row.dy, cx - row.hi, cx - row.lo);
                plot.span(cy + row.dy, cx + row.lo, cx + row.hi);
            }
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

    std::vector<std::pair<int, int>> penPixels;                 // (y, x), sorted later
    std::vector<std::pair<double, std::pair<int, int>>> styled; // (angle from the start, pixel)
    for (const auto& row : rows) {
        auto take = [&](int from, int to) {
            if (!wholeCurve) {
                from = std::max(from, -cx);
                to = std::min(to, m_image.width() - 1 - cx);
            }
            for (int dx = from; dx <= to; ++dx) {
                if (!inArc(dx, row.dy))
                    continue;
                if (dash) {
                    double d = std::atan2(-static_cast<double>(row.dy), static_cast<double>(dx)) - s;
                    d = normalAngle(d);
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
    if (dash) {
        // The pattern runs counter-clockwise from the start of the arc.
        std::sort(styled.begin(), styled.end());
        for (std::size_t k = 0; k < styled.size(); ++k)
            if (dash->on(static_cast<std::int64_t>(k)))
                penPixels.push_back(styled[k].second);
    }
    // Radius lines to the negative ends, gathered with the arc so that no pixel
    // is drawn twice (the centre, the arc's ends).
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
            raster::walkLine(cx, cy, ex, ey, m_image.width(), m_image.height(), raster::dashFor(m_drawStyle),
                             [&](int px, int py) { penPixels.emplace_back(py, px); });
        } else {
            const double shift = (m_drawWidth % 2 == 0) ? 0.5 : 0.0;
            raster::capsuleRows(cx + shift, cy + shift, ex + shift, ey + shift, m_drawWidth / 2.0,
                                m_image.height(), [&](int py, int x0, int x1) {
                                    for (int px = std::max(x0, 0); px <= std::min(x1, m_image.width() - 1);
                                         ++px)
                                        penPixels.emplace_back(py, px);
                                });
        }
    };
    const bool startLine = a0 < 0.0, endLine = a1 < 0.0;
    if (startLine)
        radiusTo(s);
    if (endLine)
        radiusTo(normalAngle(std::fabs(a1)));
    std::sort(penPixels.begin(), penPixels.end());
    penPixels.erase(std::unique(penPixels.begin(), penPixels.end()), penPixels.end());

    // A whole curve or a pie (both radius lines) is closed and takes the fill
    // inside the outline.
    if (filled && ((!start && !end) || (startLine && endLine))) {
        raster::Plotter fillPlot(m_image, fill, m_drawMode);
        for (const auto& row : rows) {
            const int from = std::max(-(row.lo - 1), -cx);
            const int to = std::min(row.lo - 1, m_image.width() - 1 - cx);
            for (int dx = from; dx <= to; ++dx) {
                const std::pair<int, int> key{cy + row.dy, cx + dx};
                if (!inArc(dx, row.dy) || std::binary_search(penPixels.begin(), penPixels.end(), key))
                    continue;
                if (raster::hatchAt(m_fillStyle, key.second, key.first))
                    fillPlot.pixel(key.second, key.first);
            }
        }
    }
    for (const auto& [py, px] : penPixels)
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
