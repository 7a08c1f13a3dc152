/*
 * Exercises the Surface drawing class and its raster helpers. The tests cover coordinate scaling
 * and rounding, raster-operation modes, points, boxes, lines with styles and widths, pictures,
 * resizing, and batched lines. Most tests use the Blank fixture, a 100x50 surface with a white
 * back colour and a black pen. Pixels are read either raw from the image through pixelAt or
 * through the surface's own Point, which takes user coordinates. Some tests compare optimised
 * raster routines with simple reference walks, over random input with fixed seeds.
 */
#include "platform/surface/Surface.h"
#include "platform/surface/Raster.h"
#include "support/SurfacePixels.h"

#include <gtest/gtest.h>

#include <QImage>

#include <initializer_list>
#include <limits>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using test_support::inked;
using vb::Color;
using vb::Surface;

Color pixelAt(const Surface& s, int x, int y)
{
    // This reads the raw image pixel at pixel coordinates and ignores the user scale, unlike
    // Surface::Point.
    return vb::fromQRgb(s.image().pixel(x, y));
}

struct Blank : ::testing::Test {
    Surface s{100, 50};
    void SetUp() override
    {
        s.setBackColor(vb::vbWhite);
        s.setForeColor(vb::vbBlack);
    }
};

// ---- Scale ------------------------------------------------------------------------

TEST_F(Blank, PixelScaleIsTheDefault)
{
    EXPECT_EQ(s.ScaleMode(), vb::vbPixels);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 100);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 50);
    s.PSet(3, 4, vb::vbRed);
    EXPECT_EQ(pixelAt(s, 3, 4), vb::vbRed);
}

TEST_F(Blank, UserScaleWithYUpMapsCornersToCornerPixels)
{
    // Giving the top a larger value than the bottom makes y run upward, so ScaleHeight comes out
    // negative (-10).
    s.Scale(0, 10, 10, 0);
    EXPECT_DOUBLE_EQ(s.ScaleLeft(), 0);
    EXPECT_DOUBLE_EQ(s.ScaleTop(), 10);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 10);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -10);
    const struct {
        double x, y;
        int px, py;
    } cases[] = {{0, 0, 0, 49}, {0, 10, 0, 0}, {10, 10, 99, 0}, {10, 0, 99, 49}, {5, 5, 50, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(s.pixelX(c.x), c.px);
        EXPECT_EQ(s.pixelY(c.y), c.py);
        // Clearing between cases means Point can only see this case's PSet.
        s.Cls();
        s.PSet(c.x, c.y, vb::vbBlue);
        EXPECT_EQ(pixelAt(s, c.px, c.py), vb::vbBlue);
        EXPECT_EQ(s.Point(c.x, c.y), vb::vbBlue);
    }
}

TEST_F(Blank, MappingRoundTripsBothWaysOnBothDirections)
{
    // The first scale runs y upward (10 to 0) and the second runs y downward (-3 to 7), so both
    // mapping directions round-trip.
    for (auto [top, bottom] : {std::pair{10.0, 0.0}, std::pair{-3.0, 7.0}}) {
        s.Scale(-20, top, 80, bottom);
        for (int px = 0; px < 100; px += 7) {
            // pixelX rounds to a whole pixel, while toPixelX returns the exact fractional
            // position. Both must undo toUserX.
            EXPECT_EQ(s.pixelX(s.toUserX(px)), px);
            EXPECT_NEAR(s.toPixelX(s.toUserX(px)), px, 1e-9);
        }
        for (int py = 0; py < 50; py += 3) {
            EXPECT_EQ(s.pixelY(s.toUserY(py)), py);
            EXPECT_NEAR(s.toPixelY(s.toUserY(py)), py, 1e-9);
        }
        // userHeight of the full 50 pixels equals the signed span, bottom minus top.
        EXPECT_DOUBLE_EQ(s.userHeight(50), bottom - top);
        EXPECT_DOUBLE_EQ(s.pixelWidth(100), 100);
    }
}

TEST_F(Blank, HalfPixelsRoundToEven)
{
    // At two units per pixel, every odd unit falls on a half pixel. Ties round to even, so 0.5
    // gives 0, 2.5 gives 2 and 3.5 gives 4.
    s.Scale(0, 0, 200, 100);   // two units per pixel
    EXPECT_EQ(s.pixelX(1), 0); // 0.5 -> 0
    EXPECT_EQ(s.pixelX(3), 2); // 1.5 -> 2
    EXPECT_EQ(s.pixelX(5), 2); // 2.5 -> 2
    EXPECT_EQ(s.pixelY(7), 4); // 3.5 -> 4
}

