#include "lessons/spectrum/SpectColor.h"

#include "platform/surface/Surface.h"

#include <gtest/gtest.h>

using namespace spectrum;

namespace {

constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kWhite = 0xFFFFFF;

struct ScaledStrip {
    ScaledStrip() : pic(1600, 200), copy(1600, 200) {}
    void draw(int mode, double lower, double upper, const spectrum::SpectColor::ScaleSettings& s,
              const QString& element = {})
    {
        spectrum::SpectColor::DessinSpectre({&pic, &copy, false, element}, 1, 1, 1, mode, lower, upper);
        spectrum::SpectColor::DessinGraduations(pic, s, lower, upper);
    }
    vb::Surface pic;
    vb::Surface copy;
};

} // namespace

TEST(SpectrumScales, TicksTakeTheContrastColourOfTheStrip)
{
    ScaledStrip s;
    s.draw(Continuous, 380, 780, {});
    // Wavelength ticks run from y = 45 to 50: white over the blue at 430 nm,
    // black over the green at 530 nm and over the red at 680 nm.
    EXPECT_EQ(s.pic.Point(430, 49), kWhite);
    EXPECT_EQ(s.pic.Point(530, 49), kBlack);
    EXPECT_EQ(s.pic.Point(680, 49), kBlack);
    // Frequency ticks run from y = 0 to 5 at the wavelength of each frequency:
    // 480 THz (624.6 nm, orange) black, 780 THz (384.35 nm, violet) white.
    EXPECT_EQ(s.pic.Point(wavelengthOf(480), 1), kBlack);
    EXPECT_EQ(s.pic.Point(wavelengthOf(780), 1), kWhite);
    EXPECT_EQ(s.pic.DrawWidth(), 1);
    EXPECT_EQ(s.pic.DrawStyle(), 0);
    EXPECT_EQ(s.pic.FontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(s.pic.FontSize(), 8);
}

TEST(SpectrumScales, LabelsAreWhiteOnTheLineSpectrum)
{
    ScaledStrip s;
    s.draw(EmissionLines, 380, 780, {}, QString::fromUtf8("Sodium"));
    EXPECT_EQ(s.pic.Point(530, 49), kWhite);
    EXPECT_EQ(s.pic.ForeColor(), kWhite);
    // The area around a label now holds white text pixels over the black strip.
    int white = 0;
    for (double x = 520; x <= 540; x += 0.25)
        for (double y = 30; y < 45; y += 0.25)
            white += s.pic.Point(x, y) == kWhite;
    EXPECT_GT(white, 0);
}

TEST(SpectrumScales, UntickedScalesDrawNothingButSetTheFont)
{
    ScaledStrip s;
    spectrum::SpectColor::DessinSpectre({&s.pic, &s.copy, false, {}}, 1, 1, 1, Continuous, 400, 700);
    s.pic.setDrawWidth(3);
    s.pic.setForeColor(vb::RGB(1, 2, 3));
    const QImage before = s.pic.image().copy();
    spectrum::SpectColor::DessinGraduations(s.pic, {false, 50, false, 50}, 400, 700);
    EXPECT_EQ(s.pic.image(), before);
    EXPECT_EQ(s.pic.ForeColor(), kWhite);
    EXPECT_EQ(s.pic.DrawWidth(), 3);
    EXPECT_EQ(s.pic.FontName(), QStringLiteral("MS Sans Serif"));
}

TEST(SpectrumScales, OnlyTheChosenScaleIsDrawn)
{
    ScaledStrip s;
    s.draw(Continuous, 400, 700, {true, 50, false, 50});
    // A wavelength tick at 530 nm, but no frequency tick at 480 THz's place.
    EXPECT_EQ(s.pic.Point(530, 49), kBlack);
    const double x480 = wavelengthOf(480);
    EXPECT_EQ(s.pic.Point(x480, 1), s.pic.Point(x480, 25));

    s.draw(Continuous, 400, 700, {false, 50, true, 50});
    EXPECT_EQ(s.pic.Point(x480, 1), kBlack);
    EXPECT_EQ(s.pic.Point(530, 49), s.pic.Point(530, 25));
}
