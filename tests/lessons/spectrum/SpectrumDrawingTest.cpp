#include "lessons/spectrum/SpectColor.h"
#include "lessons/spectrum/SpectralLines.h"

#include "colour/SpectColor.h"
#include "platform/surface/Surface.h"

#include <gtest/gtest.h>

#include <map>

using namespace spectrum;

namespace {

constexpr vb::Color kBlack = 0x000000;

int red(vb::Color c)
{
    return c & 0xFF;
}
int green(vb::Color c)
{
    return (c >> 8) & 0xFF;
}
int blue(vb::Color c)
{
    return (c >> 16) & 0xFF;
}

// A strip and its copy surface, drawn like a window hands them over.
struct Strip {
    explicit Strip(int w = 800, int h = 60) : pic(w, h), copy(w, h) {}
    void draw(int mode, double lower = 380, double upper = 780, ColourFlags f = {},
              const QString& element = {}, bool fraunhofer = false)
    {
        spectrum::SpectColor::DessinSpectre({&pic, &copy, fraunhofer, element}, f.red, f.green, f.blue, mode,
                                            lower, upper);
    }
    // The colour of the pixel column at a wavelength, at mid-height.
    vb::Color at(double nm) const { return pic.Point(nm, 25); }
    // How many pixel columns around the wavelength's column differ from black.
    int litRun(double nm) const
    {
        return run(nm, [](vb::Color c) { return c != kBlack; });
    }
    int blackRun(double nm) const
    {
        return run(nm, [](vb::Color c) { return c == kBlack; });
    }
    template <class Pred> int run(double nm, Pred pred) const
    {
        const int px = pic.pixelX(nm);
        const int y = pic.pixelY(25);
        auto colourAt = [&](int x) { return vb::fromQRgb(pic.image().pixel(x, y)); };
        if (!pred(colourAt(px)))
            return 0;
        int lo = px, hi = px;
        while (lo > 0 && pred(colourAt(lo - 1)))
            --lo;
        while (hi + 1 < pic.pixelsWide() && pred(colourAt(hi + 1)))
            ++hi;
        return hi - lo + 1;
    }
    vb::Surface pic;
    vb::Surface copy;
};

} // namespace

TEST(SpectrumDrawing, ContinuumColoursEachColumnByTheLastLineDrawnThere)
{
    Strip s(700, 40); // fewer pixels than lines: every column carries several
    s.draw(Continuous);
    std::map<int, vb::Color> expected;
    for (double w : stripWavelengths(380, 780))
        expected[s.pic.pixelX(w)] = colour::SpectColor::WavelengthToColor(w);
    ASSERT_EQ(expected.size(), 700u);
    for (const auto& [px, colour] : expected)
        ASSERT_EQ(vb::fromQRgb(s.pic.image().pixel(px, 20)), colour) << "column " << px;
    // Both pictures carry the strip's scale.
    for (const vb::Surface* p : {&s.pic, &s.copy}) {
        EXPECT_DOUBLE_EQ(p->ScaleLeft(), 380);
        EXPECT_DOUBLE_EQ(p->ScaleWidth(), 400);
        EXPECT_DOUBLE_EQ(p->ScaleTop(), 0);
        EXPECT_DOUBLE_EQ(p->ScaleHeight(), 50);
    }
}

TEST(SpectrumDrawing, WideContinuumLeavesNoBackgroundBetweenLines)
{
    Strip s(1920, 30); // 1,400 lines over 1,920 columns
    s.draw(Continuous);
    EXPECT_EQ(s.pic.Point(380, 25), vb::RGB(97, 0, 97));
    s.pic.setBackColor(vb::RGB(1, 2, 3));
    s.draw(Continuous, 400, 700);
    const QImage& img = s.pic.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_NE(vb::fromQRgb(img.pixel(x, y)), vb::RGB(1, 2, 3)) << x << ", " << y;
    // Each column takes the colour of the line at or just left of it.
    const auto lines = stripWavelengths(400, 700);
    for (int x = 0; x < img.width(); x += 37) {
        const double w = s.pic.toUserX(x);
        double line = lines.front();
        for (double l : lines)
            if (s.pic.pixelX(l) <= x)
                line = l;
        EXPECT_EQ(vb::fromQRgb(img.pixel(x, 10)), colour::SpectColor::WavelengthToColor(line))
            << "at " << w << " nm";
    }
}

