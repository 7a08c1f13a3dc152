#include "platform/surface/Raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VESPAL_WIDE_FILL 1
#endif

namespace vb::raster {

namespace {

// Slack for comparisons of distances computed in floating point, so that a
// pixel exactly on a boundary is not lost to rounding.
constexpr double Slack = 1e-9;

} // namespace

namespace {

#if defined(VESPAL_WIDE_FILL)
// The build targets every x86-64 processor, so 16-byte stores at most; most
// have 32-byte ones, used when this one does. The stores between the two
// unaligned ends are aligned, two a turn (count >= 8).
__attribute__((target("avx2"))) void fillRunAvx2(QRgb* p, qsizetype count, QRgb colour)
{
    const __m256i c = _mm256_set1_epi32(static_cast<int>(colour));
    QRgb* const end = p + count;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), c);
    auto* a = reinterpret_cast<QRgb*>((reinterpret_cast<std::uintptr_t>(p) + 32) & ~std::uintptr_t{31});
    for (; a + 16 <= end; a += 16) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(a), c);
        _mm256_store_si256(reinterpret_cast<__m256i*>(a + 8), c);
    }
    if (a + 8 <= end)
        _mm256_store_si256(reinterpret_cast<__m256i*>(a), c);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 8), c);
}

const bool hasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

} // namespace

void fillRun(QRgb* p, qsizetype count, QRgb colour)
{
#if defined(VESPAL_WIDE_FILL)
    if (count >= 8 && hasAvx2) {
        fillRunAvx2(p, count, colour);
        return;
    }
#endif
    std::fill_n(p, count, colour);
}

void Plotter::ring(int cx, int cy, const RingRow* rows, std::size_t count, const Plotter* inside) const
{
    for (const RingRow* row = rows; row != rows + count; ++row)
        ringRow(cy + row->dy, cx, row->lo, row->hi, inside);
}

Plotter::Plotter(QImage& image, QRgb pen, int mode)
    : m_pen(pen | 0xFF000000u), m_mode(mode), m_copy(mode == 13)
{
    if (!image.isNull()) {
        m_bits = reinterpret_cast<QRgb*>(image.bits());
        m_stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
        m_w = image.width();
        m_h = image.height();
    }
}

void Plotter::ropSpan(QRgb* p, int x0, int x1) const
{
    const QRgb pen = m_pen;
    switch (m_mode) {
    case 15:
        for (int x = x0; x <= x1; ++x)
            p[x] |= pen;
        break;
    case 9:
        for (int x = x0; x <= x1; ++x)
            p[x] &= pen;
        break;
    case 6:
        for (int x = x0; x <= x1; ++x)
            p[x] = ~p[x] | 0xFF000000u;
        break;
    case 7:
        for (int x = x0; x <= x1; ++x)
            p[x] = (p[x] ^ pen) | 0xFF000000u;
        break;
    default:
        for (int x = x0; x <= x1; ++x)
            p[x] = rop2(m_mode, pen, p[x]);
        break;
    }
}

namespace {

// write(row) for `count` rows from `p`, `stride` pixels apart. Rows lie a
// whole image row apart, farther than the processor guesses ahead: the row a
// few below is asked for while this one is written.
template <class Write> void eachRow(QRgb* p, int count, qsizetype stride, Write write)
{
    constexpr int ahead = 8;
    int i = 0;
    for (; i + ahead < count; ++i, p += stride) {
        __builtin_prefetch(p + ahead * stride, 1);
        write(p);
    }
    for (; i < count; ++i, p += stride)
        write(p);
}

} // namespace

