#pragma once

// The surface's own rasteriser: pixel spans on an RGB32 image under one of the
// sixteen binary raster operations. Every primitive hands each of its pixels
// to the plotter exactly once, so self-inverse modes (invert, xor) drawn twice
// restore the picture. No antialiasing anywhere.

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace vb::raster {

// Binary raster operation `mode` (1..16) of pen P on destination D, bit by bit
// on the colour bits; the alpha byte stays opaque.
inline std::uint32_t rop2(int mode, std::uint32_t P, std::uint32_t D)
{
    std::uint32_t r = 0;
    switch (mode) {
    case 1:
        r = 0;
        break;
    case 2:
        r = ~(P | D);
        break;
    case 3:
        r = D & ~P;
        break;
    case 4:
        r = ~P;
        break;
    case 5:
        r = P & ~D;
        break;
    case 6:
        r = ~D;
        break;
    case 7:
        r = P ^ D;
        break;
    case 8:
        r = ~(P & D);
        break;
    case 9:
        r = P & D;
        break;
    case 10:
        r = ~(P ^ D);
        break;
    case 11:
        r = D;
        break;
    case 12:
        r = D | ~P;
        break;
    case 14:
        r = P | ~D;
        break;
    case 15:
        r = P | D;
        break;
    case 16:
        r = 0xFFFFFFu;
        break;
    default:
        r = P;
        break;
    }
    return r | 0xFF000000u;
}

struct Dash;
struct RingRow;

// `count` pixels from `p` set to `colour` (count >= 0): the long runs of
// filled shapes, written with the widest stores the processor has.
void fillRun(QRgb* p, qsizetype count, QRgb colour);

// Writes pixels of one colour under one raster mode, clipped to the image.
class Plotter {
public:
    Plotter(QImage& image, QRgb pen, int mode);

    int width() const { return m_w; }
    int height() const { return m_h; }
    void setPen(QRgb pen) { m_pen = pen | 0xFF000000u; }

    void pixel(int x, int y)
    {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(m_w) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(m_h)) {
            QRgb* p = m_bits + static_cast<qsizetype>(y) * m_stride + x;
            *p = m_copy ? m_pen : rop2(m_mode, m_pen, *p);
        }
    }
    // Pixels x0..x1 of row y, both included (x0 <= x1).
    void span(int y, int x0, int x1) const
    {
        if (static_cast<unsigned>(y) >= static_cast<unsigned>(m_h))
            return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, m_w - 1);
        if (x0 > x1)
            return;
        QRgb* p = m_bits + static_cast<qsizetype>(y) * m_stride;
        if (m_copy)
            copySpan(p, x0, x1);
        else
            ropSpan(p, x0, x1);
    }
    // The same span x0..x1 on every row y0..y1.
    void rows(int y0, int y1, int x0, int x1);
    // The one-pixel line of walkLine, drawn straight into the image: the part
    // inside it is found first, so no pixel is tested for the edges.
    void line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const Dash* dash = nullptr);
    // Only the pixels of the span that the hatch `pattern` marks (see hatchAt).
    void patternSpan(int y, int x0, int x1, int pattern);
    // The rows of a ring centred on (cx, cy) (see ellipseRing): the outline
    // in this plotter's colour and, with `inside`, the pixels within it in
    // its colour, solid.
    void ring(int cx, int cy, const RingRow* rows, std::size_t count, const Plotter* inside) const;