// A strip of bands is drawn as one row copied down. A picture of the back
// colour leaves the cleared strip as it was but makes the bands run down the
// full height: both ways must give the same pixels, whatever the raster
// mode, size, bounds, filters and mode.
TEST(SpectrumDrawing, BandsCopiedDownAreTheBandsDrawnDown)
{
    struct Case {
        int w, h, mode;
        double lower, upper;
        ColourFlags flags;
        int drawMode;
        const char* element;
    };
    const Case cases[] = {
        {1920, 300, Continuous, 380, 780, {1, 1, 1}, vb::vbCopyPen, ""},
        {1401, 7, Continuous, 380, 780, {0, 0, 1}, vb::vbCopyPen, ""},
        {3001, 2, Absorption, 400, 700, {1, 1, 1}, vb::vbCopyPen, "Calcium"},
        {2000, 1, Continuous, 380, 780, {1, 0, 1}, vb::vbXorPen, ""},
        {2800, 45, Absorption, 380, 781, {1, 1, 0}, vb::vbMergePen, "Hydrogène"},
        {1500, 33, Continuous, 500, 501, {1, 1, 1}, vb::vbNotCopyPen, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " mode " << c.mode << " " << c.lower << "-"
                                          << c.upper << " raster " << c.drawMode);
        Strip plain(c.w, c.h), full(c.w, c.h);
        QImage back(c.w, c.h, QImage::Format_RGB32);
        back.fill(vb::toQRgb(vb::RGB(40, 50, 60)));
        for (Strip* s : {&plain, &full}) {
            s->pic.setBackColor(vb::RGB(40, 50, 60));
            s->pic.setDrawMode(c.drawMode);
        }
        full.pic.setPicture(back);
        for (Strip* s : {&plain, &full})
            s->draw(c.mode, c.lower, c.upper, c.flags, QString::fromUtf8(c.element), true);
        EXPECT_EQ(plain.pic.Image(), full.pic.Image());
        EXPECT_EQ(plain.pic.CurrentX(), full.pic.CurrentX());
        EXPECT_EQ(plain.pic.CurrentY(), full.pic.CurrentY());
    }
}

TEST(SpectrumDrawing, FiltersAndTheVioletRule)
{
    Strip s(800, 30);
    s.draw(Continuous, 380, 780, filterFlags(0)); // red
    EXPECT_EQ(s.at(400), kBlack);
    EXPECT_EQ(s.at(435), kBlack);
    EXPECT_EQ(s.at(600), vb::RGB(255, 0, 0));
    EXPECT_EQ(s.at(500), kBlack);

    s.draw(Continuous, 380, 780, filterFlags(5)); // yellow
    EXPECT_EQ(s.at(400), kBlack);
    EXPECT_EQ(blue(s.at(500)), 0);
    EXPECT_EQ(green(s.at(500)), 255);

    s.draw(Continuous, 380, 780, filterFlags(2)); // blue: the violet keeps its red
    EXPECT_GT(red(s.at(400)), 0);
    EXPECT_GT(blue(s.at(400)), 0);
    EXPECT_EQ(s.at(470), vb::RGB(0, 0, 255));
    EXPECT_EQ(s.at(600), kBlack);

    s.draw(Continuous, 380, 780, filterFlags(4)); // cyan
    EXPECT_GT(red(s.at(400)), 0);
    EXPECT_EQ(red(s.at(600)), 0);
}

TEST(SpectrumDrawing, FraunhoferLinesCrossTheContinuum)
{
    Strip s(1600, 30); // 4 pixels per nm
    s.draw(Continuous, 380, 780, {}, {}, true);
    const auto f = fraunhoferLines();
    for (std::size_t i = 4; i < 29; ++i) // entries 5 to 29 lie on the strip
        EXPECT_EQ(s.at(f[i]), kBlack) << f[i];
    EXPECT_EQ(s.blackRun(656.281), 1);
    EXPECT_NE(s.at(650), kBlack);
    EXPECT_EQ(s.pic.DrawWidth(), 1);
    // Unticked, the same strip has no black line.
    s.draw(Continuous);
    EXPECT_NE(s.at(656.281), kBlack);
}