TEST_F(Blank, ZeroScaleExtentDoesNotDivideByZero)
{
    // A top equal to the bottom gives a zero height. Drawing must still work, and every y maps to
    // row 0.
    s.Scale(0, 5, 10, 5);
    s.Line(0, 5, 10, 5);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 0);
    EXPECT_EQ(s.pixelY(123), 0);
}

TEST_F(Blank, ScaleXConvertsBetweenModes)
{
    s.Scale(0, 0, 200, 100);
    // Ten pixels at two units each give 20 units. Thirty units are 15 pixels, which makes 225
    // twips, so one pixel is 15 twips here.
    EXPECT_DOUBLE_EQ(s.ScaleX(10, vb::vbPixels, vb::vbUser), 20);
    EXPECT_DOUBLE_EQ(s.ScaleX(30, vb::vbUser, vb::vbTwips), 15 * 15);
    s.setScaleMode(vb::vbTwips);
    // Switching to twips gives a width of 100 pixels times 15, which is 1500.
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 1500);
}

// ---- Raster modes -----------------------------------------------------------------

TEST_F(Blank, RasterModesGiveExactChannels)
{
    // The destination and pen bytes differ in many bits, so OR, AND, XOR and invert each give a
    // distinct result.
    const Color dest = vb::RGB(0xC3, 0x5A, 0x0F);
    const Color pen = vb::RGB(0x96, 0x3C, 0xF0);
    const struct {
        int mode;
        Color expected;
    } cases[] = {
        {vb::vbCopyPen, pen},
        {vb::vbMergePen, vb::RGB(0xC3 | 0x96, 0x5A | 0x3C, 0x0F | 0xF0)},
        {vb::vbMaskPen, vb::RGB(0xC3 & 0x96, 0x5A & 0x3C, 0x0F & 0xF0)},
        {vb::vbInvert, vb::RGB(0xFF - 0xC3, 0xFF - 0x5A, 0xFF - 0x0F)},
        {vb::vbXorPen, vb::RGB(0xC3 ^ 0x96, 0x5A ^ 0x3C, 0x0F ^ 0xF0)},
        {vb::vbNop, dest},
        {vb::vbBlackness, 0},
        {vb::vbWhiteness, vb::vbWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // The test returns to copy mode before the back colour wipes the surface, so each case
        // starts from plain dest.
        s.setDrawMode(vb::vbCopyPen);
        s.setBackColor(dest);
        s.setDrawMode(c.mode);
        // Each primitive, each over its own pixels.
        s.PSet(1, 1, pen);
        s.Line(10, 2, 40, 2, pen);
        s.BoxFill(10, 10, 20, 20, pen);
        s.setFillStyle(vb::vbFSSolid);
        s.setFillColor(pen);
        s.Circle(60, 25, 10, pen);
        s.setFillStyle(vb::vbFSTransparent);
        // The checked points are the PSet pixel, a point on the line, the middle of the box, and
        // the circle's centre and rim (60+10).
        for (auto [x, y] :
             std::initializer_list<std::pair<int, int>>{{1, 1}, {25, 2}, {15, 15}, {60, 25}, {70, 25}})
            EXPECT_EQ(pixelAt(s, x, y), c.expected) << x << "," << y;
        // The alpha byte must stay fully opaque whatever the mode does to the colour channels.
        EXPECT_EQ(s.image().pixel(15, 15) >> 24, 0xFFu);
    }
}

TEST_F(Blank, InvertDrawnTwiceRestoresThePicture)
{
    // A varied picture underneath.
    for (int i = 0; i < 50; ++i)
        s.Line(0, i, 99, 49 - i, vb::RGB(i * 5, 255 - i * 3, i * 7 % 256));
    const QImage before = s.Image();
    // Inverting or XOR-ing twice restores each pixel only if every call paints each of its pixels
    // exactly once. That covers wide lines, arcs and box corners too.
    for (int mode : {vb::vbInvert, vb::vbXorPen}) {
        s.setDrawMode(mode);
        for (int pass = 0; pass < 2; ++pass) {
            s.setDrawWidth(1);
            s.Line(3, 3, 90, 40, vb::vbRed);
            s.Box(5, 5, 60, 30, vb::vbGreen);
            s.Circle(50, 25, 20, vb::vbBlue);
            s.Circle(50, 25, 12, vb::vbBlue, -0.5, -2.5);
            s.setDrawWidth(3);
            s.Line(90, 3, 10, 45, vb::vbRed);
            s.Circle(30, 20, 9, vb::vbBlue, 1.0, 4.0);
        }
        EXPECT_EQ(s.Image(), before) << mode;
    }
}

// ---- Points and boxes ----------------------------------------------------------------

TEST_F(Blank, PointOutsideIsMinusOne)
{
    s.Scale(0, 10, 10, 0);
    // Points just 0.2 units outside the scale on any side read -1, and a surface with no size
    // reads -1 everywhere.
    EXPECT_EQ(s.Point(-0.2, 5), -1);
    EXPECT_EQ(s.Point(10.2, 5), -1);
    EXPECT_EQ(s.Point(5, 10.2), -1);
    EXPECT_EQ(s.Point(5, -0.2), -1);
    EXPECT_EQ(s.Point(5, 5), vb::vbWhite);
    Surface empty;
    EXPECT_EQ(empty.Point(0, 0), -1);
    empty.Line(0, 0, 10, 10); // nothing to draw on, no crash
}

TEST_F(Blank, BoxOutlineAndFill)
{
    s.Box(10, 10, 20, 15, vb::vbRed);
    EXPECT_EQ(pixelAt(s, 10, 10), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 20, 15), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 15, 10), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 20, 12), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 15, 12), vb::vbWhite); // transparent fill
    // An outline from 10 to 20 by 10 to 15 covers 11 by 6 pixels: two rows of 11 plus two columns
    // of 4 between them, 30 pixels in all.
    EXPECT_EQ(inked(s, vb::vbWhite).size(), 2u * 11 + 2u * 4);

    s.Cls();
    s.setFillStyle(vb::vbFSSolid);
    s.setFillColor(vb::vbYellow);
    s.Box(10, 10, 20, 15, vb::vbRed);
    EXPECT_EQ(pixelAt(s, 15, 12), vb::vbYellow);
    EXPECT_EQ(pixelAt(s, 10, 12), vb::vbRed);

    s.Cls();
    s.BoxFill(20, 15, 10, 10, vb::vbBlue); // corners in any order, both included
    // The reversed corners still fill 11 by 6 = 66 pixels, and the current point ends at the
    // second corner given.
    EXPECT_EQ(inked(s, vb::vbWhite).size(), 11u * 6);
    EXPECT_EQ(pixelAt(s, 20, 15), vb::vbBlue);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 10);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 10);
}

