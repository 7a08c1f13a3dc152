#include "platform/surface/Raster.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

// The line primitives write straight into the image; these tests hold them to
// the pixels of plain routines (the closed form of the thin line below, the
// floating-point capsule rows for a wide one), one pixel at a time through
// rop2, on pictures of random colours so that every raster mode shows. The
// solid thin line is also held to the single walk it replaced, kept below.

namespace {

QImage randomPicture(int w, int h, std::mt19937& random)
{
    QImage image(w, h, QImage::Format_RGB32);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFFu);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colour(random) | 0xFF000000u);
    return image;
}

// One pixel under `mode`, clipped to the picture, as a primitive must give it.
void referencePixel(QImage& image, std::int64_t x, std::int64_t y, QRgb pen, int mode)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    auto* p = reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
    *p = vb::raster::rop2(mode, pen | 0xFF000000u, *p);
}

// The thin line by its definition, pixel by pixel: along the major axis, the
// minor coordinate is the exact position rounded half up; a dash counts the
// pixels from (x0, y0).
template <class Put>
void plainThinLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                   const vb::raster::Dash* dash, Put&& put)
{
    const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
    const std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    const std::int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    const std::int64_t lo = std::min(a0, a1), hi = std::max(a0, a1);
    const std::int64_t low = a0 <= a1 ? b0 : b1, da = hi - lo, db = (a0 <= a1 ? b1 : b0) - low;
    for (std::int64_t a = lo; a <= hi; ++a) {
        const std::int64_t b =
            da == 0 ? low : low + vb::raster::detail::floorDiv(2 * (a - lo) * db + da, 2 * da);
        if (dash && !dash->on(std::abs(a - a0)))
            continue;
        if (xMajor)
            put(a, b);
        else
            put(b, a);
    }
}