void Plotter::rows(int y0, int y1, int x0, int x1)
{
    y0 = std::max(y0, 0);
    y1 = std::min(y1, m_h - 1);
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_w - 1);
    if (y0 > y1 || x0 > x1)
        return;
    QRgb* p = m_bits + static_cast<qsizetype>(y0) * m_stride;
    const int count = y1 - y0 + 1;
    if (!m_copy) {
        eachRow(p, count, m_stride, [this, x0, x1](QRgb* row) { ropSpan(row, x0, x1); });
        return;
    }
    p += x0;
    const int n = x1 - x0 + 1;
    // A narrow span (the usual wide pen) is a fixed number of word stores a
    // row, the two of them overlapping as much as needed.
    const QRgb pen = m_pen;
    const QRgb four[4] = {pen, pen, pen, pen};
    if (n == 1)
        eachRow(p, count, m_stride, [pen](QRgb* row) { *row = pen; });
    else if (n <= 4)
        eachRow(p, count, m_stride, [&four, n](QRgb* row) {
            std::memcpy(row, four, 2 * sizeof(QRgb));
            std::memcpy(row + n - 2, four, 2 * sizeof(QRgb));
        });
    else if (n <= 8)
        eachRow(p, count, m_stride, [&four, n](QRgb* row) {
            std::memcpy(row, four, sizeof four);
            std::memcpy(row + n - 4, four, sizeof four);
        });
    else
        eachRow(p, count, m_stride, [pen, n](QRgb* row) { fillRun(row, n, pen); });
}

