/*
 * Tests three drawing helpers against an in-memory vb::Surface. DeviceScale records a surface's
 * scale and turns scale coordinates into pixel coordinates; PAINT flood-fills from a point with
 * the surface's fill colour; Rotator writes text at an angle from the surface's current position.
 * Each helper is bound to a surface with take or setDevice, and must draw nothing before that or
 * on a surface with no area. Shared helpers build a white surface with black ink and measure where
 * the non-white pixels landed, which is how the fill and text tests check placement.
 */
#include "colour/DeviceScale.h"
#include "colour/PAINT.h"
#include "colour/Rotator.h"
#include "platform/controls/PictureBox.h"
#include "platform/surface/Surface.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Colours keep red in the lowest byte, so Red is 0xFF here and reads back from the image as
// qRgb(255, 0, 0).
constexpr vb::Color White = 0x00FFFFFF;
constexpr vb::Color Black = 0x00000000;
constexpr vb::Color Red = 0x000000FF;

// A white surface with black ink.
std::unique_ptr<vb::Surface> whiteSurface(int w, int h)
{
    auto s = std::make_unique<vb::Surface>(w, h);
    s->setBackColor(White);
    s->setForeColor(Black);
    // Cls clears to the back colour, so every pixel starts white and any later non-white pixel is
    // ink.
    s->Cls();
    return s;
}

// The smallest pixel rectangle holding every pixel that is not white.
QRect inkBounds(const QImage& image)
{
    // Starts null, and OR-ing a null rectangle with a pixel gives that pixel, so an image with no
    // ink yields an empty rectangle. The scan-line cast needs a 32-bit pixel format, and the alpha
    // byte is masked off.
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF)
                r |= QRect(x, y, 1, 1);
    }
    return r;
}

TEST(DeviceScale, RecordsTheUserScaleAndLeavesTheSurfaceAsItWas)
{
    auto s = whiteSurface(100, 200);
    // Left 0, top 100, right 2, bottom 0 on 100 x 200 pixels gives an x factor of 100 / 2 = 50 and
    // a y factor of 200 / -100 = -2. So y 100 maps to (100 - 100) × -2 = 0 and y 0 to (0 - 100) ×
    // -2 = 200.
    s->Scale(0, 100, 2, 0);
    DeviceScale d;
    d.take(s.get());
    EXPECT_EQ(d.xFactor(), 50.0f);
    EXPECT_EQ(d.yFactor(), -2.0f);
    EXPECT_EQ(d.ScaleToPixelY(100), 0);
    EXPECT_EQ(d.ScaleToPixelY(0), 200);
    EXPECT_EQ(d.ScaleToPixelX(1), 50);

    // A scale that single precision can't hold exactly is not touched.
    s->Scale(0.1, 0.3, 2.7, -1.1);
    // Kept as doubles so that an exact comparison shows take only reads the scale and writes
    // nothing back.
    const double before[] = {s->ScaleLeft(), s->ScaleTop(), s->ScaleWidth(), s->ScaleHeight()};
    d.take(s.get());
    EXPECT_EQ(s->ScaleMode(), vb::vbUser);
    EXPECT_EQ(s->ScaleLeft(), before[0]);
    EXPECT_EQ(s->ScaleTop(), before[1]);
    EXPECT_EQ(s->ScaleWidth(), before[2]);
    EXPECT_EQ(s->ScaleHeight(), before[3]);
    // The recorded origin is the single-precision value of the surface's own.
    EXPECT_EQ(d.left(), 0.1f);
    EXPECT_EQ(d.top(), 0.3f);

    s->setScaleMode(vb::vbTwips);
    d.take(s.get());
    EXPECT_EQ(s->ScaleMode(), vb::vbTwips);
    // In twips mode the factor is 1/15 pixel per twip, so 150 twips make 10 pixels.
    EXPECT_FLOAT_EQ(d.xFactor(), 1.0f / 15.0f);
    EXPECT_EQ(d.ScaleToPixelX(150), 10);
}

TEST(DeviceScale, RoundsHalvesToEvenAndKeepsTheOldScaleUntilTakenAgain)
{
    auto s = whiteSurface(10, 10);
    s->Scale(0, 0, 10, 10);
    DeviceScale d;
    d.take(s.get());
    // Scale 0 to 10 over 10 pixels gives a factor of 1, so 2.5 rounds down to the even 2, 3.5
    // rounds up to 4, and -0.5 rounds to 0.
    EXPECT_EQ(d.ScaleToPixelX(2.5f), 2);
    EXPECT_EQ(d.ScaleToPixelX(3.5f), 4);
    EXPECT_EQ(d.ScaleToPixelY(-0.5f), 0);

    s->Scale(0, 0, 5, 5);
    EXPECT_EQ(d.ScaleToPixelX(4), 4); // still the recorded scale
    d.take(s.get());
    // After the new take the factor is 10 / 5 = 2, so 4 becomes 8.
    EXPECT_EQ(d.ScaleToPixelX(4), 8);
}

