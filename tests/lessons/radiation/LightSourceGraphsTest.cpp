// The daylight, illuminant and solar graphs drawn on plain surfaces: the stated
// values of their curves, labels and marks.

#include "colour/SpectColor.h"
#include "lessons/radiation/IlluminantD_Graph.h"
#include "lessons/radiation/Illuminants_Graph.h"
#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/Sun_Spectral_Graph.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

using namespace Rayonnement_et_sources;
using namespace Sun_Spectral;

namespace {

// Draws the daylight, illuminant and solar graphs onto off-screen surfaces and checks chosen
// pixels, read back in data coordinates through Point, against the model's own values. Each graph
// is drawn in two steps: an axes call that also stores the background in the hidden surface, then
// a curve call that draws over it. Calling the axes again clears any earlier curves. A
// FakeRandomService supplies the random colour values and counts each randomize call.
constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kWhite = 0xFFFFFF;
constexpr vb::Color kRed = 0x0000FF;

// Counts the pixels of exactly this colour over the whole image. It is used to prove that nothing
// red was drawn anywhere.
int countColour(const vb::Surface& s, vb::Color colour)
{
    int n = 0;
    const QImage& img = s.image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += vb::fromQRgb(img.pixel(x, y)) == colour;
    return n;
}

// These are the surfaces an IlluminantDView draws on. pic starts with a white background, and
// hidden stays empty until the axes store the background in it.
struct DaylightSurfaces {
    vb::Surface pic{700, 560};
    vb::Surface hidden;
    vb::Surface copy{700, 560};
    DaylightSurfaces() { pic.setBackColor(kWhite); }
    // The slider value is the negative temperature, as on the window's slider. The two true flags
    // are passed as they stand, while label, body and point switch the temperature label, the
    // black-body curve and the red normalisation point.
    IlluminantDView view(int slider, bool label = true, bool body = true, bool point = true)
    {
        return IlluminantDView{pic, hidden, copy, slider, true, true, label, body, point};
    }
};

} // namespace

TEST(DaylightGraph, TemperatureLabels)
{
    const struct {
        float T;
        const char* label;
    } cases[] = {{6496, "6500 K"},       {6500, "6504 K (D65)"}, {5000, "5003 K (D50)"},
                 {5500, "5503 K (D55)"}, {7500, "7504 K (D75)"}, {3998, "4000 K"},
                 {24986, "25000 K"},     {6501, "6505 K"}};
    // The label shows the displayed temperature, rounded, and names a preset only for its exact
    // temperature. So 6500 is D65, but 6501 and 6496 get no name.
    for (const auto& c : cases)
        EXPECT_EQ(IlluminantDLabel(c.T), QString::fromUtf8(c.label)) << c.T;
}

TEST(DaylightGraph, D65CurveBlackBodyAndNormalisationPoint)
{
    DaylightSurfaces s;
    test_support::FakeRandomService random;
    DessinAxesIlluminantD(s.view(-6500));
    EXPECT_TRUE(s.hidden.hasPicture());
    // The red point at 560 nm and 100 overwrites both curves. The black body is divided by its own
    // value at 560 nm, so it also passes through 100 there.
    DessinCourbeIlluminantD(s.view(-6500), random);
    EXPECT_EQ(s.pic.Point(460, 117.8122), kBlack);
    EXPECT_EQ(s.pic.Point(560, 100), kRed) << "the red point sits on both curves at 560 nm";
    EXPECT_EQ(s.pic.Point(350, LuminancePlanck(350, 6500) / (LuminancePlanck(560, 6500) / 100)), kBlack);
    EXPECT_EQ(random.randomizes, 0) << "black curves draw no random colour";

    // Without the options only the illuminant is drawn: no red at all.
    DessinAxesIlluminantD(s.view(-6500));
    // The axes were just redrawn, which cleared the earlier curves, so any red or black seen next
    // comes only from this call.
    DessinCourbeIlluminantD(s.view(-6500, false, false, false), random);
    EXPECT_EQ(countColour(s.pic, kRed), 0);
    EXPECT_NE(s.pic.Point(350, LuminancePlanck(350, 6500) / (LuminancePlanck(560, 6500) / 100)), kBlack);
}

TEST(DaylightGraph, RandomColoursStayDark)
{
    DaylightSurfaces s;
    test_support::FakeRandomService random;
    // Three random values make one colour: 0.999, 0.5 and 0.0 become 155, 78 and 0. This is
    // consistent with each channel being the value times 155, rounded, so the curve never gets
    // lighter than 155 per channel.
    random.values = {0.999f, 0.5f, 0.0f};
    DessinAxesIlluminantD(s.view(-6500));
    IlluminantDView v = s.view(-6500);
    v.blackCurve = false;
    DessinCourbeIlluminantD(v, random);
    EXPECT_EQ(random.randomizes, 1);
    EXPECT_EQ(s.pic.Point(460, 117.8122), vb::RGB(155, 78, 0));
}

TEST(IlluminantsGraph, PowersAndNames)
{
    // Index 14 is D65, computed from the daylight model, while indices 0 and 11 read the table
    // columns for A and F10. The short name is the text before the colon.
    EXPECT_NEAR(IlluminantPower(14, 460), 117.8122, 1e-9);
    EXPECT_EQ(IlluminantPower(0, 830), 261.6);
    EXPECT_EQ(IlluminantPower(11, 605), 8.31);
    EXPECT_EQ(IlluminantShortName(QStringLiteral("D65 : lumière du jour à midi")), QStringLiteral("D65"));
    EXPECT_EQ(IlluminantShortName(QStringLiteral("F10 : Philips TL85, Ultralume 50")), QStringLiteral("F10"));
}