private:
    // Row y of a ring centred on column cx: the outline lo <= |dx| <= hi in
    // this plotter's colour and, with `inside`, the pixels |dx| < lo in its
    // colour, solid. A row wholly inside the image with both in plain copy
    // mode is written in one pass, its ends with short stores.
    [[gnu::always_inline]] void ringRow(int y, int cx, int lo, int hi, const Plotter* inside) const
    {
        if (m_copy && (!inside || inside->m_copy) && static_cast<unsigned>(y) < static_cast<unsigned>(m_h) &&
            cx - hi >= 0 && cx + hi < m_w) {
            QRgb* p = m_bits + static_cast<qsizetype>(y) * m_stride;
            if (lo == 0) {
                copySpan(p, cx - hi, cx + hi);
                return;
            }
            if (inside) {
                // Outline pieces of up to 8 pixels in a row of more than 8:
                // 8 pixels from each end in the outline's colour, whatever
                // their lengths, then the inside over what went past them.
                if (hi - lo < 8 && hi >= 4) {
                    const QRgb eight[8] = {m_pen, m_pen, m_pen, m_pen, m_pen, m_pen, m_pen, m_pen};
                    std::memcpy(p + cx - hi, eight, sizeof eight);
                    std::memcpy(p + cx + hi - 7, eight, sizeof eight);
                    inside->copySpan(p, cx - (lo - 1), cx + (lo - 1));
                    return;
                }
                // Otherwise the whole row in the inside's colour first, then
                // the outline over its ends, in lines the run has brought in.
                inside->copySpan(p, cx - hi, cx + hi);
            }
            copySpan(p, cx - hi, cx - lo);
            copySpan(p, cx + lo, cx + hi);
            return;
        }
        if (lo == 0) {
            span(y, cx - hi, cx + hi);
            return;
        }
        if (inside)
            inside->span(y, cx - (lo - 1), cx + (lo - 1));
        span(y, cx - hi, cx - lo);
        span(y, cx + lo, cx + hi);
    }

    // Pixels x0..x1 of row p (inside the image) in the pen's colour.
    void copySpan(QRgb* p, int x0, int x1) const
    {
        // The short spans of a wide pen's slanted rows are two word stores,
        // overlapping as much as needed; long ones go to the wide stores.
        const int n = x1 - x0 + 1;
        if (n == 1) {
            p[x0] = m_pen;
        } else if (n <= 4) {
            const std::uint64_t two = (static_cast<std::uint64_t>(m_pen) << 32) | m_pen;
            std::memcpy(p + x0, &two, sizeof two);
            std::memcpy(p + x1 - 1, &two, sizeof two);
        } else if (n <= 8) {
            const QRgb four[4] = {m_pen, m_pen, m_pen, m_pen};
            std::memcpy(p + x0, four, sizeof four);
            std::memcpy(p + x1 - 3, four, sizeof four);
        } else {
            fillRun(p + x0, n, m_pen);
        }
    }
    // Pixels x0..x1 of row p under a mode other than plain copy.
    void ropSpan(QRgb* p, int x0, int x1) const;

    QRgb* m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_w = 0;
    int m_h = 0;
    QRgb m_pen = 0;
    int m_mode = 13;
    bool m_copy = true;
};

// Whether the hatch pattern of fill style `style` (2..7) marks pixel (x, y);
// the patterns repeat every 8 pixels from the image origin. Solid (0) marks all.
inline bool hatchAt(int style, int x, int y)
{
    const int u = x & 7;
    const int v = y & 7;
    switch (style) {
    case 2:
        return v == 0;
    case 3:
        return u == 0;
    case 4:
        return ((u + v) & 7) == 7;
    case 5:
        return u == v;
    case 6:
        return u == 0 || v == 0;
    case 7:
        return u == v || ((u + v) & 7) == 7;
    default:
        return true;
    }
}

// On/off runs of a pen style, counted in pixels along the line's major axis.
struct Dash {
    const int* runs = nullptr;
    int count = 0;
    int period = 0;
    bool on(std::int64_t k) const { return at(static_cast<int>(k % period)); }
    // Whether position pos of the period (0 <= pos < period) is on.
    bool at(int pos) const;
};
// The runs of pen style `style` (1..4); nullptr for solid styles.
const Dash* dashFor(int style);

namespace detail {
inline std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // b > 0
    std::int64_t q = a / b;
    if ((a % b) != 0 && a < 0)
        --q;
    return q;
}
bool constrain(double& lo, double& hi, double alpha, double beta, double lo2, double hi2);
} // namespace detail