TEST_F(Blank, WideBoxStraddlesItsEdges)
{
    // A three-pixel pen centres on each edge, so it covers one pixel on either side: columns 9 to
    // 11 on the left, 29 to 31 on the right.
    s.setDrawWidth(3);
    s.Box(10, 10, 30, 30, vb::vbRed);
    EXPECT_EQ(pixelAt(s, 9, 9), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 11, 20), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 12, 20), vb::vbWhite);
    EXPECT_EQ(pixelAt(s, 31, 31), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 32, 31), vb::vbWhite);
}

// ---- Lines ------------------------------------------------------------------------------

TEST_F(Blank, LineDrawsBothEndsAndMovesTheCurrentPoint)
{
    s.Line(2, 3, 12, 8, vb::vbRed);
    EXPECT_EQ(pixelAt(s, 2, 3), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 12, 8), vb::vbRed);
    // The x span (10) is larger than the y span (5), so the line puts one pixel in each of its 11
    // columns, both ends included.
    EXPECT_EQ(inked(s, vb::vbWhite).size(), 11u);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 12);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 8);
    // LineTo starts at the current point and uses the fore colour, black.
    s.LineTo(12, 20);
    EXPECT_EQ(pixelAt(s, 12, 20), vb::vbBlack);
}

TEST_F(Blank, LineIsTheSameBothWays)
{
    // The cases are shallow, falling and steep. Each must light the same set of pixels whichever
    // end it starts from.
    for (auto [x1, y1, x2, y2] : std::initializer_list<std::tuple<int, int, int, int>>{
             {3, 4, 90, 37}, {90, 2, 5, 47}, {7, 1, 11, 48}}) {
        s.Cls();
        s.Line(x1, y1, x2, y2);
        const auto forward = inked(s, vb::vbWhite);
        s.Cls();
        s.Line(x2, y2, x1, y1);
        EXPECT_EQ(inked(s, vb::vbWhite), forward);
    }
}

