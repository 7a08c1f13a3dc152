/*
 * Tests Surface::Circle and the fills drawn with it on a 120 by 100 surface with a white back
 * colour and a black fore colour. The full helper clears the surface, draws a whole ellipse and
 * returns the set of pixels that differ from white, as found by inked. Most tests compare such
 * sets against arcs, scales, aspect ratios, widths and dash styles. The rest probe single pixels
 * with Point to check fill styles, FloodFill borders and the hatch of Box.
 */
#include "platform/surface/Surface.h"
#include "support/SurfacePixels.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <set>
#include <tuple>
#include <utility>

namespace {

using test_support::inked;
using vb::Color;
using vb::Surface;
using Pixels = std::set<std::pair<int, int>>;

constexpr double Pi = std::numbers::pi;

// Each test gets a fresh surface from the fixture, so scale and style changes do not carry over.
struct Circles : ::testing::Test {
    Surface s{120, 100};
    void SetUp() override
    {
        s.setBackColor(vb::vbWhite);
        s.setForeColor(vb::vbBlack);
    }
    // A colour of -1 draws in the fore colour, and empty start and end angles draw the whole
    // ellipse.
    Pixels full(double x, double y, double r, double aspect = 1.0)
    {
        s.Cls();
        s.Circle(x, y, r, -1, {}, {}, aspect);
        return inked(s, vb::vbWhite);
    }
};

TEST_F(Circles, QuarterArcsCoverExactlyTheCirclesPixels)
{
    // Both the library's pi and a slightly shorter one, as a caller may write it.
    for (double pi : {Pi, 3.14159265358979}) {
        for (auto [r, aspect, width] : std::initializer_list<std::tuple<double, double, int>>{{20, 1.0, 1},
                                                                                              {7.5, 1.0, 1},
                                                                                              {33, 1.0, 1},
                                                                                              {25, 0.5, 1},
                                                                                              {25, 1.6, 1},
                                                                                              {20, 1.0, 3},
                                                                                              {18, 0.7, 2}}) {
            SCOPED_TRACE(testing::Message() << "r " << r << " aspect " << aspect << " width " << width);
            s.setDrawWidth(width);
            const Pixels circle = full(60, 50, r, aspect);
            Pixels arcs;
            // With the shorter pi, the fourth quarter ends just short of 2 pi, so the four arcs
            // must still meet without gaps.
            for (int q = 0; q < 4; ++q) {
                s.Cls();
                s.Circle(60, 50, r, -1, q * pi / 2, (q + 1) * pi / 2, aspect);
                const Pixels quarter = inked(s, vb::vbWhite);
                EXPECT_FALSE(quarter.empty());
                for (const auto& p : quarter)
                    EXPECT_TRUE(circle.count(p)) << "stray pixel " << p.first << "," << p.second;
                arcs.insert(quarter.begin(), quarter.end());
            }
            // The union must equal the circle exactly, so no pixel is lost at the joins between
            // quarters.
            EXPECT_EQ(arcs, circle);
        }
    }
}

TEST_F(Circles, ArcRunsCounterClockwiseOnTheScreenWhateverTheScale)
{
    // Scale(0, 100, 120, 0) makes y grow upward, yet the arc must still run up the screen from 3
    // o'clock.
    for (bool yUp : {false, true}) {
        if (yUp)
            s.Scale(0, 100, 120, 0);
        else
            s.ScalePixels();
        s.Cls();
        const double cy = 50;
        // With centre (60, 50) and radius 20, 3 o'clock is pixel (80, 50) and 12 o'clock is (60,
        // 30) in both scales, since in the upward scale y 50 is row 100 - 50 = 50.
        s.Circle(60, cy, 20, -1, 0.0, Pi / 2); // from 3 o'clock up to 12 o'clock
        const Pixels arc = inked(s, vb::vbWhite);
        EXPECT_TRUE(arc.count({80, 50})) << yUp;
        EXPECT_TRUE(arc.count({60, 30})) << yUp;
        EXPECT_FALSE(arc.count({60, 70})) << yUp;
        EXPECT_FALSE(arc.count({40, 50})) << yUp;
    }
}

TEST_F(Circles, RadiusIsInHorizontalUnits)
{
    s.Scale(0, 0, 240, 50); // 2 units per pixel across, 0.5 down
    // The radius of 40 units is 20 pixels across, and the vertical radius is also 20 pixels, which
    // is 10 units in this scale.
    s.Circle(120, 25, 40);
    EXPECT_EQ(s.Point(120 + 40, 25), vb::vbBlack); // 20 px right
    EXPECT_EQ(s.Point(120, 25 - 10), vb::vbBlack); // 20 px up = 10 units
    EXPECT_EQ(s.Point(120, 25), vb::vbWhite);
}

TEST_F(Circles, AspectSetsTheOtherRadius)
{
    // Aspect 0.5 on radius 30 gives a vertical radius of 15, so the top is at row 35 and row 20
    // stays blank.
    const Pixels flat = full(60, 50, 30, 0.5);
    EXPECT_TRUE(flat.count({90, 50}));
    EXPECT_TRUE(flat.count({60, 35}));
    EXPECT_FALSE(flat.count({60, 20}));
    // Aspect 2 keeps 30 as the vertical radius and halves the horizontal one to 15, which puts the
    // right edge at x 75.
    const Pixels tall = full(60, 50, 30, 2.0); // radius is the vertical one
    EXPECT_TRUE(tall.count({60, 20}));
    EXPECT_TRUE(tall.count({75, 50}));
}

TEST_F(Circles, OutlineIsABarrierForAFill)
{
    s.Circle(60, 50, 25);
    s.setFillStyle(vb::vbFSSolid);
    s.setFillColor(vb::vbRed);
    s.FloodFill(60, 50);
    const QImage& img = s.image();
    EXPECT_EQ(vb::fromQRgb(img.pixel(60, 50)), vb::vbRed);
    EXPECT_EQ(vb::fromQRgb(img.pixel(2, 2)), vb::vbWhite);
    // The top of the ring is at row 50 - 25 = 25, so row 24 lies outside it and the fill must not
    // reach it.
    EXPECT_EQ(vb::fromQRgb(img.pixel(60, 24)), vb::vbWhite);
}

TEST_F(Circles, SolidFillStyleFillsInsideTheOutline)
{
    s.setFillStyle(vb::vbFSSolid);
    s.setFillColor(vb::vbYellow);
    s.Circle(60, 50, 20, vb::vbBlue);
    EXPECT_EQ(s.Point(60, 50), vb::vbYellow);
    // The outline takes the given colour at x 80, the fill covers x 79 inside it, and x 81 outside
    // stays white.
    EXPECT_EQ(s.Point(80, 50), vb::vbBlue);
    EXPECT_EQ(s.Point(79, 50), vb::vbYellow);
    EXPECT_EQ(s.Point(81, 50), vb::vbWhite);
    // An open arc is not filled; a pie (both radius lines) is.
    s.Cls();
    s.Circle(60, 50, 20, vb::vbBlue, 0.0, Pi / 2);
    EXPECT_EQ(s.Point(65, 45), vb::vbWhite);
    s.Cls();
    // Both angles are negative, so a radius line is drawn to each; the arc runs from 0 to pi/2,
    // which fills the upper right quarter and leaves the lower left white.
    s.Circle(60, 50, 20, vb::vbBlue, -1e-9, -Pi / 2);
    EXPECT_EQ(s.Point(65, 45), vb::vbYellow);
    EXPECT_EQ(s.Point(55, 55), vb::vbWhite);
    EXPECT_EQ(s.Point(70, 50), vb::vbBlue); // the radius line along 3 o'clock
    EXPECT_EQ(s.Point(60, 40), vb::vbBlue); // and along 12 o'clock
}

TEST_F(Circles, NegativeAngleDrawsTheRadius)
{
    // The arc runs counter-clockwise from 9 o'clock to 6 o'clock over the lower left; only the
    // negative start gets a radius line.
    s.Circle(60, 50, 20, -1, -Pi, Pi * 1.5);
    EXPECT_EQ(s.Point(50, 50), vb::vbBlack); // radius to 9 o'clock
    EXPECT_EQ(s.Point(60, 60), vb::vbWhite); // none to 6 o'clock
    EXPECT_EQ(s.Point(60, 70), vb::vbBlack); // the arc's end
    EXPECT_EQ(s.Point(80, 50), vb::vbWhite); // the arc skips the right side
}

TEST_F(Circles, HatchFillMarksEveryEighthRow)
{
    s.setFillStyle(vb::vbHorizontalLine);
    s.setFillColor(vb::vbRed);
    s.BoxFill(0, 0, 119, 99, vb::vbWhite);
    s.Box(10, 10, 50, 50);
    int red = 0;
    for (int y = 11; y < 50; ++y)
        red += s.Point(30, y) == vb::vbRed ? 1 : 0;
    // Only rows 11 to 49 are counted, which keeps the box's own edges at rows 10 and 50 out of the
    // tally.
    EXPECT_EQ(red, 5); // rows 16, 24, 32, 40, 48
}

TEST_F(Circles, FloodFillStopsAtTheExactBorderColour)
{
    // A ring in a colour one step away from the border colour does not hold the fill.
    s.Box(10, 10, 40, 40, vb::vbBlack);
    // RGB(1, 0, 0) differs from black by one step in red.
    s.Box(60, 10, 90, 40, vb::RGB(1, 0, 0));
    s.setFillStyle(vb::vbFSSolid);
    s.setFillColor(vb::vbGreen);
    s.FloodFill(25, 25, vb::vbBlack);
    EXPECT_EQ(s.Point(25, 25), vb::vbGreen);
    EXPECT_EQ(s.Point(5, 5), vb::vbWhite);
    // The near-black ring is not a border, so this fill escapes into the whole area outside the
    // black box.
    s.FloodFill(75, 25, vb::vbBlack);
    EXPECT_EQ(s.Point(75, 25), vb::vbGreen);
    EXPECT_EQ(s.Point(5, 5), vb::vbGreen);
    EXPECT_EQ(s.Point(60, 20), vb::vbGreen); // the near-black ring is painted over
    EXPECT_EQ(s.Point(10, 20), vb::vbBlack);
    // A seed on the border colour paints nothing.
    const QImage before = s.Image();
    s.setFillColor(vb::vbRed);
    s.FloodFill(10, 20, vb::vbBlack);
    // Image() returns a copy, so before keeps the state from ahead of the fill.
    EXPECT_EQ(s.Image(), before);
    // Outside the surface: nothing either.
    s.FloodFill(-5, 20, vb::vbBlack);
    EXPECT_EQ(s.Image(), before);
}

TEST_F(Circles, WideOutlineHasTheGivenThickness)
{
    s.setDrawWidth(3);
    const Pixels ring = full(60, 50, 20);
    EXPECT_TRUE(ring.count({79, 50}));
    // A width of 3 centres the pen on the outline at x 80 and covers x 79 to 81.
    EXPECT_TRUE(ring.count({80, 50}));
    EXPECT_TRUE(ring.count({81, 50}));
    EXPECT_FALSE(ring.count({78, 50}));
    EXPECT_FALSE(ring.count({82, 50}));
}

TEST_F(Circles, DottedOutlineKeepsHalfTheCirclesPixels)
{
    const Pixels circle = full(60, 50, 30);
    s.setDrawStyle(vb::vbDot);
    const Pixels dotted = full(60, 50, 30);
    for (const auto& p : dotted)
        EXPECT_TRUE(circle.count(p));
    // The dotted circle should keep about half of the solid circle's pixels, within 3.
    EXPECT_NEAR(static_cast<double>(dotted.size()), circle.size() / 2.0, 3.0);
    // Drawn twice in invert mode it leaves nothing behind.
    s.Cls();
    s.setDrawMode(vb::vbInvert);
    s.Circle(60, 50, 30, -1, 0.3, 5.0);
    s.Circle(60, 50, 30, -1, 0.3, 5.0);
    // Inverting twice restores a pixel only if each draw touches it once, so any pixel drawn twice
    // within one arc would remain visible.
    EXPECT_TRUE(inked(s, vb::vbWhite).empty());
}

TEST_F(Circles, TinyAndOffSurfaceCircles)
{
    const Pixels dot = full(5, 5, 0);
    // A radius of 0 inks just the centre pixel.
    EXPECT_EQ(dot, (Pixels{{5, 5}}));
    EXPECT_TRUE(full(-500, -500, 10).empty());
    // A huge circle around the surface leaves it blank without a long walk.
    EXPECT_TRUE(full(60, 50, 1e6).empty());
    s.setFillStyle(vb::vbFSSolid);
    s.setFillColor(vb::vbRed);
    s.Cls();
    // The angles -0.5 and -1.0 radians are about 28.6 and 57.3 degrees; (65, 45) lies at 45
    // degrees inside the pie, while (60, 45), straight up at 90 degrees, lies outside it.
    s.Circle(60, 50, 1e6, -1, -0.5, -1.0); // a huge pie, filled between 29 and 57 degrees
    EXPECT_EQ(s.Point(65, 45), vb::vbRed);
    EXPECT_EQ(s.Point(60, 45), vb::vbWhite);
}

} // namespace