// The solid thin line as it was drawn before its long walks were split in
// two: the part inside the picture found by halving, then one walk.
void formerLine(QImage& image, QRgb pen, int mode, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                std::int64_t y1)
{
    vb::raster::Plotter plot(image, pen, mode);
    const std::int64_t adx = x1 > x0 ? x1 - x0 : x0 - x1;
    const std::int64_t ady = y1 > y0 ? y1 - y0 : y0 - y1;
    const bool xMajor = adx >= ady;
    std::int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    std::int64_t a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    if (a1 < a0) {
        std::swap(a0, a1);
        std::swap(b0, b1);
    }
    const std::int64_t limit = xMajor ? image.width() - 1 : image.height() - 1;
    const std::int64_t minorLimit = xMajor ? image.height() - 1 : image.width() - 1;
    std::int64_t from = std::max<std::int64_t>(a0, 0);
    std::int64_t to = std::min<std::int64_t>(a1, limit);
    if (from > to)
        return;
    const std::int64_t da = a1 - a0;
    const std::int64_t db = b1 - b0;
    if (da == 0) {
        plot.pixel(static_cast<int>(x0), static_cast<int>(y0));
        return;
    }
    if (db == 0) {
        if (b0 < 0 || b0 > minorLimit)
            return;
        if (xMajor)
            plot.span(static_cast<int>(b0), static_cast<int>(from), static_cast<int>(to));
        else
            plot.rows(static_cast<int>(from), static_cast<int>(to), static_cast<int>(b0),
                      static_cast<int>(b0));
        return;
    }
    const std::int64_t den = 2 * da;
    auto minorAt = [&](std::int64_t a) {
        return b0 + vb::raster::detail::floorDiv(2 * (a - a0) * db + da, den);
    };
    auto firstWhere = [](std::int64_t lo, std::int64_t hi, auto&& test) {
        ++hi;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (test(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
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
    const std::int64_t num = 2 * (from - a0) * db + da;
    const std::int64_t q = vb::raster::detail::floorDiv(num, den);
    std::int64_t b = b0 + q;
    std::int64_t rem = num - q * den;
    if (db < 0)
        rem = den - 1 - rem;
    const std::int64_t grow = 2 * (db > 0 ? db : -db);
    const std::int64_t across = db > 0 ? 1 : -1;
    for (std::int64_t a = from; a <= to; ++a) {
        if (xMajor)
            referencePixel(image, a, b, pen, mode);
        else
            referencePixel(image, b, a, pen, mode);
        rem += grow;
        if (rem >= den) {
            rem -= den;
            b += across;
        }
    }
}

struct Segment {
    std::int64_t x0, y0, x1, y1;
};

// Ends within -reach .. size + reach on both axes, the second end at most
// `length` pixels from the first along each axis when length > 0 (a curve's
// short pieces); every fourth segment is upright, level, a point, or at 45
// degrees.
Segment randomSegment(int w, int h, int reach, int length, int n, std::mt19937& random)
{
    std::uniform_int_distribution<int> xs(-reach, w + reach), ys(-reach, h + reach);
    Segment s{xs(random), ys(random), xs(random), ys(random)};
    if (length > 0) {
        std::uniform_int_distribution<int> step(-length, length);
        s.x1 = s.x0 + step(random);
        s.y1 = s.y0 + step(random);
    }
    switch (n % 8) {
    case 1:
        s.x1 = s.x0;
        break;
    case 3:
        s.y1 = s.y0;
        break;
    case 5:
        s.x1 = s.x0;
        s.y1 = s.y0;
        break;
    case 7:
        s.y1 = s.y0 + (s.x1 - s.x0) * (n % 16 == 7 ? 1 : -1);
        break;
    default:
        break;
    }
    return s;
}

struct Case {
    int w, h;   // picture
    int reach;  // how far beyond the picture the ends may lie
    int width;  // pen width
    int mode;   // raster mode
    int count;  // segments
    int style;  // pen style (thin lines): 0 solid, 1..4 dashes
    int length; // longest step between the ends along an axis, 0 for any
};

void compareLines(const Case& c, std::mt19937& random)
{
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << ", reach " << c.reach << ", width " << c.width
                                    << ", mode " << c.mode << ", style " << c.style << ", length "
                                    << c.length);
    const vb::raster::Dash* dash = vb::raster::dashFor(c.style);
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFFu);
    int differing = 0;
    for (int n = 0; n < c.count; ++n) {
        const Segment s = randomSegment(c.w, c.h, c.reach, c.length, n, random);
        const QRgb pen = colour(random);
        QImage drawn = randomPicture(c.w, c.h, random);
        QImage expected = drawn.copy();
        vb::raster::Plotter plot(drawn, pen, c.mode);
        if (c.width <= 1) {
            plot.line(s.x0, s.y0, s.x1, s.y1, dash);
            plainThinLine(s.x0, s.y0, s.x1, s.y1, dash, [&](std::int64_t x, std::int64_t y) {
                referencePixel(expected, x, y, pen, c.mode);
            });
        } else {
            // As the surface draws them: an even width is centred half a pixel off.
            const double shift = c.width % 2 == 0 ? 0.5 : 0.0;
            const double ax = s.x0 + shift, ay = s.y0 + shift, bx = s.x1 + shift, by = s.y1 + shift;
            vb::raster::capsule(plot, ax, ay, bx, by, c.width / 2.0);
            vb::raster::detail::capsuleRowsReal(ax, ay, bx, by, c.width / 2.0, c.h,
                                                [&](int y, int x0, int x1) {
                                                    for (int x = x0; x <= x1; ++x)
                                                        referencePixel(expected, x, y, pen, c.mode);
                                                });
        }
        if (drawn != expected && ++differing <= 3)
            ADD_FAILURE() << "(" << s.x0 << ", " << s.y0 << ") - (" << s.x1 << ", " << s.y1 << ")";
    }
    EXPECT_EQ(differing, 0);
}

TEST(RasterLinesSweep, DirectLinesGiveThePixelsOfThePlainRoutines)
{
    std::mt19937 random(77);
    // Mode 13 copies, 7 is xor, 6 inverts (a pixel written twice would show),
    // 9 and 2 stand for the other modes.
    // Styles 1..4 are the dashes, counted from the first end whichever way
    // the walk goes.
    const Case cases[] = {
        {61, 37, 0, 1, 13, 600, 0, 0},
        {61, 37, 40, 1, 13, 1500, 0, 0},
        {61, 37, 40, 1, 7, 600, 0, 0},
        {61, 37, 40, 1, 6, 600, 0, 0},
        {61, 37, 40, 1, 9, 300, 0, 0},
        {37, 61, 400, 1, 13, 600, 0, 0},
        {61, 37, 40, 1, 13, 600, 1, 0},
        {61, 37, 40, 1, 6, 600, 2, 0},
        {37, 61, 200, 1, 13, 600, 3, 0},
        {61, 37, 40, 1, 13, 600, 4, 0},
        {61, 37, 40, 2, 13, 1000, 0, 0},
        {61, 37, 40, 2, 6, 500, 0, 0},
        {61, 37, 40, 3, 13, 500, 0, 0},
        {61, 37, 40, 4, 7, 500, 0, 0},
        {61, 37, 40, 5, 13, 500, 0, 0},
        {61, 37, 20, 9, 13, 500, 0, 0},
        {61, 37, 20, 9, 2, 300, 0, 0},
        {37, 61, 20, 15, 13, 300, 0, 0},
        {3, 2, 5, 1, 13, 300, 0, 0},
        {3, 2, 5, 2, 13, 300, 0, 0},
        // Short pieces of curves, wide pens of radius 1 to 3: rows near both
        // ends at once, and steep pieces with rows between the ends' rows.
        {61, 37, 5, 2, 13, 1500, 0, 12},
        {61, 37, 5, 2, 7, 800, 0, 6},
        {61, 37, 5, 3, 6, 800, 0, 9},
        {61, 37, 5, 4, 13, 800, 0, 20},
        {61, 37, 5, 5, 7, 500, 0, 15},
        {61, 37, 5, 6, 13, 800, 0, 30},
    };
    for (const Case& c : cases)
        compareLines(c, random);
}

TEST(RasterLines, ThinLinesKeepThePixelsOfTheWalksTheyReplaced)
{
    // Solid lines against the single walk, dashed ones against walkLine, which
    // tests every pixel. Every octant and both diagonals through the middle,
    // lines cut by each edge and by two, ends far outside, walks of about 64
    // pixels where the walk splits, points and level or upright lines inside
    // and out, and coordinates in the hundreds of millions.
    constexpr int W = 160, H = 120;
    constexpr std::int64_t G = 100'000'000;
    const int steps[][2] = {{70, 13},  {13, 70},  {-13, 70}, {-70, 13}, {-70, -13}, {-13, -70},
                            {13, -70}, {70, -13}, {55, 55},  {-55, 55}, {55, -55},  {-55, -55},
                            {63, 0},   {0, 64},   {64, 1},   {1, 65},   {-64, 0},   {0, -63}};
    std::vector<Segment> table;
    for (const auto& step : steps)
        table.push_back({80, 60, 80 + step[0], 60 + step[1]});
    const Segment more[] = {
        {-40, 10, 100, 90},   {100, 90, -40, 10},  {120, 5, 200, 100},
        {30, -50, 90, 100},   {20, 40, 130, 170},  {-30, -20, 200, 150},
        {-500, 60, 700, 61},  {80, -400, 81, 600}, {-1000, -990, 1000, 1010},
        {300, 10, 400, 90},   {10, -90, 70, -5},   {-G, -G, G, G},
        {-G, 59, G, 60},      {81, -G, 79, G},     {G, -G, -G, G},
        {5, 5, 5, 5},         {-3, 5, -3, 5},      {0, 0, W - 1, H - 1},
        {W - 1, 0, 0, H - 1}, {0, 0, 0, H - 1},    {0, H - 1, W - 1, H - 1},
        {-1, 0, W, H - 1},    {0, 0, 63, 20},      {0, 0, 64, 20},
        {0, 0, 65, 21},       {0, 0, 127, 1},      {3, 0, 4, 119},
        {W, H, W + 5, H + 9},
    };
    table.insert(table.end(), std::begin(more), std::end(more));
    std::mt19937 random(91);
    const QImage picture = randomPicture(W, H, random);
    auto compare = [&](const Segment& s, QRgb pen, int mode, int style) {
        QImage drawn = picture.copy(), expected = picture.copy();
        const vb::raster::Dash* dash = vb::raster::dashFor(style);
        vb::raster::Plotter(drawn, pen, mode).line(s.x0, s.y0, s.x1, s.y1, dash);
        if (dash)
            vb::raster::walkLine(s.x0, s.y0, s.x1, s.y1, W, H, dash,
                                 [&](int x, int y) { referencePixel(expected, x, y, pen, mode); });
        else
            formerLine(expected, pen, mode, s.x0, s.y0, s.x1, s.y1);
        if (drawn == expected)
            return true;
        ADD_FAILURE() << "mode " << mode << ", style " << style << ": (" << s.x0 << ", " << s.y0 << ") - ("
                      << s.x1 << ", " << s.y1 << ")";
        return false;
    };
    // Copy, xor, invert (a pixel visited twice would show) and one of the
    // others; solid and the four dashes, whose count runs from the first end.
    for (const int mode : {13, 7, 6, 9})
        for (int style = 0; style <= 4; ++style)
            for (const Segment& s : table) {
                compare(s, 0x3C8A51u, mode, style);
                compare({s.x1, s.y1, s.x0, s.y0}, 0x3C8A51u, mode, style);
            }
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xFFFFFFu);
    std::uniform_int_distribution<int> styles(0, 7); // solid half the time
    int differing = 0;
    for (int n = 0; n < 4000 && differing < 3; ++n) {
        // Long segments mostly, some short, ends up to a picture beyond the edges.
        const Segment s = randomSegment(W, H, n % 3 == 0 ? 20 : 300, n % 5 == 0 ? 40 : 0, n, random);
        const int mode = n % 4 == 0 ? 6 : n % 4 == 1 ? 7 : 13;
        const int style = styles(random);
        differing += compare(s, colour(random), mode, style > 4 ? 0 : style) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