TEST(DeviceScale, ASurfaceWithoutAreaMapsEverythingOffIt)
{
    // A default surface has no pixels, so every coordinate maps to the lowest 32-bit integer, off
    // any surface. Filling and writing on it must return without drawing.
    vb::Surface empty;
    DeviceScale d;
    d.take(&empty);
    EXPECT_EQ(d.ScaleToPixelX(1), std::numeric_limits<std::int32_t>::min());
    PAINT paint;
    paint.setDevice(&empty);
    paint.Flood(0, 0); // nothing to fill, and no fault
    Rotator rotator;
    rotator.setDevice(&empty);
    rotator.Label("x");
}

// A 100 x 100 surface on the scale 0-10 both ways, with a black square outline
// from (2, 2) to (8, 8), ready for a red solid fill.
std::unique_ptr<vb::Surface> squareOutline()
{
    // With 100 pixels over 10 units, the box runs from pixel 20 to pixel 80 on both axes.
    auto s = whiteSurface(100, 100);
    s->Scale(0, 0, 10, 10);
    s->Box(2, 2, 8, 8);
    s->setFillStyle(vb::vbFSSolid);
    s->setFillColor(Red);
    return s;
}

TEST(PAINT, FillsInsideAClosedOutlineOnly)
{
    auto s = squareOutline();
    PAINT paint;
    paint.setDevice(s.get());
    // Starts at pixel (50, 50), well inside the box.
    paint.Flood(5, 5);
    EXPECT_EQ(s->Point(5, 5), Red);
    // Pixel (25, 75), just inside the lower left corner of the outline.
    EXPECT_EQ(s->Point(2.5, 7.5), Red);
    EXPECT_EQ(s->Point(2, 5), Black); // the outline stays
    EXPECT_EQ(s->Point(1, 1), White);
    EXPECT_EQ(s->Point(9, 5), White);
}

TEST(PAINT, RunsOutThroughAGapInTheOutline)
{
    auto s = squareOutline();
    // Pixel (80, 50) turns white, so the fill escapes and reaches the far corners.
    s->PSet(8, 5, White); // one missing pixel in the right side
    PAINT paint;
    paint.setDevice(s.get());
    paint.Flood(5, 5);
    EXPECT_EQ(s->Point(5, 5), Red);
    EXPECT_EQ(s->Point(1, 1), Red);
    EXPECT_EQ(s->Point(9.9, 9.9), Red);
    EXPECT_EQ(s->Point(2, 5), Black);
}

TEST(PAINT, PaintsNothingFromTheOutlineOrBeforeADevice)
{
    auto s = squareOutline();
    // A copy of the pixels taken before both calls; any stroke by either Flood would make the
    // images differ.
    const QImage before = s->Image();
    PAINT paint;
    paint.Flood(5, 5); // no device yet
    paint.setDevice(s.get());
    paint.Flood(2, 5); // on the outline
    EXPECT_EQ(s->Image(), before);
}

TEST(PAINT, FollowsAnUpwardScale)
{
    auto s = whiteSurface(100, 100);
    // With top 10 and bottom 0, y 1 to 4 lands on pixel rows 90 to 60. So the start (2.5, 2.5) is
    // pixel (25, 75), and pixel (25, 25) lies above the square.
    s->Scale(0, 10, 10, 0); // y up: the square sits in the lower left
    s->Box(1, 1, 4, 4);
    s->setFillStyle(vb::vbFSSolid);
    s->setFillColor(Red);
    PAINT paint;
    paint.setDevice(s.get());
    paint.Flood(2.5f, 2.5f);
    EXPECT_EQ(s->image().pixel(25, 75), qRgb(255, 0, 0));
    EXPECT_EQ(s->image().pixel(25, 25), qRgb(255, 255, 255));
}

TEST(PAINT, ForgetsAPictureBoxThatIsGone)
{
    auto box = std::make_unique<vb::PictureBox>();
    box->resize(50, 50);
    PAINT paint;
    paint.setDevice(box.get());
    // The box is destroyed while PAINT still refers to it; the later Flood is expected to find a
    // device with no surface.
    box.reset();
    paint.Flood(1, 1);
    EXPECT_EQ(paint.device().surface(), nullptr);
}