TEST_F(Blank, FarAwayEndsAreClippedNotWalked)
{
    // Ends 1e15 away must be clipped to the surface rather than stepped through pixel by pixel. A
    // NaN end draws nothing, and a huge circle must return.
    s.Line(-1e15, 25, 1e15, 25, vb::vbRed);
    EXPECT_EQ(pixelAt(s, 0, 25), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 99, 25), vb::vbRed);
    s.Line(0, 0, std::numeric_limits<double>::quiet_NaN(), 3); // ignored
    s.Circle(50, 25, 1e30);
}

TEST_F(Blank, DotStyleDrawsThreeOnThreeOff)
{
    s.setDrawStyle(vb::vbDot);
    s.Line(0, 5, 23, 5, vb::vbRed);
    for (int x = 0; x < 24; ++x)
        EXPECT_EQ(pixelAt(s, x, 5), (x % 6) < 3 ? vb::vbRed : vb::vbWhite) << x;
    // Styles hold only for one-pixel pens; wider lines are solid.
    s.Cls();
    s.setDrawWidth(2);
    s.Line(0, 5, 23, 5, vb::vbRed);
    for (int x = 0; x < 24; ++x)
        EXPECT_EQ(pixelAt(s, x, 5), vb::vbRed) << x;
}

TEST_F(Blank, DashStyleRunsAlongTheLine)
{
    s.setDrawStyle(vb::vbDash);
    // The line is x-major (47 columns against 30 rows), so each column holds one pixel. The dash
    // pattern must light three quarters of the 48, which is 36.
    s.Line(0, 40, 47, 10, vb::vbRed);
    int on = 0;
    for (int x = 0; x < 48; ++x)
        on += s.Point(x, s.pixelY(40 - 30.0 * x / 47)) == vb::vbRed ? 1 : 0;
    EXPECT_EQ(on, 36);
}

TEST_F(Blank, WidePenGivesThatManyRows)
{
    for (int w : {2, 3, 4}) {
        s.Cls();
        s.setDrawWidth(w);
        s.Line(10, 20, 60, 20, vb::vbRed);
        int rows = 0;
        for (int y = 0; y < 50; ++y)
            rows += pixelAt(s, 30, y) == vb::vbRed ? 1 : 0;
        // An even width still gives exactly w rows, not w+1.
        EXPECT_EQ(rows, w);
    }
}

// Wide lines are drawn with whole numbers (ends and radius on half pixels);
// the rows must be those of the distance computed in floating point, on
// segments of every direction, length and width the program draws.
TEST(WideLineRows, WholeNumberRowsMatchTheFloatingPointCapsule)
{
    // The fixed seed makes any failing segment repeat from run to run.
    std::mt19937 random(2024);
    struct Case {
        int span;  // coordinates in -span/4 .. span
        int width; // pen width
        int count;
    };
    const Case cases[] = {{20, 2, 3000},   {300, 2, 3000}, {3000, 2, 2000}, {300, 3, 2000},  {300, 4, 2000},
                          {2000, 5, 1000}, {300, 8, 1000}, {500, 15, 500},  {200000, 2, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "span " << c.span << ", width " << c.width);
        std::uniform_int_distribution<int> coordinate(-c.span / 4, c.span);
        std::uniform_int_distribution<int> step(-3, 3);
        // Even widths put the ends on half pixels with a whole-number radius. Odd widths use whole
        // ends with a radius ending in .5, so halfPixelCapsule accepts both.
        const double shift = c.width % 2 == 0 ? 0.5 : 0.0;
        int differing = 0;
        for (int n = 0; n < c.count; ++n) {
            const double ax = coordinate(random) + shift, ay = coordinate(random) + shift;
            // Short, level, upright and long segments alike.
            double bx = coordinate(random) + shift, by = coordinate(random) + shift;
            // The cases cycle through random ends, short segments within 3 pixels, level segments
            // and upright segments.
            switch (n % 4) {
            case 1:
                bx = ax + step(random);
                by = ay + step(random);
                break;
            case 2:
                by = ay;
                break;
            case 3:
                bx = ax;
                break;
            default:
                break;
            }
            using Row = std::tuple<int, int, int>;
            std::vector<Row> whole, real;
            ASSERT_TRUE(vb::raster::detail::halfPixelCapsule(ax, ay, bx, by, c.width / 2.0));
            vb::raster::capsuleRows(ax, ay, bx, by, c.width / 2.0, 1080,
                                    [&](int y, int x0, int x1) { whole.emplace_back(y, x0, x1); });
            vb::raster::detail::capsuleRowsReal(ax, ay, bx, by, c.width / 2.0, 1080,
                                                [&](int y, int x0, int x1) { real.emplace_back(y, x0, x1); });
            // Only the first three differing segments of each case are printed.
            if (whole != real && ++differing <= 3)
                ADD_FAILURE() << "(" << ax << ", " << ay << ") - (" << bx << ", " << by << ")";
        }
        EXPECT_EQ(differing, 0);
    }
}