// One-pixel line from (x0, y0) to (x1, y1), both ends included, restricted to
// the area 0..w-1 x 0..h-1: put(x, y) for each pixel. The pixels are the same
// whichever end comes first; a dash counts from (x0, y0).
template <class Put>
void walkLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int w, int h,
              const Dash* dash, Put&& put)
{
    const std::int64_t adx = x1 > x0 ? x1 - x0 : x0 - x1;
    const std::int64_t ady = y1 > y0 ? y1 - y0 : y0 - y1;
    const bool xMajor = adx >= ady;
    // Walk the major axis upward from the lower end; the minor coordinate is
    // the exact line position rounded half up.
    std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    std::int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    const std::int64_t start = a0;
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const std::int64_t limit = xMajor ? w - 1 : h - 1;
    const std::int64_t minorLimit = xMajor ? h - 1 : w - 1;
    const std::int64_t from = std::max<std::int64_t>(a0, 0);
    const std::int64_t to = std::min<std::int64_t>(a1, limit);
    if (from > to)
        return;
    const std::int64_t da = a1 - a0;
    const std::int64_t db = b1 - b0;
    // The dash position of the pixel at a, |a - start| within the period,
    // moves by one a pixel: up when the walk starts at (x0, y0), else down.
    // A period of up to 64 pixels is looked up in a mask made once.
    const int period = dash ? dash->period : 1;
    const bool fromStart = start <= from;
    int pos = static_cast<int>((fromStart ? from - start : start - from) % period);
    std::uint64_t onMask = ~std::uint64_t{0};
    if (dash && period <= 64) {
        onMask = 0;
        for (int i = 0; i < period; ++i)
            onMask |= static_cast<std::uint64_t>(dash->at(i)) << i;
    }
    auto visit = [&](std::int64_t a, std::int64_t b) {
        if (b < 0 || b > minorLimit || ((onMask >> pos) & 1u) == 0 || (dash && period > 64 && !dash->at(pos)))
            return;
        if (xMajor)
            put(static_cast<int>(a), static_cast<int>(b));
        else
            put(static_cast<int>(b), static_cast<int>(a));
    };
    if (da == 0) {
        visit(a0, b0);
        return;
    }
    // b(a) = b0 + floor((2 (a - a0) db + da) / (2 da)), kept as quotient and remainder.
    const std::int64_t den = 2 * da;
    const std::int64_t num = 2 * (from - a0) * db + da;
    const std::int64_t q = detail::floorDiv(num, den);
    std::int64_t b = b0 + q;
    std::int64_t rem = num - q * den; // 0 <= rem < den
    const std::int64_t step = 2 * db;
    for (std::int64_t a = from; a <= to; ++a) {
        visit(a, b);
        if (fromStart)
            pos = pos + 1 == period ? 0 : pos + 1;
        else
            pos = pos == 0 ? period - 1 : pos - 1;
        rem += step;
        while (rem >= den) {
            rem -= den;
            ++b;
        }
        while (rem < 0) {
            rem += den;
            --b;
        }
    }
}

// The outline of the box left..right x top..bottom walked once, clockwise from
// the top-left corner, so that the dash runs on around the corners and no pixel
// comes twice, restricted to the area 0..w-1 x 0..h-1: put(x, y) for each pixel
// the dash marks. Only the part of each edge inside the area is walked, the
// dash counted from the edge's start, so a far corner costs nothing.
template <class Put>
void dashedBoxOutline(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, int w,
                      int h, const Dash& dash, Put&& put)
{
    std::int64_t k0 = 0; // dash position of the edge's first pixel
    // `count` pixels from `start` along the edge, one step `dir` (+1 or -1) each.
    auto edge = [&](bool horizontal, std::int64_t fixed, std::int64_t start, std::int64_t count, int dir) {
        if (count <= 0)
            return;
        const std::int64_t limit = (horizontal ? w : h) - 1;
        if (fixed >= 0 && fixed <= (horizontal ? h : w) - 1) {
            const std::int64_t first = std::max<std::int64_t>(0, dir > 0 ? -start : start - limit);
            const std::int64_t last = std::min<std::int64_t>(count - 1, dir > 0 ? limit - start : start);
            for (std::int64_t i = first; i <= last; ++i) {
                if (!dash.on(k0 + i))
                    continue;
                const auto along = static_cast<int>(start + dir * i);
                if (horizontal)
                    put(along, static_cast<int>(fixed));
                else
                    put(static_cast<int>(fixed), along);
            }
        }
        k0 += count;
    };
    edge(true, top, left, right - left + 1, 1);
    edge(false, right, top + 1, bottom - top, 1);
    if (bottom > top)
        edge(true, bottom, right - 1, right - left, -1);
    if (right > left)
        edge(false, left, bottom - 1, bottom - top - 1, -1);
}