TEST(Rotator, CellHeightFromPointsAndResolution)
{
    // Points times resolution over 72, with the fraction dropped: 8 × 96 / 72 = 10.67 gives 10,
    // and 8.25 × 96 / 72 = 11 exactly gives 11.
    EXPECT_EQ(Rotator::CellHeight(8, 96), 10);
    EXPECT_EQ(Rotator::CellHeight(14, 96), 18);
    EXPECT_EQ(Rotator::CellHeight(7.5, 96), 10);
    EXPECT_EQ(Rotator::CellHeight(12, 96), 16);
    EXPECT_EQ(Rotator::CellHeight(8.25, 96), 11);
}

TEST(Rotator, KeepsTheSurfacesFontStyleWithinTheCell)
{
    auto s = whiteSurface(10, 10);
    s->setFontSize(14);
    s->setFontBold(true);
    s->setFontItalic(true);
    s->setFontUnderline(true);
    s->setFontStrikethrough(true);
    // Asks for a font whose line fits in 18 pixels. The family and all four styles must survive,
    // and the size must stay above one pixel.
    const QFont f = Rotator::FontForCellHeight(*s, 18);
    EXPECT_EQ(f.family(), s->drawFont().family());
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_TRUE(f.strikeOut());
    // Measured against the surface's image, so the metrics use its resolution.
    EXPECT_LE(QFontMetrics(f, &s->image()).height(), 18);
    EXPECT_GT(f.pixelSize(), 1);
}

// Turned and plain text on a 200 x 200 surface whose y axis points up, the
// position (50, 25) being the pixel (100, 150).
struct TextCase {
    std::unique_ptr<vb::Surface> surface = whiteSurface(200, 200);
    Rotator rotator;
    TextCase()
    {
        // Two pixels per unit with y upward: x 50 gives 50 × 2 = 100 and y 25 gives (100 - 25) × 2
        // = 150.
        surface->Scale(0, 100, 100, 0);
        surface->setFontSize(14);
        surface->setCurrentX(50);
        surface->setCurrentY(25);
        rotator.setDevice(surface.get());
    }
};

TEST(Rotator, At90DegreesReadsUpwardToTheRightOfThePosition)
{
    TextCase t;
    t.rotator.setAngle(90);
    EXPECT_EQ(t.rotator.Angle(), 90);
    const QFont fontBefore = t.surface->drawFont();
    t.rotator.Label("HHHHHH");
    const QRect ink = inkBounds(t.surface->image());
    ASSERT_FALSE(ink.isEmpty());
    // 18 pixels for 14 points at 96, so the upward column must lie within x 100 to 117 and end at
    // or above row 150.
    const int cell = Rotator::CellHeight(14, 96);
    EXPECT_GE(ink.left(), 100);
    EXPECT_LT(ink.right(), 100 + cell);
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_GT(ink.height(), 2 * ink.width()); // a column, not a row
    // Nothing moved and the surface kept its font.
    EXPECT_EQ(t.surface->CurrentX(), 50);
    EXPECT_EQ(t.surface->CurrentY(), 25);
    EXPECT_EQ(t.surface->drawFont(), fontBefore);
    // So a second call writes over the first.
    const QImage once = t.surface->Image();
    t.rotator.Label("HHHHHH");
    // Drawn at the same spot again, the glyphs land on the same pixels and the image does not
    // change.
    EXPECT_EQ(t.surface->Image(), once);
}

TEST(Rotator, At0DegreesWritesAlongTheRowBelowThePosition)
{
    TextCase t;
    // No setAngle call is made, so the text is written at the rotator's starting angle.
    t.rotator.Label("HHHHHH");
    const QRect ink = inkBounds(t.surface->image());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 100);
    EXPECT_GE(ink.top(), 150);
    EXPECT_LT(ink.bottom(), 150 + Rotator::CellHeight(14, 96));
    EXPECT_GT(ink.width(), 2 * ink.height());
}

TEST(Rotator, WritesInTheForeColorAndNothingBeforeADevice)
{
    TextCase t;
    Rotator unset;
    // A Rotator never given a device draws nowhere, and the shared surface stays blank.
    unset.Label("HHHH");
    EXPECT_TRUE(inkBounds(t.surface->image()).isEmpty());
    t.surface->setForeColor(Red);
    t.rotator.setAngle(90);
    t.rotator.Label("HHHH");
    const QRect ink = inkBounds(t.surface->image());
    bool sawRed = false;
    // Every pixel of the ink box must be white or pure red, so the text may carry no blended
    // shades; at least one red pixel shows the fore colour was used.
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QRgb p = t.surface->image().pixel(x, y) & 0xFFFFFF;
            EXPECT_TRUE(p == 0xFFFFFF || p == 0xFF0000) << x << "," << y;
            sawRed = sawRed || p == 0xFF0000;
        }
    EXPECT_TRUE(sawRed);
}

} // namespace
