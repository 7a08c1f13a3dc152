#include "lessons/spectrum/SpectrumRules.h"

#include <QDir>

#include <gtest/gtest.h>

#include <limits>

using namespace spectrum;

namespace {
constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kWhite = 0xFFFFFF;
vb::Color rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}
} // namespace

TEST(SpectrumRules, FrequencyBoxesReadWholeTerahertz)
{
    const struct {
        double nm;
        const char* text;
    } cases[] = {
        {380, "789"}, {390, "769"}, {770, "389"}, {780, "384"}, {550.2, "545"}, {545.23, "550"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nm);
        EXPECT_EQ(wholeNumberText(frequencyOf(c.nm)), QString::fromLatin1(c.text));
    }
}

TEST(SpectrumRules, WholeNumbersRoundHalvesToEvenAndReadBackWithAPoint)
{
    EXPECT_EQ(wholeNumberText(544.5), "544");
    EXPECT_EQ(wholeNumberText(545.5), "546");
    EXPECT_EQ(wholeNumberOf("380.2857"), 380);
    EXPECT_EQ(wholeNumberOf("549.85"), 550);
    EXPECT_EQ(wholeNumberOf(" 545 "), 545);
    EXPECT_EQ(wholeNumberOf(""), 0);
    EXPECT_EQ(wholeNumberOf("abc"), 0);
    // Beyond the range of int: its nearest end.
    EXPECT_EQ(wholeNumberOf("1e20"), std::numeric_limits<int>::max());
    EXPECT_EQ(wholeNumberOf("-1e20"), std::numeric_limits<int>::min());
    EXPECT_EQ(wholeNumberText(frequencyOf(0)), QString::number(std::numeric_limits<int>::max()));
}

TEST(SpectrumRules, StripLineCountFollowsTheAccumulatedStep)
{
    const auto full = stripWavelengths(380, 780);
    ASSERT_EQ(full.size(), 1400u);
    EXPECT_DOUBLE_EQ(full.front(), 380);
    EXPECT_NEAR(full.back(), 779.714, 1e-3);
    const auto mid = stripWavelengths(400, 700);
    ASSERT_EQ(mid.size(), 1401u);
    EXPECT_NEAR(mid.back(), 700, 1e-9);
    EXPECT_LE(mid.back(), 700);
    EXPECT_TRUE(stripWavelengths(500, 500).empty());
}

TEST(SpectrumRules, VioletRuleBelow440ByFilter)
{
    // The violet at 400 nm is (131, 0, 181); at 500 nm the colour is (0, 255, 146).
    const struct {
        ColourFlags flags;
        vb::Color violet;
        vb::Color cyanGreen;
    } cases[] = {
        {{1, 1, 1}, rgb(131, 0, 181), rgb(0, 255, 146)}, // none
        {{1, 0, 0}, rgb(0, 0, 0), rgb(0, 0, 0)},         // red: black below 440
        {{1, 1, 0}, rgb(0, 0, 0), rgb(0, 255, 0)},       // yellow: black below 440
        {{0, 0, 1}, rgb(131, 0, 181), rgb(0, 0, 146)},   // blue: the violet keeps its red
        {{0, 1, 1}, rgb(131, 0, 181), rgb(0, 255, 146)}, // cyan: the violet keeps its red
        {{1, 0, 1}, rgb(131, 0, 181), rgb(0, 0, 146)},   // magenta: no rule
        {{0, 1, 0}, rgb(0, 0, 0), rgb(0, 255, 0)},       // green: no rule, the violet has no green
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags.red << c.flags.green << c.flags.blue);
        EXPECT_EQ(stripLineColour(131, 0, 181, 400, c.flags, Continuous), c.violet);
        EXPECT_EQ(stripLineColour(0, 255, 146, 500, c.flags, Continuous), c.cyanGreen);
    }
    // From 440 nm up the red filter keeps only red; the absorption continuum has no violet rule.
    EXPECT_EQ(stripLineColour(255, 190, 0, 600, {1, 0, 0}, Continuous), rgb(255, 0, 0));
    EXPECT_EQ(stripLineColour(131, 0, 181, 400, {0, 0, 1}, Absorption), rgb(0, 0, 181));
    EXPECT_EQ(stripLineColour(131, 0, 181, 400, {1, 0, 0}, Absorption), rgb(131, 0, 0));
}