// ---- Pictures --------------------------------------------------------------------------

// A picture taken from another surface is the surface's own copy: drawing on
// the other afterwards neither copies its frame nor changes the picture.
TEST_F(Blank, PictureFromAnotherSurfaceDoesNotShareItsPixels)
{
    s.Line(0, 0, 99, 49, vb::vbRed);
    Surface stored(100, 50);
    stored.setPicture(s.Image());
    // Taking Image() for another surface must not make the next drawing reallocate this surface's
    // frame.
    const uchar* frame = s.image().constBits();
    s.Line(0, 49, 99, 0, vb::vbBlue);
    EXPECT_EQ(s.image().constBits(), frame);
    EXPECT_EQ(vb::fromQRgb(stored.Picture().pixel(0, 49)), vb::vbWhite);
    EXPECT_EQ(vb::fromQRgb(stored.Picture().pixel(0, 0)), vb::vbRed);
    // Storing again at the same size reuses the picture's pixels.
    const uchar* picture = stored.Picture().constBits();
    stored.setPicture(s.Image());
    EXPECT_EQ(stored.Picture().constBits(), picture);
    EXPECT_EQ(vb::fromQRgb(stored.Picture().pixel(0, 49)), vb::vbBlue);
}

QImage checker(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, ((x + y) % 2) ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return img;
}

TEST_F(Blank, PictureReplacesTheDrawingAndKeepsTheScale)
{
    s.Scale(0, 10, 10, 0);
    s.Line(0, 0, 10, 10, vb::vbGreen);
    s.setPicture(checker(20, 10));
    EXPECT_DOUBLE_EQ(s.ScaleTop(), 10);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -10);
    EXPECT_EQ(pixelAt(s, 0, 0), vb::vbBlue);
    EXPECT_EQ(pixelAt(s, 1, 0), vb::vbRed);
    // The 20x10 picture covers only the top-left corner. Elsewhere setPicture leaves the back
    // colour, and the earlier line is gone.
    EXPECT_EQ(pixelAt(s, 50, 40), vb::vbWhite); // beyond the picture: back colour, old line gone
    s.PSet(5, 5, vb::vbGreen);
    s.Cls();
    EXPECT_EQ(pixelAt(s, 50, 25), vb::vbWhite);
    EXPECT_EQ(pixelAt(s, 1, 0), vb::vbRed); // Cls puts the picture back
    // Cls also resets the current point to user 0.
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);

    s.setAutoSize(true);
    s.setPicture(checker(20, 10));
    EXPECT_EQ(s.pixelsWide(), 20);
    EXPECT_EQ(s.pixelsHigh(), 10);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -10); // still the user scale
    // Auto-size shrinks the surface to 20 by 10 but keeps the 10-unit user scale, so y 0 now lands
    // on row 9.
    EXPECT_EQ(s.pixelY(0), 9);

    // An empty image removes the picture and leaves only the back colour.
    s.setPicture(QImage());
    EXPECT_FALSE(s.hasPicture());
    EXPECT_EQ(inked(s, vb::vbWhite).size(), 0u);
}

TEST_F(Blank, BackColorClears)
{
    s.Line(0, 0, 99, 49);
    s.setBackColor(vb::vbCyan);
    EXPECT_EQ(inked(s, vb::vbCyan).size(), 0u);
}