namespace detail {

// floor(n / d) for row y0, y0 + 1, ... where n grows by `dn` a row (d > 0),
// kept as quotient and remainder so that a row costs no division.
class FloorSteps {
public:
    FloorSteps(std::int64_t n, std::int64_t d, std::int64_t dn)
        : m_q(floorDiv(n, d)), m_r(n - m_q * d), m_d(d), m_dq(floorDiv(dn, d)), m_dr(dn - m_dq * d)
    {
    }
    std::int64_t value() const { return m_q; }
    void next()
    {
        m_r += m_dr;
        const bool carry = m_r >= m_d;
        m_r -= carry ? m_d : 0;
        m_q += m_dq + (carry ? 1 : 0);
    }
    // k rows at once (k >= 0).
    void skip(std::int64_t k)
    {
        const std::int64_t r = m_r + k * m_dr;
        const std::int64_t carry = r / m_d; // r >= 0
        m_r = r - carry * m_d;
        m_q += k * m_dq + carry;
    }

private:
    std::int64_t m_q, m_r, m_d, m_dq, m_dr;
};

// The largest integer whose square is at most v (v >= 0, below 2^62).
inline std::int64_t isqrt(std::int64_t v)
{
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
    while (r > 0 && r * r > v)
        --r;
    while ((r + 1) * (r + 1) <= v)
        ++r;
    return r;
}

// The largest radius, in half pixels, that capsuleRowsWhole accepts.
inline constexpr int MaxWholeRadius = 64;

// isqrt(R * R - e * e) for 0 <= e <= R <= MaxWholeRadius, worked out once
// when compiling: the half-widths of a round end's rows.
struct RoundEndWidths {
    std::uint8_t at[MaxWholeRadius + 1][MaxWholeRadius + 1] = {};
    constexpr RoundEndWidths()
    {
        for (int r = 0; r <= MaxWholeRadius; ++r)
            for (int e = 0; e <= r; ++e) {
                int w = 0;
                while ((w + 1) * (w + 1) <= r * r - e * e)
                    ++w;
                at[r][e] = static_cast<std::uint8_t>(w);
            }
    }
};
inline constexpr RoundEndWidths roundEndWidths{};

// Whether a capsule can be drawn with whole numbers: ends and radius on half
// pixels, small enough for the products to stay within 64 bits.
inline bool halfPixelCapsule(double ax, double ay, double bx, double by, double radius)
{
    // Within the bounds the doubled value converts to a whole number exactly
    // when it is one (a conversion rather than a rounding call: this runs for
    // every wide line).
    constexpr double Far = 1 << 20;
    auto halfPixel = [](double v) {
        return std::fabs(v) <= Far && static_cast<double>(static_cast<std::int64_t>(2.0 * v)) == 2.0 * v;
    };
    return halfPixel(ax) && halfPixel(ay) && halfPixel(bx) && halfPixel(by) && radius > 0.0 &&
           2.0 * radius <= MaxWholeRadius && halfPixel(radius);
}

// capsuleRowsWhole for an upright capsule (X across, ends at rows Lo < Hi) on
// rows yFirst..yLast. The band within R of the line is the same on every row
// between the ends; the rows farther than R from both ends' centres are that
// band alone and go to block(y0, y1, x0, x1) at once.
template <class Span, class Block>
void uprightCapsuleRows(std::int64_t X, std::int64_t Lo, std::int64_t Hi, std::int64_t R, std::int64_t yFirst,
                        std::int64_t yLast, Span&& span, Block&& block)
{
    const std::int64_t bandLo = -floorDiv(R - X, 2), bandHi = floorDiv(X + R, 2);
    const std::int64_t midFirst = std::max(yFirst, floorDiv(Lo + R, 2) + 1);
    const std::int64_t midLast = std::min(yLast, -floorDiv(R - Hi, 2) - 1);
    for (std::int64_t y = yFirst; y <= yLast; ++y) {
        if (y == midFirst && midFirst <= midLast) {
            if (bandLo <= bandHi)
                block(static_cast<int>(midFirst), static_cast<int>(midLast), static_cast<int>(bandLo),
                      static_cast<int>(bandHi));
            y = midLast;
            continue;
        }
        const std::int64_t v = 2 * y;
        std::int64_t lo = std::numeric_limits<std::int64_t>::max();
        std::int64_t hi = std::numeric_limits<std::int64_t>::min();
        if (v >= Lo && v <= Hi) {
            lo = bandLo;
            hi = bandHi;
        }
        for (const std::int64_t e : {v - Lo, v - Hi}) {
            if (e < -R || e > R)
                continue;
            const std::int64_t r = roundEndWidths.at[R][e < 0 ? -e : e];
            lo = std::min(lo, -floorDiv(r - X, 2));
            hi = std::max(hi, floorDiv(X + r, 2));
        }
        if (lo <= hi)
            span(static_cast<int>(y), static_cast<int>(lo), static_cast<int>(hi));
    }
}

// capsuleRowsWhole for a level capsule (ends at columns Lo < Hi on row Y) on
// rows yFirst..yLast: each row within R of the line holds the band between the
// ends and the two round ends' parts.
template <class Span>
void levelCapsuleRows(std::int64_t Lo, std::int64_t Hi, std::int64_t Y, std::int64_t R, std::int64_t yFirst,
                      std::int64_t yLast, Span&& span)
{
    const std::int64_t bandLo = -floorDiv(-Lo, 2), bandHi = floorDiv(Hi, 2);
    for (std::int64_t y = yFirst; y <= yLast; ++y) {
        const std::int64_t e = 2 * y - Y;
        if (e < -R || e > R)
            continue;
        const std::int64_t r = roundEndWidths.at[R][e < 0 ? -e : e];
        const std::int64_t lo = std::min(bandLo, -floorDiv(r - Lo, 2));
        const std::int64_t hi = std::max(bandHi, floorDiv(Hi + r, 2));
        span(static_cast<int>(y), static_cast<int>(lo), static_cast<int>(hi));
    }
}

// capsuleRows with every coordinate doubled to whole numbers (A, B the ends, R
// the radius, at most MaxWholeRadius; pixel centres at even values). A pixel
// belongs to the capsule when it lies within R of an end, or between the two
// ends' perpendiculars (0 <= D.(P - A) <= |D|^2, D = B - A) and within R of
// the line (|D x (P - A)| <= R |D|, that is at most the whole square root of
// R^2 |D|^2, the cross product being whole). Each bound is linear in the row,
// so its whole part moves from row to row without a division.
template <class Span, class Block>
void capsuleRowsWhole(std::int64_t Ax, std::int64_t Ay, std::int64_t Bx, std::int64_t By, std::int64_t R,
                      int h, Span&& span, Block&& block)
{
    const std::int64_t yFirst = std::max<std::int64_t>(0, -floorDiv(-(std::min(Ay, By) - R), 2));
    const std::int64_t yLast = std::min<std::int64_t>(h - 1, floorDiv(std::max(Ay, By) + R, 2));
    if (yFirst > yLast)
        return;
    if (Ax == Bx && Ay != By) {
        uprightCapsuleRows(Ax, std::min(Ay, By), std::max(Ay, By), R, yFirst, yLast, span, block);
        return;
    }
    if (Ay == By && Ax != Bx) {
        levelCapsuleRows(std::min(Ax, Bx), std::max(Ax, Bx), Ay, R, yFirst, yLast, span);
        return;
    }
    const std::int64_t Dx = Bx - Ax, Dy = By - Ay;
    const std::int64_t len2 = Dx * Dx + Dy * Dy;
    const std::int64_t M = isqrt(R * R * len2);
    // Band: with c = Dx (2y - Ay) + Dy Ax, c - M <= 2 Dy x <= c + M; c grows
    // by 2 Dx a row. Slab: with e = Dx Ax - Dy (2y - Ay), e <= 2 Dx x <= e +
    // len2; e grows by -2 Dy a row. A negative coefficient of x turns the
    // bounds round; ceil(n / d) is taken as -floor(-n / d).
    const std::int64_t v0 = 2 * yFirst - Ay;
    const std::int64_t c0 = Dx * v0 + Dy * Ax, e0 = Dx * Ax - Dy * v0;
    const std::int64_t bandDen = std::max<std::int64_t>(2 * std::abs(Dy), 1);
    const std::int64_t slabDen = std::max<std::int64_t>(2 * std::abs(Dx), 1);
    FloorSteps bandLo(Dy > 0 ? M - c0 : M + c0, bandDen, Dy > 0 ? -2 * Dx : 2 * Dx); // -low bound
    FloorSteps bandHi(Dy > 0 ? M + c0 : M - c0, bandDen, Dy > 0 ? 2 * Dx : -2 * Dx);
    FloorSteps slabLo(Dx > 0 ? -e0 : e0 + len2, slabDen, Dx > 0 ? 2 * Dy : -2 * Dy); // -low bound
    FloorSteps slabHi(Dx > 0 ? e0 + len2 : -e0, slabDen, Dx > 0 ? -2 * Dy : 2 * Dy);
    // A row near an end: the round ends and the band cut by the slab.
    auto endRow = [&](std::int64_t y) {
        std::int64_t lo = std::numeric_limits<std::int64_t>::max();
        std::int64_t hi = std::numeric_limits<std::int64_t>::min();
        const std::int64_t v = 2 * y;
        auto cap = [&](std::int64_t cx, std::int64_t cy) {
            const std::int64_t e = v - cy;
            if (e < -R || e > R)
                return;
            const std::int64_t r = roundEndWidths.at[R][e < 0 ? -e : e];
            lo = std::min(lo, -floorDiv(r - cx, 2));
            hi = std::max(hi, floorDiv(cx + r, 2));
        };
        cap(Ax, Ay);
        cap(Bx, By);
        const std::int64_t blo = std::max(-bandLo.value(), -slabLo.value());
        const std::int64_t bhi = std::min(bandHi.value(), slabHi.value());
        if (len2 > 0 && blo <= bhi) {
            lo = std::min(lo, blo);
            hi = std::max(hi, bhi);
        }
        if (lo <= hi)
            span(static_cast<int>(y), static_cast<int>(lo), static_cast<int>(hi));
        bandLo.next();
        bandHi.next();
        slabLo.next();
        slabHi.next();
    };
    // On a row farther than R from both ends' rows and between them, neither
    // round end reaches, and no point of the band lies beyond an end's
    // perpendicular (such a point is within R of that end's row): the row is
    // the band alone.
    const std::int64_t midFirst = std::max(yFirst, floorDiv(std::min(Ay, By) + R, 2) + 1);
    const std::int64_t midLast = std::min(yLast, -floorDiv(R - std::max(Ay, By), 2) - 1);
    // One loop with endRow called from one place, so that it is inlined: a
    // short piece of a curve is end rows only.
    for (std::int64_t y = yFirst; y <= yLast; ++y) {
        if (y != midFirst || midFirst > midLast) {
            endRow(y);
            continue;
        }
        for (; y <= midLast; ++y) {
            const std::int64_t lo = -bandLo.value(), hi = bandHi.value();
            if (lo <= hi)
                span(static_cast<int>(y), static_cast<int>(lo), static_cast<int>(hi));
            bandLo.next();
            bandHi.next();
        }
        slabLo.skip(midLast - midFirst + 1);
        slabHi.skip(midLast - midFirst + 1);
        y = midLast;
    }
}

} // namespace detail