TEST(SpectrumRules, EmphasisedElementLinesAreWider)
{
    EXPECT_EQ(elementLineWidth(u"Calcium", 1, EmissionLines), 3);
    EXPECT_EQ(elementLineWidth(u"Calcium", 2, Absorption), 3);
    EXPECT_EQ(elementLineWidth(u"Calcium", 3, EmissionLines), 1);
    EXPECT_EQ(elementLineWidth(u"Hydrogène", 6, EmissionLines), 2);
    EXPECT_EQ(elementLineWidth(u"Hydrogène", 7, Absorption), 3);
    EXPECT_EQ(elementLineWidth(u"Hydrogène", 5, Absorption), 1);
    EXPECT_EQ(elementLineWidth(u"Hélium", 1, EmissionLines), 1);
}

TEST(SpectrumRules, LabelColourByLightnessOfTheStrip)
{
    const struct {
        vb::Color pixel;
        vb::Color label;
    } cases[] = {
        {rgb(97, 0, 97), kWhite},                   // violet end: 2.55 L = 101.4
        {rgb(163, 255, 0), kBlack},                 // green-yellow
        {rgb(255, 0, 0), kBlack},                   // pure red: L = 76.5 > 50
        {rgb(0, 0, 255), kWhite},                   // pure blue: L = 28.05
        {rgb(0, 0, 0), kWhite},                     // black strip of the line spectrum
        {rgb(255, 255, 255), kBlack}, {-1, kWhite}, // outside the surface
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixel);
        EXPECT_EQ(labelColourOfPixel(c.pixel), c.label);
    }
    // The threshold is L = 50, not 127.5: red 167 (L = 50.1) is black, red 166 (L = 49.8) white.
    EXPECT_EQ(contrastColour(167, 0, 0), kBlack);
    EXPECT_EQ(contrastColour(166, 0, 0), kWhite);
}

TEST(SpectrumRules, WavelengthTicks)
{
    EXPECT_EQ(wavelengthTicks(380, 780, 50), (std::vector<int>{380, 430, 480, 530, 580, 630, 680, 730, 780}));
    EXPECT_EQ(wavelengthTicks(400, 700, 50), (std::vector<int>{380, 430, 480, 530, 580, 630, 680, 730}));
    EXPECT_EQ(wavelengthTicks(380, 780, 1).size(), 401u);
    EXPECT_EQ(wavelengthTicks(700, 710, 400), (std::vector<int>{380, 780}));
}

TEST(SpectrumRules, FrequencyTicksAlignOn790)
{
    std::vector<int> every50;
    for (int f = 380; f <= 790; f += 50)
        every50.push_back(f);
    EXPECT_EQ(frequencyTicks(380, 780, 50), every50);
    EXPECT_EQ(frequencyTicks(400, 700, 50), every50);
    // 780 THz lies at 384.35 nm (on a 380-780 strip), 380 THz at 788.93 nm (off it).
    EXPECT_NEAR(wavelengthOf(780), 384.35, 0.005);
    EXPECT_NEAR(wavelengthOf(380), 788.93, 0.005);
}

TEST(SpectrumRules, SpanRuleKeepsTenNanometres)
{
    EXPECT_EQ(pushedHighBar(700, 705), 710);
    EXPECT_EQ(pushedHighBar(380, 390), std::nullopt);
    EXPECT_EQ(pushedHighBar(770, 780), std::nullopt);
    EXPECT_EQ(pushedLowBar(380, 385), 375); // the bar's range (390 up) never asks this
    EXPECT_EQ(pushedLowBar(500, 505), 495);
    EXPECT_EQ(pushedLowBar(380, 390), std::nullopt);
}

