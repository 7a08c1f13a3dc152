#include "platform/surface/Raster.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>

// The line primitives write straight into the image; these tests hold them to
// the pixels of plain routines (the closed form of the thin line below, the
// floating-point capsule rows for a wide one), one pixel at a time through
// rop2, on pictures of random colours so that every raster mode shows.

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
            vb::raster::thinLine(plot, s.x0, s.y0, s.x1, s.y1, dash);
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

TEST(RasterLines, DirectLinesGiveThePixelsOfThePlainRoutines)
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

} // namespace
