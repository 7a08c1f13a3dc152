// The drawing routines on bare surfaces: what they leave alone, and the early
// redraws that must not hang or divide by a zero scale.

#include "colour/SpectColor.h"
#include "lessons/solutions/Absorbance.h"
#include "lessons/solutions/AbsorbanceDrawing.h"
#include "lessons/solutions/BeerLambertDrawing.h"
#include "lessons/solutions/SpectraCurves.h"
#include "platform/numeric/Numeric.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <set>

namespace {

Absorbance::AbsorbanceView absorbanceView()
{
    Absorbance::AbsorbanceView v;
    v.ticked[0] = true;
    return v;
}

Beer_Lambert::BeerView beerView()
{
    Beer_Lambert::BeerView v;
    v.ticked.fill(true);
    return v;
}

} // namespace

TEST(SolutionsDrawing, ZeroOrdinateMaximumDrawsNothingAndReturns)
{
    // A redraw before the ordinate slider holds its range reads 0.
    vb::Surface graph(400, 300), copy(400, 300), plot(400, 300), montage(400, 200);
    graph.setBackColor(vb::vbBlack);
    auto a = absorbanceView();
    a.ordoMax = 0;
    a.diagram = true;
    Absorbance::DessinAxesAbsorbance(a, graph, copy);
    Absorbance::DessinSpectresAbsorption(a, graph);
    EXPECT_EQ(graph.Point(200, 150), vb::vbBlack); // pixel scale left untouched: cleared only

    auto b = beerView();
    b.ordoMax = 0;
    plot.setBackColor(vb::vbWhite);
    Beer_Lambert::DessinAxesSpectreBeer(b, graph, copy);
    Beer_Lambert::DessinSpectresBeer(b, graph, *test_support::fakes().random);
    Beer_Lambert::DessinLoiBeer(b, plot, copy);
    EXPECT_EQ(plot.Point(200, 150), vb::vbWhite);
}

TEST(SolutionsDrawing, RoutinesOfAHiddenGraphLeaveItsSurfacesAlone)
{
    vb::Surface graph(300, 200), copy(300, 200), montage(300, 150);
    graph.setBackColor(vb::vbWhite);
    graph.Scale(0, 0, 1, 1);
    copy.Scale(0, 0, 1, 1);
    montage.setBackColor(vb::RGB(1, 2, 3));
    graph.PSet(0.5, 0.5, vb::RGB(9, 9, 9));
    const QImage before = graph.Image();

    auto b = beerView();
    b.courbe = 1; // plot alone: the spectrum routines do nothing
    Beer_Lambert::DessinAxesSpectreBeer(b, graph, copy);
    Beer_Lambert::DessinSpectresBeer(b, graph, *test_support::fakes().random);
    b.courbe = 0; // spectra alone: the plot routine does nothing
    Beer_Lambert::DessinLoiBeer(b, graph, copy);
    EXPECT_EQ(graph.Image(), before);
    EXPECT_EQ(graph.ScaleWidth(), 1);
    EXPECT_EQ(copy.ScaleWidth(), 1);

    auto a = absorbanceView();
    a.diagram = false;
    EXPECT_FALSE(Absorbance::DessinSpectrophotometre(a, montage).has_value());
    EXPECT_EQ(montage.Point(10, 10), vb::RGB(1, 2, 3));
}

TEST(SolutionsDrawing, AxesGiveTheCopySurfaceTheGraphScale)
{
    vb::Surface graph(500, 300), copy(200, 100);
    graph.setBackColor(vb::vbWhite);
    auto a = absorbanceView();
    a.diagram = true;
    Absorbance::DessinAxesAbsorbance(a, graph, copy);
    EXPECT_EQ(copy.ScaleLeft(), 380);
    EXPECT_DOUBLE_EQ(copy.ScaleTop(), 1.04 * 1.8);
    EXPECT_DOUBLE_EQ(copy.ScaleTop() + copy.ScaleHeight(), -0.12 * 1.8);
    EXPECT_EQ(graph.Point(400, 0.9), vb::vbBlack); // frame in the contrast colour

    auto b = beerView();
    b.courbe = 1;
    vb::Surface plot(500, 300);
    plot.setBackColor(vb::vbBlack);
    Beer_Lambert::DessinLoiBeer(b, plot, copy);
    EXPECT_EQ(copy.ScaleLeft(), -5);
    EXPECT_NEAR(copy.ScaleTop() + copy.ScaleHeight(), -0.07 * 0.8, 1e-12);
    EXPECT_EQ(plot.Point(100, 0.4), vb::vbWhite);
    // The crosses take the colour of the wavelength, on either background.
    EXPECT_EQ(plot.Point(0, 0.012), colour::SpectColor::WavelengthToColor(530));
}

TEST(SolutionsDrawing, NoConcentrationTickedLeavesTheOriginCrossAlone)
{
    vb::Surface plot(500, 300), copy(500, 300);
    plot.setBackColor(vb::vbWhite);
    // Dark pixels where the coefficient is written, left of the first grid line.
    auto coefficientPixels = [&plot] {
        int dark = 0;
        for (double x = 1; x < 9; x += 0.25) {
            for (double y = 0.72; y < 0.795; y += 0.005)
                dark += plot.Point(x, y) == vb::vbBlack;
        }
        return dark;
    };
    auto b = beerView();
    Beer_Lambert::DessinLoiBeer(b, plot, copy);
    EXPECT_GT(coefficientPixels(), 0);

    b.ticked.fill(false);
    Beer_Lambert::DessinLoiBeer(b, plot, copy);
    EXPECT_EQ(plot.Point(0, 0.012), colour::SpectColor::WavelengthToColor(530));
    EXPECT_EQ(plot.Point(55, 0.4), vb::vbWhite); // no line
    EXPECT_EQ(coefficientPixels(), 0);           // no coefficient, even with its box ticked
}