TEST_F(Blank, ResizeKeepsDrawingAndUserScale)
{
    s.Scale(0, 10, 10, 0);
    s.PSet(0, 10, vb::vbRed); // top-left pixel
    // The top-left pixels are kept, and the user scale stretches to the new size: x 10 maps to 199
    // and y 0 to 79.
    s.setSurfaceSize(200, 80);
    EXPECT_EQ(pixelAt(s, 0, 0), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 150, 70), vb::vbWhite);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 10);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -10);
    EXPECT_EQ(s.pixelX(10), 199);
    EXPECT_EQ(s.pixelY(0), 79);
    s.ScalePixels();
    s.setSurfaceSize(30, 20);
    // Under the pixel scale, the scale follows the pixel size instead.
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 30);
    EXPECT_EQ(pixelAt(s, 0, 0), vb::vbRed);
}

TEST_F(Blank, SizeTooLargeToHoldKeepsTheDrawing)
{
    s.PSet(3, 4, vb::vbRed);
    // Sizes whose image Qt refuses to allocate (its rows would overflow), so
    // that no allocator is asked for the memory.
    constexpr int most = std::numeric_limits<int>::max();
    for (const auto& [w, h] : {std::pair{1 << 30, 10}, std::pair{most, most}}) {
        s.setSurfaceSize(w, h);
        // A size Qt cannot allocate leaves the old 100x50 image and its drawing in place.
        EXPECT_EQ(s.image().size(), QSize(100, 50));
        EXPECT_EQ(pixelAt(s, 3, 4), vb::vbRed);
        s.PSet(5, 6, vb::vbBlue); // still drawable
        EXPECT_EQ(pixelAt(s, 5, 6), vb::vbBlue);
    }
    s.setSurfaceSize(120, 60);
    EXPECT_EQ(s.image().size(), QSize(120, 60));
    EXPECT_EQ(pixelAt(s, 3, 4), vb::vbRed);
}

TEST_F(Blank, PaintPictureStretchesNearestNeighbour)
{
    QImage src(2, 1, QImage::Format_RGB32);
    src.setPixel(0, 0, qRgb(255, 0, 0));
    src.setPixel(1, 0, qRgb(0, 255, 0));
    // The 2x1 source stretched to 8 by 4 gives each source pixel a 4x4 block: red in columns 10 to
    // 13, green in 14 to 17.
    s.PaintPicture(src, 10, 10, 8, 4);
    EXPECT_EQ(pixelAt(s, 10, 10), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 13, 13), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 14, 10), vb::vbGreen);
    EXPECT_EQ(pixelAt(s, 17, 13), vb::vbGreen);
    EXPECT_EQ(pixelAt(s, 18, 10), vb::vbWhite);
    EXPECT_EQ(pixelAt(s, 10, 14), vb::vbWhite);
    s.PaintPicture(src, 30, 10); // natural size
    EXPECT_EQ(pixelAt(s, 30, 10), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 31, 10), vb::vbGreen);
    EXPECT_EQ(pixelAt(s, 32, 10), vb::vbWhite);
    // A negative width draws leftward from x 40, so red lands on 40 and green on 39.
    s.PaintPicture(src, 40, 10, -2.0, 1.0); // mirrored
    EXPECT_EQ(pixelAt(s, 40, 10), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 39, 10), vb::vbGreen);
    // Only source pixel (1,0), the green one, is stretched to 3 by 3 from (50,10), so (52,12)
    // falls inside it.
    s.PaintPicture(src, 50, 10, 3.0, 3.0, QRect(1, 0, 1, 1)); // part of the source
    EXPECT_EQ(pixelAt(s, 52, 12), vb::vbGreen);

    // A see-through picture leaves the drawing where it is transparent.
    QImage icon(2, 2, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixel(1, 1, qRgba(0, 0, 255, 255));
    s.BoxFill(60, 10, 70, 20, vb::vbYellow);
    // Scaled four times, source pixel (1,1) covers 62 to 63 in both directions. The transparent
    // pixels leave the yellow showing.
    s.PaintPicture(icon, 60, 10, 4.0, 4.0);
    EXPECT_EQ(pixelAt(s, 60, 10), vb::vbYellow);
    EXPECT_EQ(pixelAt(s, 62, 12), vb::vbBlue);
    EXPECT_EQ(pixelAt(s, 63, 13), vb::vbBlue);
    EXPECT_EQ(pixelAt(s, 64, 14), vb::vbYellow);
}