namespace {

// The smallest a in lo..hi for which `test` holds (hi + 1 when none does),
// `test` being false and then true along lo..hi.
template <class Test> std::int64_t firstWhere(std::int64_t lo, std::int64_t hi, Test&& test)
{
    ++hi;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (test(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// `count` pixels from `p`, one `alongStep` apart, moving `acrossStep` more
// whenever the running remainder `rem` (0 <= rem < den) passes den on its
// way up by `grow`; op(pixel) for each. A long walk is two walks at once,
// from its start and from its middle (`q`, `qRem` there): the pixels of a
// long line lie in rows or columns far apart, each one a cache miss, and two
// independent chains keep twice as many of them in flight. Every pixel is
// still visited once, so the order does not show.
template <class Op>
void walkPixels(QRgb* p, std::int64_t count, qsizetype alongStep, qsizetype acrossStep, std::int64_t rem,
                std::int64_t grow, std::int64_t den, QRgb* q, std::int64_t qRem, Op op)
{
    std::int64_t i = 0;
    if (q) {
        for (const std::int64_t half = count / 2; i < half; ++i) {
            op(*p);
            op(*q);
            p += alongStep;
            q += alongStep;
            rem += grow;
            qRem += grow;
            if (rem >= den) {
                rem -= den;
                p += acrossStep;
            }
            if (qRem >= den) {
                qRem -= den;
                q += acrossStep;
            }
        }
        // The second walk is one longer when count is odd.
        p = q;
        rem = qRem;
        i = 2 * i;
    }
    for (; i < count; ++i) {
        op(*p);
        p += alongStep;
        rem += grow;
        if (rem >= den) {
            rem -= den;
            p += acrossStep;
        }
    }
}

} // namespace

void Plotter::line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const Dash* dash)
{
    if (!m_bits)
        return;
    // A dash longer than the on/off mask holds is left to the general walk.
    if (dash && dash->period > 64) {
        walkLine(x0, y0, x1, y1, m_w, m_h, dash, [this](int x, int y) { pixel(x, y); });
        return;
    }
    // The same walk as walkLine: along the major axis from its lower end, the
    // minor coordinate being the exact position rounded half up; a dash
    // counts from `start`, the major coordinate of (x0, y0).
    const std::int64_t adx = x1 > x0 ? x1 - x0 : x0 - x1;
    const std::int64_t ady = y1 > y0 ? y1 - y0 : y0 - y1;
    const bool xMajor = adx >= ady;
    const std::int64_t start = xMajor ? x0 : y0;
    std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    std::int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const std::int64_t limit = xMajor ? m_w - 1 : m_h - 1;
    const std::int64_t minorLimit = xMajor ? m_h - 1 : m_w - 1;
    std::int64_t from = std::max<std::int64_t>(a0, 0);
    std::int64_t to = std::min<std::int64_t>(a1, limit);
    if (from > to)
        return;
    const std::int64_t da = a1 - a0;
    const std::int64_t db = b1 - b0;
    if (da == 0) {
        pixel(static_cast<int>(x0), static_cast<int>(y0));
        return;
    }
    if (db == 0 && (b0 < 0 || b0 > minorLimit))
        return;
    if (db == 0 && !dash) {
        if (xMajor)
            span(static_cast<int>(b0), static_cast<int>(from), static_cast<int>(to));
        else
            rows(static_cast<int>(from), static_cast<int>(to), static_cast<int>(b0), static_cast<int>(b0));
        return;
    }
    // b(a) = b0 + floor((2 (a - a0) db + da) / (2 da)) moves one way only, so
    // the part of from..to where it lies within 0..minorLimit is one run.
    const std::int64_t den = 2 * da;
    auto minorAt = [&](std::int64_t a) { return b0 + detail::floorDiv(2 * (a - a0) * db + da, den); };
    // b runs from b0 to b1: when both lie inside, the whole walk does (the
    // usual case, with no division to do).
    const bool minorInside = std::min(b0, b1) >= 0 && std::max(b0, b1) <= minorLimit;
    if (!minorInside && db > 0) {
        from = firstWhere(from, to, [&](std::int64_t a) { return minorAt(a) >= 0; });
        to = firstWhere(from, to, [&](std::int64_t a) { return minorAt(a) > minorLimit; }) - 1;
    } else if (!minorInside) {
        from = firstWhere(from, to, [&](std::int64_t a) { return minorAt(a) <= minorLimit; });
        to = firstWhere(from, to, [&](std::int64_t a) { return minorAt(a) < 0; }) - 1;
    }
    if (from > to)
        return;
    const std::int64_t grow = 2 * (db > 0 ? db : -db);
    const qsizetype across = db > 0 ? 1 : -1;
    const qsizetype along = xMajor ? 1 : m_stride;
    const qsizetype acrossStep = xMajor ? across * m_stride : across;
    // The pixel at a and the walk's remainder there.
    auto startAt = [&](std::int64_t a, std::int64_t& rem) {
        const std::int64_t num = 2 * (a - a0) * db + da;
        const std::int64_t q = detail::floorDiv(num, den);
        const std::int64_t b = b0 + q;
        rem = num - q * den; // 0 <= rem < den
        // Going down the minor axis, count the remainder from the other side
        // so that it too grows: the step comes when it reaches den.
        if (db < 0)
            rem = den - 1 - rem;
        return m_bits + (xMajor ? b * m_stride + a : a * m_stride + b);
    };
    std::int64_t rem = 0, midRem = 0;
    QRgb* p = startAt(from, rem);
    const std::int64_t count = to - from + 1;
    const QRgb pen = m_pen;
    if (dash) {
        // The dash position, |a - start| within the period, moves by one a
        // pixel: up when the walk starts at (x0, y0), else down.
        const int period = dash->period;
        const bool up = start <= from;
        int pos = static_cast<int>((up ? from - start : start - from) % period);
        std::uint64_t onMask = 0;
        for (int i = 0; i < period; ++i)
            onMask |= static_cast<std::uint64_t>(dash->at(i)) << i;
        const int mode = m_copy ? 13 : m_mode;
        walkPixels(p, count, along, acrossStep, rem, grow, den, nullptr, 0, [&](QRgb& d) {
            if ((onMask >> pos) & 1u)
                d = mode == 13 ? pen : rop2(mode, pen, d);
            if (up)
                pos = pos + 1 == period ? 0 : pos + 1;
            else
                pos = pos == 0 ? period - 1 : pos - 1;
        });
        return;
    }
    // Below a few dozen pixels the pixels are near each other and one walk is
    // as fast.
    constexpr std::int64_t TwoWalksFrom = 64;
    QRgb* mid = count >= TwoWalksFrom ? startAt(from + count / 2, midRem) : nullptr;
    if (m_copy) {
        walkPixels(p, count, along, acrossStep, rem, grow, den, mid, midRem, [pen](QRgb& d) { d = pen; });
    } else if (m_mode == 7) {
        walkPixels(p, count, along, acrossStep, rem, grow, den, mid, midRem,
                   [pen](QRgb& d) { d = (d ^ pen) | 0xFF000000u; });
    } else {
        const int mode = m_mode;
        walkPixels(p, count, along, acrossStep, rem, grow, den, mid, midRem,
                   [pen, mode](QRgb& d) { d = rop2(mode, pen, d); });
    }
}

void Plotter::patternSpan(int y, int x0, int x1, int pattern)
{
    if (pattern == 0) {
        span(y, x0, x1);
        return;
    }
    if (static_cast<unsigned>(y) >= static_cast<unsigned>(m_h))
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_w - 1);
    // The pattern repeats every 8 columns: look it up once for the row.
    bool marked[8];
    for (int u = 0; u < 8; ++u)
        marked[u] = hatchAt(pattern, u, y);
    QRgb* p = m_bits + static_cast<qsizetype>(y) * m_stride;
    for (int x = x0; x <= x1; ++x)
        if (marked[x & 7])
            p[x] = m_copy ? m_pen : rop2(m_mode, m_pen, p[x]);
}

bool Dash::at(int pos) const
{
    for (int i = 0; i < count; ++i) {
        if (pos < runs[i])
            return (i % 2) == 0;
        pos -= runs[i];
    }
    return false;
}

const Dash* dashFor(int style)
{
    static const int dashRuns[] = {18, 6};
    static const int dotRuns[] = {3, 3};
    static const int dashDotRuns[] = {9, 6, 3, 6};
    static const int dashDotDotRuns[] = {9, 3, 3, 3, 3, 3};
    static const Dash dashes[] = {
        {dashRuns, 2, 24},
        {dotRuns, 2, 6},
        {dashDotRuns, 4, 24},
        {dashDotDotRuns, 6, 24},
    };
    if (style >= 1 && style <= 4)
        return &dashes[style - 1];
    return nullptr;
}

namespace detail {

// Intersects [lo, hi] with the x where lo2 <= alpha x + beta <= hi2.
bool constrain(double& lo, double& hi, double alpha, double beta, double lo2, double hi2)
{
    if (std::fabs(alpha) < 1e-12)
        return beta >= lo2 - Slack && beta <= hi2 + Slack;
    double a = (lo2 - beta) / alpha;
    double b = (hi2 - beta) / alpha;
    if (a > b)
        std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return lo <= hi + Slack;
}

} // namespace detail

namespace {

double softRadius(double r)
{
    return std::sqrt(r * r + r);
}

// Row half-widths of an ellipse of soft radii sx, sy > 0 for the distances
// first..last from the middle row, into out[0..]: a division and a square root
// each, so done as wide as the processor goes, at every optimisation level
// that vectorises. The operations are correctly rounded at every width and
// none is fused into another, so every path gives the same values.
[[gnu::always_inline, gnu::optimize("fp-contract=off", "vect-cost-model=dynamic")]] inline void
halfWidthsLoop(int* out, int first, int last, double sx, double sy)
{
    for (int ady = first; ady <= last; ++ady) {
        const double q = ady / sy;
        const double t = std::max(1.0 - q * q, 0.0);
        out[ady - first] = static_cast<int>(sx * std::sqrt(t) + Slack);
    }
}

#if defined(VESPAL_WIDE_FILL)
__attribute__((target("avx2"), optimize("fp-contract=off", "vect-cost-model=dynamic"))) void
halfWidthsAvx2(int* out, int first, int last, double sx, double sy)
{
    halfWidthsLoop(out, first, last, sx, sy);
}

__attribute__((target("avx512f"), optimize("fp-contract=off", "vect-cost-model=dynamic"))) void
halfWidthsAvx512(int* out, int first, int last, double sx, double sy)
{
    halfWidthsLoop(out, first, last, sx, sy);
}

const bool hasAvx512 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0;
}();
#endif

[[gnu::optimize("fp-contract=off", "vect-cost-model=dynamic")]] void halfWidths(int* out, int first, int last,
                                                                                double sx, double sy)
{
#if defined(VESPAL_WIDE_FILL)
    if (hasAvx512) {
        halfWidthsAvx512(out, first, last, sx, sy);
        return;
    }
    if (hasAvx2) {
        halfWidthsAvx2(out, first, last, sx, sy);
        return;
    }
#endif
    halfWidthsLoop(out, first, last, sx, sy);
}

// Half-widths (in whole pixels) of the rows of a digital ellipse: the pixels
// with (dx/rx)^2 + (dy/ry)^2 <= 1 + 1/r, that is about half a pixel beyond the
// exact curve (the classic midpoint-circle shape, whose extreme rows and
// columns are flat rather than single spikes). The shape is symmetric, so only
// the distances |dy| from adyFirst to adyLast are worked out, into `store`
// (kept by the caller from call to call): store[|dy| - adyFirst] is the
// largest |dx| of row dy, -1 when the row is outside.
void extents(double rx, double ry, int adyFirst, int adyLast, std::vector<int>& store)
{
    const bool valid = rx >= 0.0 && ry >= 0.0;
    const double sx = valid ? softRadius(rx) : 0.0;
    const double sy = valid ? softRadius(ry) : 0.0;
    store.assign(static_cast<std::size_t>(std::max(adyLast - adyFirst + 1, 0)), -1);
    if (!valid)
        return;
    // The rows shrink outward: those beyond sy stay outside. The values are
    // not negative, so the conversion to int is their floor; without a branch
    // in it the loop is done in vector registers.
    const double limit = std::floor(sy + Slack);
    const int last = static_cast<int>(std::min(static_cast<double>(adyLast), limit));
    int* out = store.data();
    if (sy > 0.0) {
        halfWidths(out, adyFirst, last, sx, sy);
    } else {
        for (int ady = adyFirst; ady <= last; ++ady)
            out[ady - adyFirst] = static_cast<int>(sx + Slack);
    }
}

// The smallest and largest |dy| of the rows from..to (from <= to).
std::pair<int, int> distanceRange(int from, int to)
{
    if (from <= 0 && to >= 0)
        return {0, std::max(-from, to)};
    return {std::min(std::abs(from), std::abs(to)), std::max(std::abs(from), std::abs(to))};
}

// Rows from..to of a ring into `rows`, each made by make(dy, |dy|) from
// values kept by distance: the rows above the middle first, then the others,
// so that no row has to work out its distance or test its side.
template <class Make> void ringRows(int from, int to, std::vector<RingRow>& rows, Make make)
{
    // Added one by one into reserved room: a resize would clear each row first.
    rows.reserve(static_cast<std::size_t>(to - from + 1));
    const int aboveEnd = std::min(to + 1, 0);
    for (int dy = from; dy < aboveEnd; ++dy)
        rows.push_back(make(dy, -dy));
    for (int dy = std::max(from, 0); dy <= to; ++dy)
        rows.push_back(make(dy, dy));
}

} // namespace