TEST(SolutionsDrawing, RandomColoursGiveEveryCurveOfARedrawItsOwnColour)
{
    // The program's own generator, seeded as at start-up (a fixed seed here).
    vb::Services real = vb::makeQtServices();
    real.random->randomize();
    vb::Surface graph(600, 400), copy(600, 400);
    graph.setBackColor(vb::vbWhite);
    auto b = beerView();
    b.names = false;
    b.randomColours = true;
    Beer_Lambert::DessinAxesSpectreBeer(b, graph, copy);
    const auto colours = [](const QImage& image) {
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        return seen;
    };
    const std::set<QRgb> axes = colours(graph.Image());
    Beer_Lambert::DessinSpectresBeer(b, graph, *real.random);
    std::set<QRgb> curves = colours(graph.Image());
    for (QRgb c : axes)
        curves.erase(c);
    EXPECT_EQ(curves.size(), 6u);
}

// At any size the absorbance fill is continuous: no background shows between
// two stripes of the fill.
TEST(SolutionsDrawing, FillStripesMeetAtLargeSizes)
{
    for (QSize size : {QSize(600, 400), QSize(1900, 1000), QSize(3000, 1400)}) {
        SCOPED_TRACE(size.width());
        vb::Surface graph(size.width(), size.height());
        graph.setBackColor(vb::vbBlack);
        graph.Scale(380, 2.1, 790, -0.1);
        const std::vector<std::vector<double>> flat{
            std::vector<double>(static_cast<std::size_t>(solutions::GraphRowCount()), 1.0)};
        Absorbance::DessinCourbesSpectres(graph, 2.0, flat, true, {},
                                          [](std::size_t) { return vb::vbWhite; });
        const int row = graph.pixelY(0.5);
        int background = 0;
        // From the second stripe: the first, at 400 nm, is a single pixel wide.
        for (int x = graph.pixelX(402); x <= graph.pixelX(700); ++x)
            background += vb::fromQRgb(graph.image().pixel(x, row)) == vb::vbBlack;
        EXPECT_EQ(background, 0);
    }
}

// The fill paints each stripe only where no later curve's stripe of its row
// goes: the picture stays the one every stripe of every curve in full gives, with the real spectra at
// several sizes and ordinate maxima (many rows clipped to the same height),
// and with made-up heights of both signs, zeros, ties and gaps.
TEST(SolutionsDrawing, FillOfUncoveredPartsMatchesEveryStripeInFull)
{
    const auto rows = static_cast<std::size_t>(solutions::GraphRowCount());
    std::vector<std::vector<double>> spectra;
    for (int k = 0; k < Absorbance::kSolutions; ++k) {
        std::vector<double>& a = spectra.emplace_back();
        for (std::size_t r = 0; r < rows; ++r)
            a.push_back(Absorbance::SolutionAbsorbance(k, static_cast<int>(r)));
    }
    std::vector<std::vector<double>> madeUp(5, std::vector<double>(rows));
    const double levels[] = {0.0, 0.3, -0.03, 0.7, std::nan(""), 0.3, -0.08, 1.2, 0.0, 0.9, -0.05};
    for (std::size_t i = 0; i < madeUp.size(); ++i)
        for (std::size_t r = 0; r < rows; ++r)
            madeUp[i][r] = levels[(r * (i + 3) + i) % std::size(levels)];

    struct Case {
        int w, h;
        double amax;
        const std::vector<std::vector<double>>* absorbances;
    };
    const Case cases[] = {
        {1920, 1080, 1.8, &spectra}, {700, 450, 0.6, &spectra}, {2600, 1300, 3.0, &spectra},
        {900, 600, 1.0, &madeUp},    {333, 777, 0.8, &madeUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " amax " << c.amax);
        vb::Surface every(c.w, c.h), shown(c.w, c.h);
        for (vb::Surface* s : {&every, &shown}) {
            s->setBackColor(vb::vbBlack);
            s->Cls();
            s->Scale(380, 1.04 * c.amax, 790, -0.12 * c.amax);
        }
        const auto colourOf = [](std::size_t i) {
            return Absorbance::SolutionColour(static_cast<int>(i % 12));
        };
        // Every stripe of every curve, the way the fill was first drawn.
        std::vector<double> wavelengths;
        for (std::size_t r = 0; r < rows; ++r)
            wavelengths.push_back(Absorbance::RowWavelength(static_cast<int>(r)));
        const double step = std::fabs(every.pixelX(wavelengths.back()) - every.pixelX(wavelengths.front())) /
                            static_cast<double>(rows - 1);
        every.setDrawStyle(vb::vbSolid);
        for (const auto& a : *c.absorbances) {
            const solutions::ClippedCurve curve = solutions::ClipCurve(wavelengths, a, c.amax);
            for (std::size_t r = 0; r < rows; ++r) {
                every.setDrawWidth(r == 0 ? 1 : std::max(4, static_cast<int>(std::ceil(step)) + 1));
                every.Line(wavelengths[r], 0, wavelengths[r], curve.fillHeight[r],
                           colour::SpectColor::WavelengthToColor(wavelengths[r]));
            }
        }
        Absorbance::DessinCourbesSpectres(every, c.amax, *c.absorbances, false, {}, colourOf);
        Absorbance::DessinCourbesSpectres(shown, c.amax, *c.absorbances, true, {}, colourOf);
        EXPECT_EQ(shown.image(), every.image());
    }
}