TEST_F(Blank, WidePointIsADot)
{
    s.setDrawWidth(3);
    s.PSet(20, 20, vb::vbRed);
    // A three-pixel pen makes a point into a 3x3 square centred on it.
    EXPECT_EQ(inked(s, vb::vbWhite).size(), 9u);
    EXPECT_EQ(pixelAt(s, 19, 19), vb::vbRed);
    EXPECT_EQ(pixelAt(s, 21, 21), vb::vbRed);
}

TEST_F(Blank, DottedBoxRunsAroundTheCorners)
{
    s.setDrawStyle(vb::vbDot);
    s.Box(10, 10, 15, 13, vb::vbRed);
    // Perimeter walked clockwise from the top-left corner: 6 + 3 + 5 + 2 = 16 pixels,
    // three on, three off.
    const std::pair<int, int> walk[] = {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10},
                                        {15, 11}, {15, 12}, {15, 13}, {14, 13}, {13, 13}, {12, 13},
                                        {11, 13}, {10, 13}, {10, 12}, {10, 11}};
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(pixelAt(s, walk[k].first, walk[k].second), (k % 6) < 3 ? vb::vbRed : vb::vbWhite) << k;
    // The walk lights positions 0 to 2, 6 to 8 and 12 to 14, so 9 pixels.
    EXPECT_EQ(inked(s, vb::vbWhite).size(), 9u);
}

using Pixels = std::vector<std::pair<int, int>>;

// The dashed outline walked pixel by pixel around the whole box, then cut to the area.
Pixels walkWholeOutline(int left, int top, int right, int bottom, int w, int h, const vb::raster::Dash& dash)
{
    Pixels out;
    std::int64_t k = 0;
    // The dash counter advances on every perimeter pixel, including those cut away, so the
    // pattern's phase matches a walk of the whole box. The bottom and left sides are skipped when
    // the box is a single row or column, so no pixel is visited twice.
    auto put = [&](int x, int y) {
        if (dash.on(k++) && x >= 0 && x < w && y >= 0 && y < h)
            out.emplace_back(x, y);
    };
    for (int x = left; x <= right; ++x)
        put(x, top);
    for (int y = top + 1; y <= bottom; ++y)
        put(right, y);
    if (bottom > top)
        for (int x = right - 1; x >= left; --x)
            put(x, bottom);
    if (right > left)
        for (int y = bottom - 1; y > top; --y)
            put(left, y);
    return out;
}

Pixels clippedOutline(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, int w,
                      int h, const vb::raster::Dash& dash)
{
    Pixels out;
    vb::raster::dashedBoxOutline(left, top, right, bottom, w, h, dash,
                                 [&](int x, int y) { out.emplace_back(x, y); });
    return out;
}

TEST(DashedBoxOutline, WalksOnlyWhatLiesInsideWithTheSamePixels)
{
    constexpr int w = 20, h = 10;
    const struct {
        int left, top, right, bottom;
    } boxes[] = {
        {2, 2, 15, 7},    {-7, -3, 26, 14}, {-30, 4, 5, 40}, {12, -9, 33, 5},
        {-5, -5, -1, 20}, {3, 6, 3, 6},     {-4, 5, 30, 5},  {8, -20, 8, 30},
        {19, 9, 40, 12},  {-11, -11, 0, 0}, {21, 0, 25, 9},  {0, 0, w - 1, h - 1},
    };
    // Each dashed style from Dash to DashDotDot runs over boxes that are inside, straddling,
    // outside, degenerate, and exactly the whole area.
    for (int style = vb::vbDash; style <= vb::vbDashDotDot; ++style) {
        const vb::raster::Dash& dash = *vb::raster::dashFor(style);
        for (const auto& b : boxes) {
            SCOPED_TRACE(testing::Message() << "style " << style << " box " << b.left << "," << b.top << " "
                                            << b.right << "," << b.bottom);
            EXPECT_EQ(clippedOutline(b.left, b.top, b.right, b.bottom, w, h, dash),
                      walkWholeOutline(b.left, b.top, b.right, b.bottom, w, h, dash));
        }
    }
    // Corners a billion pixels away: only the few pixels inside are visited,
    // the dash where the whole walk would have it. 1e9 - 40 is a whole number of
    // every pattern's period (24 and 6).
    const vb::raster::Dash& dash = *vb::raster::dashFor(vb::vbDashDot);
    const std::int64_t far = 1'000'000'000;
    EXPECT_EQ(clippedOutline(-far, 3, 15, far, w, h, dash), walkWholeOutline(-40, 3, 15, 40, w, h, dash));
    // A box that surrounds the whole area has no visible edge, so it yields no pixels.
    EXPECT_EQ(clippedOutline(-far, -far, far, far, w, h, dash), Pixels());
}