TEST(IlluminantsGraph, CurvesCutAtTheOrdinateMaximumAndFillUnderThem)
{
    vb::Surface pic(700, 500), hidden, copy(700, 500);
    pic.setBackColor(kBlack);
    test_support::FakeRandomService random;
    // A slider value of -100 sets the ordinate maximum to 100. Both trailing lists start empty, so
    // no illuminant is ticked.
    IlluminantsView v{pic, hidden, copy, -100, true, true, false, false, {}, {}};
    DessinAxesIlluminants(v);
    const QImage axesOnly = pic.Image();
    DessinCourbesIlluminants(v, random);
    EXPECT_EQ(pic.Image(), axesOnly) << "no illuminant ticked: the axes alone";

    // A passes 100 after 560 nm, so from 565 nm on its curve is held along the top edge instead of
    // leaving the graph.
    v.shown[0] = true; // A, cut from 565 nm on
    DessinCourbesIlluminants(v, random);
    EXPECT_EQ(pic.Point(500, SpectreIlluminantCIE(500, 0)), kWhite) << "Noir/Blanc on black: white curves";
    EXPECT_EQ(pic.Point(700, 100), kWhite) << "held along the top edge";

    // With the fill on, the area under the curve takes each wavelength's spectral colour. Across
    // the three drawings, randomize was called only once.
    v.spectrumFill = true;
    v.axisColourCurves = false;
    DessinAxesIlluminants(v);
    DessinCourbesIlluminants(v, random);
    EXPECT_EQ(pic.Point(500, 20), colour::SpectColor::WavelengthToColor(500));
    EXPECT_EQ(random.randomizes, 1) << "one seed per redraw";
}

TEST(SolarGraph, StatedPeaksAndCeiling)
{
    // The peak follows Wien's law: about 500 nm at 5800 K, 362 nm at 8000 K and 966 nm at 3000 K.
    // The ceiling is 2.5 with a strict comparison, and at 8000 K the black body stays above it up
    // to 880 nm.
    EXPECT_EQ(SunPeakWavelength(5800), 500);
    EXPECT_NEAR(LuminanceMaxPlanck(5800) * kBlackBodyScale, 2.0148, 5e-5);
    EXPECT_FALSE(aboveSunCeiling(LuminanceMaxPlanck(5800) * kBlackBodyScale));
    EXPECT_EQ(SunPeakWavelength(8000), 362);
    // frequencyTHz divides the speed of light in m/s by the wavelength in nm and then by 1000. For
    // example, 299792458 / 362 / 1000 ≈ 828.2, which is shown as 828.
    EXPECT_EQ(frequencyTHz(362), 299792458.0 / 362 / 1000);
    EXPECT_EQ(wholeNumberText(frequencyTHz(362)), QStringLiteral("828"));
    EXPECT_TRUE(aboveSunCeiling(SunBlackBodyValue(250, 8000)));
    EXPECT_TRUE(aboveSunCeiling(SunBlackBodyValue(880, 8000)));
    EXPECT_FALSE(aboveSunCeiling(SunBlackBodyValue(885, 8000)));
    EXPECT_EQ(SunPeakWavelength(3000), 966);
    EXPECT_NEAR(LuminanceMaxPlanck(3000) * kBlackBodyScale, 0.0746, 5e-5);
    EXPECT_FALSE(aboveSunCeiling(2.5)) << "a value equal to the ceiling is not clipped";
    const struct {
        int T;
        int nm;
    } colourRange[] = {{3700, 783}, {3800, 763}, {7600, 381}, {7700, 376}};
    // The temperatures sit on either side of where the peak enters or leaves the 380 to 780 nm
    // range.
    for (const auto& c : colourRange)
        EXPECT_EQ(SunPeakWavelength(c.T), c.nm) << c.T;
}

TEST(SolarGraph, FullDrawingThenBlackBodyLayer)
{
    vb::Surface pic(900, 600), hidden, copy(900, 600);
    pic.setBackColor(kWhite);
    SunView v{pic, hidden, copy, true, true, true, true, true};
    DessinAxesSoleil(v);
    DessinSpectreSoleil(v);
    ASSERT_TRUE(hidden.hasPicture());
    // The stored background holds no red, so the black body and its peak mark are drawn over it
    // afterwards by DessinCorpsNoirSoleil.
    EXPECT_EQ(countColour(hidden, kRed), 0) << "the stored background holds no black body";
    DessinCorpsNoirSoleil(v, 5800);
    const vb::Color green500 = colour::SpectColor::WavelengthToColor(500);
    // The black-body curve takes the spectral colour of its peak, which is 500 nm at 5800 K.
    EXPECT_EQ(pic.Point(1500, SunBlackBodyValue(1500, 5800)), green500);
    EXPECT_EQ(pic.Point(500, 1.8), kRed) << "the peak mark, above the fill";
    // A pixel spans about 3 nm here: the last stripe drawn on it shows.
    bool filled = false;
    for (int nm = 597; nm <= 603; ++nm)
        filled = filled || pic.Point(600, 0.5) == colour::SpectColor::WavelengthToColor(nm);
    EXPECT_TRUE(filled) << "the visible fill";

    // The peak mark goes with the curve.
    v.blackBody = false;
    // Redrawing from the axes clears the black-body layer. With blackBody off, neither the peak
    // mark nor the curve comes back.
    DessinAxesSoleil(v);
    DessinSpectreSoleil(v);
    DessinCorpsNoirSoleil(v, 5800);
    EXPECT_NE(pic.Point(500, 1.8), kRed);
    EXPECT_NE(pic.Point(1500, SunBlackBodyValue(1500, 5800)), green500);
}