namespace detail {

// capsuleRows in floating point, for any ends and radius.
template <class Span>
void capsuleRowsReal(double ax, double ay, double bx, double by, double radius, int h, Span&& span)
{
    constexpr double slack = 1e-9;
    const double r = radius;
    const double r2 = r * r;
    const int yFirst = std::max(0, static_cast<int>(std::ceil(std::min(ay, by) - r - slack)));
    const int yLast = std::min(h - 1, static_cast<int>(std::floor(std::max(ay, by) + r + slack)));
    const double dx = bx - ax;
    const double dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    const double len = std::sqrt(len2);
    for (int y = yFirst; y <= yLast; ++y) {
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (int end = 0; end < 2; ++end) {
            const double cx = end == 0 ? ax : bx;
            const double e = y - (end == 0 ? ay : by);
            const double t = r2 - e * e;
            if (t >= -slack) {
                const double s = std::sqrt(std::max(t, 0.0));
                lo = std::min(lo, cx - s);
                hi = std::max(hi, cx + s);
            }
        }
        if (len2 > 0.0) {
            double blo = -std::numeric_limits<double>::infinity();
            double bhi = -blo;
            // Distance to the line and position along the segment, both linear in x.
            if (detail::constrain(blo, bhi, -dy, dx * (y - ay) + dy * ax, -r * len, r * len) &&
                detail::constrain(blo, bhi, dx, dy * (y - ay) - dx * ax, 0.0, len2)) {
                lo = std::min(lo, blo);
                hi = std::max(hi, bhi);
            }
        }
        if (!(lo <= hi))
            continue;
        const double xs = std::ceil(lo - slack);
        const double xe = std::floor(hi + slack);
        if (xs > xe)
            continue;
        constexpr double bound = 1.0e9;
        span(y, static_cast<int>(std::clamp(xs, -bound, bound)),
             static_cast<int>(std::clamp(xe, -bound, bound)));
    }
}

} // namespace detail