void ellipseRing(double rx, double ry, int width, int dyMin, int dyMax, std::vector<RingRow>& rows)
{
    rows.clear();
    if (!(rx >= 0.0) || !(ry >= 0.0))
        return;
    thread_local std::vector<int> outerStore, innerStore;
    if (width <= 1) {
        const int top = static_cast<int>(std::floor(softRadius(ry) + Slack));
        const int from = std::max(-top, dyMin), to = std::min(top, dyMax);
        if (from > to)
            return;
        // A pixel of the digital ellipse is on its outline when a neighbour
        // above or below is outside. The half-widths only shrink away from
        // the middle row, so the narrower neighbour is the one farther out.
        const auto [near, far] = distanceRange(from, to);
        extents(rx, ry, near, far + 1, outerStore);
        const int* x = outerStore.data();
        ringRows(from, to, rows, [x, near](int dy, int ady) {
            const int i = ady - near;
            return RingRow{dy, std::min(x[i + 1] + 1, x[i]), x[i]};
        });
        return;
    }
    const double h = (width - 1) / 2.0;
    const double ox = rx + h, oy = ry + h;
    const double ix = rx - h - 1.0, iy = ry - h - 1.0;
    const bool hasInside = ix >= 0.0 && iy >= 0.0;
    const int top = static_cast<int>(std::floor(softRadius(oy) + Slack));
    const int from = std::max(-top, dyMin), to = std::min(top, dyMax);
    if (from > to)
        return;
    const auto [near, far] = distanceRange(from, to);
    extents(ox, oy, near, far, outerStore);
    extents(hasInside ? ix : -1.0, hasInside ? iy : -1.0, near, far, innerStore);
    const int* x = outerStore.data();
    const int* in = innerStore.data();
    ringRows(from, to, rows, [x, in, near](int dy, int ady) {
        const int i = ady - near;
        return RingRow{dy, std::min(in[i], x[i] - 1) + 1, x[i]};
    });
}