TEST(SpectrumDrawing, EmissionLinesOnBlack)
{
    Strip s(1600, 30);
    s.draw(EmissionLines, 380, 780, {}, QString());
    EXPECT_EQ(s.pic.BackColor(), kBlack);
    const QImage& img = s.pic.image();
    for (int x = 0; x < img.width(); ++x)
        ASSERT_EQ(vb::fromQRgb(img.pixel(x, 15)), kBlack);

    s.draw(EmissionLines, 380, 780, {}, QString::fromUtf8("Calcium"));
    EXPECT_EQ(s.litRun(393.37), 3);
    EXPECT_EQ(s.litRun(396.85), 3);
    EXPECT_EQ(s.litRun(422.67), 1);
    EXPECT_EQ(s.at(422.67), colour::SpectColor::WavelengthToColor(422.67));
    EXPECT_EQ(s.at(612.22), colour::SpectColor::WavelengthToColor(612.22));

    s.draw(EmissionLines, 380, 780, {}, QString::fromUtf8("Hydrogène"));
    EXPECT_EQ(s.litRun(486.13), 2);
    EXPECT_EQ(s.litRun(656.28), 2);
    EXPECT_EQ(s.litRun(434.05), 1);
    EXPECT_EQ(s.pic.DrawWidth(), 2);

    // Helium right after Hydrogen: its own lines are one pixel wide.
    s.draw(EmissionLines, 380, 780, {}, QString::fromUtf8("Hélium"));
    EXPECT_EQ(s.litRun(587.56), 1);
    EXPECT_EQ(s.pic.DrawWidth(), 1);

    // Potassium on 380-700 nm: only its two violet lines are on the strip.
    s.draw(EmissionLines, 380, 700, {}, QString::fromUtf8("Potassium"));
    int lit = 0;
    for (int x = 0; x < img.width(); ++x)
        lit += vb::fromQRgb(s.pic.image().pixel(x, 15)) != kBlack;
    EXPECT_GE(lit, 1);
    EXPECT_LE(lit, 2);
    EXPECT_NE(s.at(404.41), kBlack);
}

TEST(SpectrumDrawing, AbsorptionLinesInBlackOnTheContinuum)
{
    Strip s(1600, 30);
    s.draw(Absorption, 380, 780, {}, QString::fromUtf8("Sodium"));
    EXPECT_EQ(s.at(589), kBlack);
    EXPECT_EQ(s.at(589.59), kBlack);
    EXPECT_EQ(s.at(600), colour::SpectColor::WavelengthToColor(s.pic.toUserX(s.pic.pixelX(600))));
    EXPECT_NE(s.at(560), kBlack);

    s.draw(Absorption, 380, 780, {}, QString::fromUtf8("Hydrogène"));
    EXPECT_EQ(s.blackRun(486.13), 3);
    EXPECT_EQ(s.blackRun(656.28), 3);
    EXPECT_EQ(s.blackRun(434.05), 1);
    EXPECT_EQ(s.pic.DrawWidth(), 3);

    // An unknown element leaves the bare continuum.
    s.draw(Absorption, 380, 780, {}, QString::fromUtf8("sodium"));
    EXPECT_NE(s.at(589), kBlack);
}

TEST(SpectrumDrawing, UnknownModeLeavesBothPicturesCleared)
{
    Strip s(300, 20);
    s.pic.setBackColor(vb::RGB(10, 20, 30));
    s.copy.setBackColor(vb::RGB(10, 20, 30));
    s.copy.Line(0, 0, 299, 19, vb::RGB(255, 255, 255));
    s.draw(3);
    for (const vb::Surface* p : {&s.pic, &s.copy}) {
        const QImage& img = p->image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ASSERT_EQ(vb::fromQRgb(img.pixel(x, y)), vb::RGB(10, 20, 30));
    }
}