// The pixels whose centres lie within `radius` of the segment a-b (a capsule:
// round ends), one span per row within rows 0..h-1: span(y, x0, x1) with x0
// and x1 not clipped horizontally, or block(y0, y1, x0, x1) for a run of rows
// with the same span.
template <class Span, class Block>
void capsuleRuns(double ax, double ay, double bx, double by, double radius, int h, Span&& span, Block&& block)
{
    if (detail::halfPixelCapsule(ax, ay, bx, by, radius)) {
        auto whole = [](double v) { return static_cast<std::int64_t>(2.0 * v); };
        detail::capsuleRowsWhole(whole(ax), whole(ay), whole(bx), whole(by), whole(radius), h, span, block);
        return;
    }
    detail::capsuleRowsReal(ax, ay, bx, by, radius, h, span);
}

// capsuleRuns with one span(y, x0, x1) per row.
template <class Span>
void capsuleRows(double ax, double ay, double bx, double by, double radius, int h, Span&& span)
{
    capsuleRuns(ax, ay, bx, by, radius, h, span, [&span](int y0, int y1, int x0, int x1) {
        for (int y = y0; y <= y1; ++y)
            span(y, x0, x1);
    });
}

inline void capsule(Plotter& p, double ax, double ay, double bx, double by, double radius)
{
    capsuleRuns(
        ax, ay, bx, by, radius, p.height(), [&p](int y, int x0, int x1) { p.span(y, x0, x1); },
        [&p](int y0, int y1, int x0, int x1) { p.rows(y0, y1, x0, x1); });
}