namespace {

// Which pixels a fill has taken, for one image size: a byte a pixel holding
// the number of the fill that took it, so that a new fill starts by counting
// one up instead of clearing the whole map.
class FillMarks {
public:
    // Starts a fill of an image of w x h pixels.
    void start(int w, int h)
    {
        const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (m_marks.size() != size || m_w != w || m_current == 255) {
            m_marks.assign(size, 0);
            m_w = w;
            m_current = 0;
        }
        ++m_current;
    }
    std::uint8_t current() const { return m_current; }
    std::uint8_t* row(int y)
    {
        return m_marks.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_w);
    }

private:
    std::vector<std::uint8_t> m_marks;
    int m_w = 0;
    std::uint8_t m_current = 0;
};

// Scanning a row of the fill's area: a pixel is open when the fill has not
// taken it and it is not of the border colour. The runs of a large area are
// long, so whole blocks of 16 pixels are looked at in one go. A solid fill
// paints every pixel it takes, so a pixel not of its colour is not taken and
// its mark need not be read. Most areas are mostly of one colour, `plain` (the
// start pixel's): a block all of it is told at the cost of one comparison a
// pixel, open when that colour is not a solid fill's, else by its marks alone.
class RowScan {
public:
    RowScan(const QRgb* row, const std::uint8_t* marks, std::uint8_t taken, QRgb key, bool solid, QRgb fill,
            QRgb plain)
        : m_row(row), m_marks(marks), m_taken(taken), m_key(key), m_solid(solid), m_fill(fill & 0xFFFFFFu),
          m_plain(plain), m_plainUntaken(solid && (plain & 0xFFFFFFu) != m_fill)
    {
    }
    bool open(int x) const { return m_marks[x] != m_taken && (m_row[x] & 0xFFFFFFu) != m_key; }
    // The first pixel from x on, before `end`, that is not open (or `end`).
    int skipOpen(int x, int end) const
    {
        for (; x + Block <= end; x += Block)
            if (const unsigned closed = closedIn(x))
                return x + std::countr_zero(closed);
        while (x < end && open(x))
            ++x;
        return x;
    }
    // The first pixel from x on, before `end`, that is open (or `end`).
    int skipClosed(int x, int end) const
    {
        for (; x + Block <= end; x += Block)
            if (const unsigned open = ~closedIn(x) & 0xFFFFu)
                return x + std::countr_zero(open);
        while (x < end && !open(x))
            ++x;
        return x;
    }
    // The leftmost pixel of the open run that ends at x (x itself when x - 1
    // is closed or outside the row).
    int openFrom(int x) const
    {
        for (; x >= Block; x -= Block)
            if (const unsigned closed = closedIn(x - Block))
                return x - std::countl_zero(closed << 16);
        while (x > 0 && open(x - 1))
            --x;
        return x;
    }

private:
    static constexpr int Block = 16;
#if defined(__SSE2__)
    // The pixels of the block from x that the fill has taken, one bit each.
    unsigned takenIn(int x) const
    {
        const __m128i marks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_marks + x));
        const __m128i taken = _mm_cmpeq_epi8(marks, _mm_set1_epi8(static_cast<char>(m_taken)));
        return static_cast<unsigned>(_mm_movemask_epi8(taken));
    }