TEST(SpectrumRules, ReadoutOfTheWavelengthUnderThePointer)
{
    const Readout r = readoutAt(550);
    EXPECT_EQ(r.waveLength, QString::fromUtf8("Longueur d'onde : 550 nm"));
    EXPECT_EQ(r.frequency, QString::fromUtf8("Fréquence : 545 THz"));
    EXPECT_EQ(r.rgb, QString::fromUtf8("Codage RGB : R=163 G=255 B=0"));
    EXPECT_EQ(r.red, 163);
    // The texts round the pointer's wavelength; the colour is that of the wavelength
    // itself, not of its rounded value (550.2 nm has a red of 163.6).
    const Readout p = readoutAt(550.2);
    EXPECT_EQ(p.waveLength, QString::fromUtf8("Longueur d'onde : 550 nm"));
    EXPECT_EQ(p.frequency, QString::fromUtf8("Fréquence : 545 THz"));
    EXPECT_EQ(p.rgb, QString::fromUtf8("Codage RGB : R=164 G=255 B=0"));
    const Readout v = readoutAt(380);
    EXPECT_EQ(v.rgb, QString::fromUtf8("Codage RGB : R=97 G=0 B=97"));
}

TEST(SpectrumRules, FilterFlags)
{
    const struct {
        int r, g, b;
    } expected[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 0}, {1, 1, 1}};
    for (int i = 0; i < 7; ++i) {
        const ColourFlags f = filterFlags(i);
        EXPECT_EQ(f.red, expected[i].r) << i;
        EXPECT_EQ(f.green, expected[i].g) << i;
        EXPECT_EQ(f.blue, expected[i].b) << i;
    }
}

TEST(SpectrumRules, ColorBoxSpinnersStayInRange)
{
    EXPECT_EQ(frequencySpinnerFor(545), 550);
    EXPECT_EQ(frequencySpinnerFor(780), 384);
    EXPECT_EQ(frequencySpinnerFor(380), 789);
    EXPECT_EQ(wavelengthSpinnerFor(384), 780); // 780.7 nm would leave the range
    EXPECT_EQ(wavelengthSpinnerFor(789), 380);
    EXPECT_EQ(wavelengthSpinnerFor(550), 545);
    for (int w = kColorBoxWaveMin; w <= kColorBoxWaveMax; ++w) {
        const int f = frequencySpinnerFor(w);
        EXPECT_GE(f, kColorBoxFrqMin);
        EXPECT_LE(f, kColorBoxFrqMax);
    }
    for (int f = kColorBoxFrqMin; f <= kColorBoxFrqMax; ++f) {
        const int w = wavelengthSpinnerFor(f);
        EXPECT_GE(w, kColorBoxWaveMin);
        EXPECT_LE(w, kColorBoxWaveMax);
    }
}

TEST(SpectrumRules, SwatchFileNames)
{
    const QString folder = QDir::tempPath();
    EXPECT_EQ(proposedSwatchName(folder, "545", "550"), QDir(folder).filePath("545nm550THz"));
    // A box that kept the clicked wavelength with its decimals still gives whole numbers.
    EXPECT_EQ(proposedSwatchName(folder, "380.2857", "788.3"), QDir(folder).filePath("380nm788THz"));
    EXPECT_FALSE(proposedSwatchName(folder, "545", "550").contains('\\'));
    EXPECT_EQ(swatchFileName("/tmp/a/545nm550THz"), "/tmp/a/545nm550THz.bmp");
    EXPECT_EQ(swatchFileName("/tmp/a/x.bmp"), "/tmp/a/x.bmp");
    EXPECT_EQ(swatchFileName("/tmp/a/x.BMP"), "/tmp/a/x.BMP");
}