// One row of an ellipse ring centred on a pixel: the outline holds the pixels
// with lo <= |dx| <= hi; the inside holds |dx| < lo.
struct RingRow {
    int dy;
    int lo;
    int hi;
};
// Rows of the outline of an ellipse with radii rx, ry (pixels) drawn with a pen
// `width` pixels wide. Width 1 gives the inner boundary of the digital ellipse
// (its pixels that have a 4-neighbour outside), an 8-connected closed curve that
// a 4-connected fill cannot cross.
// Only rows with dyMin <= dy <= dyMax are given, in `rows` (emptied first, so
// that a caller drawing many ellipses keeps one buffer).
void ellipseRing(double rx, double ry, int width, int dyMin, int dyMax, std::vector<RingRow>& rows);

// Border fill: paints, with `fill` where the hatch `pattern` marks, the
// 4-connected area around (x, y) bounded by pixels of exactly the colour
// `border`. Nothing happens when the start pixel has the border colour or lies
// outside.
void borderFill(QImage& image, int x, int y, QRgb border, QRgb fill, int pattern);

// count pixels from `from` to `to` (not overlapping), made opaque.
void copyOpaque(QRgb* __restrict to, const QRgb* __restrict from, int count);

// Nearest-neighbour stretch of `source` (RGB32) part `from` onto the rectangle
// of `image` starting at (dx, dy) with extents dw, dh (negative = mirrored).
void stretchCopy(QImage& image, int dx, int dy, int dw, int dh, const QImage& source, const QRect& from);

} // namespace vb::raster