#endif
    // The closed pixels of the block from x, one bit each (bit k = pixel x + k).
    unsigned closedIn(int x) const
    {
#if defined(__SSE2__)
        __m128i p[4];
        for (int g = 0; g < 4; ++g)
            p[g] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_row + x + 4 * g));
        const __m128i plain = _mm_set1_epi32(static_cast<int>(m_plain));
        const __m128i all =
            _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(p[0], plain), _mm_cmpeq_epi32(p[1], plain)),
                          _mm_and_si128(_mm_cmpeq_epi32(p[2], plain), _mm_cmpeq_epi32(p[3], plain)));
        if (_mm_movemask_epi8(all) == 0xFFFF)
            return m_plainUntaken ? 0u : takenIn(x);
        const __m128i colour = _mm_set1_epi32(0xFFFFFF);
        // Per pixel, whether its colour equals `c`, as one bit each.
        auto equal = [&](QRgb c) {
            const __m128i v = _mm_set1_epi32(static_cast<int>(c));
            __m128i e[4];
            for (int g = 0; g < 4; ++g)
                e[g] = _mm_cmpeq_epi32(_mm_and_si128(p[g], colour), v);
            return _mm_packs_epi16(_mm_packs_epi32(e[0], e[1]), _mm_packs_epi32(e[2], e[3]));
        };
        const auto border = static_cast<unsigned>(_mm_movemask_epi8(equal(m_key)));
        const unsigned mayBeTaken =
            m_solid ? static_cast<unsigned>(_mm_movemask_epi8(equal(m_fill))) : 0xFFFFu;
        if ((mayBeTaken & ~border) == 0)
            return border;
        return border | takenIn(x);