TEST_F(Blank, DottedBoxWithFarOrMissingCornersDrawsOnlyTheVisibleEdges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    s.setDrawStyle(vb::vbDot);
    s.Box(nan, 10, 40, 20, vb::vbRed); // a NaN corner is far to the left
    int top = 0, right = 0, bottom = 0;
    for (const auto& [x, y] : inked(s, vb::vbWhite)) {
        // Only the top and bottom edges up to x 40 and the right edge between them may be inked,
        // because the left edge lies off the surface.
        EXPECT_TRUE((y == 10 || y == 20) ? x <= 40 : x == 40 && y > 10 && y < 20) << x << "," << y;
        top += y == 10;
        bottom += y == 20;
        right += x == 40 && y > 10 && y < 20;
    }
    EXPECT_GT(top, 10);
    EXPECT_GT(right, 2);
    EXPECT_GT(bottom, 10);
    s.Cls();
    // Edges a billion pixels out on all sides miss the surface entirely. When only the sides are
    // far away, the horizontal edges still cross it.
    s.Box(-1e9, -1e9, 1e9, 1e9, vb::vbRed); // around the whole surface
    EXPECT_TRUE(inked(s, vb::vbWhite).empty());
    s.Box(-1e9, 10, 1e9, 20, vb::vbRed);
    EXPECT_FALSE(inked(s, vb::vbWhite).empty());
}

// Lines drawn together give the pixels of the same lines drawn one by one,
// and leave the current point at the last end: thin, wide of both parities,
// under a mode that shows a pixel painted twice, with ends off the picture,
// far away or not finite, and short segments chained as a curve's are.
TEST(SurfaceLines, DrawsAsLineByLine)
{
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> near(-20, 100), step(-6, 6);
    for (const int width : {1, 2, 3, 4, 7}) {
        for (const int mode : {vb::vbCopyPen, vb::vbXorPen}) {
            // Even rounds chain short steps as a curve does, and odd rounds jump to random ends.
            for (int round = 0; round < 12; ++round) {
                std::vector<vb::Surface::LineEnds> lines;
                double x = near(random), y = near(random);
                for (int k = 0; k < 30; ++k) {
                    const double x2 = round % 2 ? near(random) : x + step(random);
                    const double y2 = round % 2 ? near(random) : y + step(random);
                    lines.push_back({x, y, x2, y2});
                    x = x2;
                    y = y2;
                }
                // The tail adds far ends, a NaN end, and a zero-length segment.
                lines.push_back({-1e9, 40, 1e9, 45});
                lines.push_back({10, std::numeric_limits<double>::quiet_NaN(), 20, 20});
                lines.push_back({30, 30, 30, 30});
                SCOPED_TRACE(testing::Message()
                             << "width " << width << " mode " << mode << " round " << round);
                vb::Surface one(80, 60), all(80, 60);
                for (vb::Surface* s : {&one, &all}) {
                    s->setBackColor(vb::vbBlack);
                    s->Cls();
                    s->Scale(0, 0, 79.5, 59.5);
                    s->setDrawWidth(width);
                    // XOR mode turns any pixel painted twice back to black, so the batch must not
                    // overlap where single calls do not.
                    s->setDrawMode(mode);
                }
                for (const auto& l : lines)
                    one.Line(l.x1, l.y1, l.x2, l.y2, vb::vbCyan);
                all.Lines(lines, vb::vbCyan);
                EXPECT_EQ(all.image(), one.image());
                // The current point must match exactly, not just closely, after the last line.
                EXPECT_EQ(all.CurrentX(), one.CurrentX());
                EXPECT_EQ(all.CurrentY(), one.CurrentY());
            }
        }
    }
}

} // namespace