#else
        unsigned closed = 0;
        for (int k = 0; k < Block; ++k)
            closed |= static_cast<unsigned>(!open(x + k)) << k;
        return closed;
#endif
    }
    const QRgb* m_row;
    const std::uint8_t* m_marks;
    std::uint8_t m_taken;
    QRgb m_key;
    bool m_solid;
    QRgb m_fill;
    QRgb m_plain;
    bool m_plainUntaken;
};

// A run of row y-dir from x0 to x1 was taken; row y is still to look at
// between x0 and x1.
struct FillSeed {
    int y;
    int x0;
    int x1;
    int dir;
};

} // namespace

void borderFill(QImage& image, int x, int y, QRgb border, QRgb fill, int pattern)
{
    const int w = image.width();
    const int h = image.height();
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    auto* bits = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const QRgb key = border & 0xFFFFFFu;
    if ((bits[y * stride + x] & 0xFFFFFFu) == key)
        return;
    fill |= 0xFF000000u;
    const QRgb plain = bits[y * stride + x];
    // Pixels already taken, so that a hatch (which leaves some pixels as they
    // were) or a fill in the area's own colour still ends. The area is the
    // 4-connected set of pixels not of the border colour, as the picture was.
    thread_local FillMarks marks;
    marks.start(w, h);
    const std::uint8_t taken = marks.current();
    std::uint8_t mask[8] = {};
    // Takes the run from x0 to x1 of row y: marks it and paints it.
    auto take = [&](int ty, int x0, int x1) {
        std::fill(marks.row(ty) + x0, marks.row(ty) + x1 + 1, taken);
        QRgb* row = bits + ty * stride;
        if (pattern == 0) {
            fillRun(row + x0, x1 - x0 + 1, fill);
            return;
        }
        for (int u = 0; u < 8; ++u)
            mask[u] = hatchAt(pattern, u, ty) ? 1 : 0;
        for (int px = x0; px <= x1; ++px)
            if (mask[px & 7])
                row[px] = fill;
    };
    // The span fill: each run taken sends a seed to the next row on, and back
    // to the row it came from only where it reaches beyond its parent run.
    thread_local std::vector<FillSeed> seeds;
    seeds.clear();
    {
        const RowScan scan(bits + y * stride, marks.row(y), taken, key, pattern == 0, fill, plain);
        const int left = scan.openFrom(x);
        const int right = scan.skipOpen(x, w) - 1;
        take(y, left, right);
        seeds.push_back({y + 1, left, right, 1});
        seeds.push_back({y - 1, left, right, -1});
    }
    while (!seeds.empty()) {
        const FillSeed s = seeds.back();
        seeds.pop_back();
        if (s.y < 0 || s.y >= h)
            continue;
        const RowScan scan(bits + s.y * stride, marks.row(s.y), taken, key, pattern == 0, fill, plain);
        int px = scan.skipClosed(s.x0, s.x1 + 1);
        while (px <= s.x1) {
            const int left = px == s.x0 ? scan.openFrom(px) : px;
            const int right = scan.skipOpen(px, w) - 1;
            take(s.y, left, right);
            seeds.push_back({s.y + s.dir, left, right, s.dir});
            if (left < s.x0 - 1)
                seeds.push_back({s.y - s.dir, left, s.x0 - 2, -s.dir});
            if (right > s.x1 + 1)
                seeds.push_back({s.y - s.dir, s.x1 + 2, right, -s.dir});
            px = scan.skipClosed(right + 2, s.x1 + 1);
        }
    }
}

void copyOpaque(QRgb* __restrict to, const QRgb* __restrict from, int count)
{
    // Blocks of a fixed length, which the compiler turns into vector code even
    // at -O2 (the buffers do not overlap), then the rest one by one.
    constexpr int block = 8;
    int i = 0;
    for (; i + block <= count; i += block)
        for (int k = 0; k < block; ++k)
            to[i + k] = from[i + k] | 0xFF000000u;
    for (; i < count; ++i)
        to[i] = from[i] | 0xFF000000u;
}

void stretchCopy(QImage& image, int dx, int dy, int dw, int dh, const QImage& source, const QRect& from)
{
    if (image.isNull() || source.isNull() || dw == 0 || dh == 0 || from.width() <= 0 || from.height() <= 0)
        return;
    const int aw = std::abs(dw);
    const int ah = std::abs(dh);
    // Destination columns left to right; a negative extent mirrors the copy
    // and extends leftward/upward from (dx, dy).
    const int left = dw > 0 ? dx : dx - aw + 1;
    const int top = dh > 0 ? dy : dy - ah + 1;
    const int x0 = std::max(left, 0), x1 = std::min(left + aw - 1, image.width() - 1);
    const int y0 = std::max(top, 0), y1 = std::min(top + ah - 1, image.height() - 1);
    if (x0 > x1 || y0 > y1)
        return;
    if (dw == from.width() && dh == from.height() && source.rect().contains(from)) {
        // Same size, not mirrored: whole rows of the source.
        for (int y = y0; y <= y1; ++y) {
            const auto* s = reinterpret_cast<const QRgb*>(source.constScanLine(from.top() + y - top));
            copyOpaque(reinterpret_cast<QRgb*>(image.scanLine(y)) + x0, s + from.left() + (x0 - left),
                       x1 - x0 + 1);
        }
        return;
    }
    std::vector<int> columns(static_cast<std::size_t>(x1 - x0 + 1));
    for (int x = x0; x <= x1; ++x) {
        int i = x - left;
        if (dw < 0)
            i = aw - 1 - i;
        // Nearest source pixel to the destination pixel's centre.
        const std::int64_t sx =
            (static_cast<std::int64_t>(2 * i + 1) * from.width()) / (2 * static_cast<std::int64_t>(aw));
        columns[static_cast<std::size_t>(x - x0)] =
            std::clamp(from.left() + static_cast<int>(sx), 0, source.width() - 1);
    }
    for (int y = y0; y <= y1; ++y) {
        int j = y - top;
        if (dh < 0)
            j = ah - 1 - j;
        const std::int64_t sy =
            (static_cast<std::int64_t>(2 * j + 1) * from.height()) / (2 * static_cast<std::int64_t>(ah));
        const int srow = std::clamp(from.top() + static_cast<int>(sy), 0, source.height() - 1);
        const auto* s = reinterpret_cast<const QRgb*>(source.constScanLine(srow));
        auto* d = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = x0; x <= x1; ++x)
            d[x] = s[columns[static_cast<std::size_t>(x - x0)]] | 0xFF000000u;
    }
}

} // namespace vb::raster
