// Axis labels, clipped curves and the spectrophotometer diagram's numbers.

#include "lessons/solutions/SpectraCurves.h"
#include "lessons/solutions/Absorbance.h"
#include "platform/numeric/Numeric.h"
#include "platform/numeric/ProgramIdentity.h"
#include "support/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solutions;

TEST(SpectraCurves, AbscissaLabelsInBothUnits)
{
    const char* frequency[] = {"749", "666", "600", "545", "500", "461", "428", "400", "384"};
    for (std::size_t i = 0; i < kAbscissaTicks.size(); ++i) {
        EXPECT_EQ(AbscissaLabel(kAbscissaTicks[i], false), QString::number(kAbscissaTicks[i]));
        EXPECT_EQ(AbscissaLabel(kAbscissaTicks[i], true), QString::fromLatin1(frequency[i]));
    }
}

TEST(SpectraCurves, AbsorbanceOrdinateLevels)
{
    const test_support::DecimalSeparator point('.');
    const auto at18 = AbsorbanceOrdinateLevels(1.8);
    ASSERT_EQ(at18.size(), 10u);
    EXPECT_EQ(vb::Format(at18.back(), QStringLiteral("0.0")), QStringLiteral("1.8"));
    const auto at17 = AbsorbanceOrdinateLevels(1.7);
    EXPECT_EQ(vb::Format(at17.back(), QStringLiteral("0.0")), QStringLiteral("1.6"));
    EXPECT_EQ(AbsorbanceOrdinateLevels(0.4).size(), 3u);
    EXPECT_EQ(AbsorbanceOrdinateLevels(3.0).size(), 16u);
}

TEST(SpectraCurves, GraphsStopAtTheFirstRowBeyond780)
{
    EXPECT_EQ(GraphRowCount(), 242);
}

TEST(SpectraCurves, ClippingAtTheTopOfTheFrame)
{
    // Rises over the top between 402 and 404, stays above, comes back at 408.
    const std::vector<double> nm{400, 402, 404, 406, 408, 410};
    const std::vector<double> a{0.2, 0.4, 1.0, 1.2, 0.3, 0.1};
    const auto c = ClipCurve(nm, a, 0.5);
    ASSERT_EQ(c.segments.size(), 6u);
    const auto& s0 = c.segments[0];
    EXPECT_EQ(s0.x1, s0.x2); // the first row has no length
    EXPECT_EQ(s0.y1, s0.y2);
    // Crossing of (402, 0.4)-(404, 1.0) with 0.5.
    EXPECT_DOUBLE_EQ(c.segments[2].x2, 402 + 0.1 / 0.6 * 2);
    EXPECT_EQ(c.segments[2].y2, 0.5);
    // Above the top: a segment of no length at the previous row's wavelength.
    EXPECT_EQ(c.segments[3].x1, 404);
    EXPECT_EQ(c.segments[3].x2, 402 + (0.5 - 0.5) / (1.2 - 0.5) * 2 + 2);
    EXPECT_EQ(c.segments[3].y2, 0.5);
    // Back down from the last row above, taken at its own wavelength.
    EXPECT_EQ(c.segments[4].x1, 406);
    EXPECT_EQ(c.segments[4].y1, 0.5);
    EXPECT_EQ(c.segments[4].y2, 0.3);
    // The name goes over the highest point strictly below the top.
    EXPECT_EQ(c.peakY, 0.4);
    EXPECT_EQ(c.peakX, 402);
    EXPECT_EQ(c.fillHeight, (std::vector<double>{0.2, 0.4, 0.5, 0.5, 0.3, 0.1}));

    // A first row above the top starts the curve at (400, amax).
    const auto high = ClipCurve({400, 402}, {0.588, 0.3}, 0.4);
    EXPECT_EQ(high.segments[0].x2, 400);
    EXPECT_EQ(high.segments[0].y2, 0.4);
    EXPECT_EQ(high.peakY, 0.3);
}

TEST(SpectraCurves, PermanganateCurvePeaksAtTheStockSpectrum)
{
    std::vector<double> nm, a;
    for (int r = 0; r < GraphRowCount(); ++r) {
        nm.push_back(Absorbance::RowWavelength(r));
        a.push_back(Absorbance::SolutionAbsorbance(0, r));
    }
    const auto c = ClipCurve(nm, a, 1.8);
    EXPECT_EQ(c.peakY, 0.75276345);
    EXPECT_EQ(c.peakX, 533.47);
    EXPECT_EQ(c.segments.back().x2, 778.44);
}

TEST(SpectrophotometerDiagram, Geometry)
{
    EXPECT_DOUBLE_EQ(diagram::DispersingAngle(400), 24.75);
    EXPECT_DOUBLE_EQ(diagram::DispersingAngle(500), 30.375);
    EXPECT_DOUBLE_EQ(diagram::DispersingAngle(780), 46.125);
    EXPECT_NEAR(diagram::RayEndX(500, 380), 180.42, 0.005);
    EXPECT_NEAR(diagram::RayEndX(500, 780), 245.11, 0.005);
    EXPECT_DOUBLE_EQ(diagram::RayEndX(500, 500), 200);
}

TEST(SpectrophotometerDiagram, ReadingAndDimmedBeamAtDefault)
{
    std::array<bool, 12> ticked{};
    ticked[0] = true;
    const float a = diagram::SampleAbsorbance(500, ticked);
    EXPECT_EQ(a, 0.33761998f);
    {
        const test_support::DecimalSeparator point('.');
        EXPECT_EQ(diagram::Reading(a), QStringLiteral("0.338"));
    }
    {
        const test_support::DecimalSeparator comma(',');
        EXPECT_EQ(diagram::Reading(a), QStringLiteral("0,338"));
    }
    const vb::Color c = vb::RGB(0, 255, 146); // 500 nm
    EXPECT_EQ(diagram::Dimmed(c, a), vb::RGB(0, 117, 67));
    EXPECT_EQ(diagram::Dimmed(vb::RGB(255, 255, 255), 0.5f), vb::RGB(81, 81, 81));
    EXPECT_EQ(diagram::Dimmed(vb::RGB(255, 0, 0), 2.0f), vb::RGB(3, 0, 0));
    EXPECT_EQ(diagram::Dimmed(c, 0.0f), c);
}

TEST(SpectrophotometerDiagram, SeveralOrNoSolutions)
{
    std::array<bool, 12> none{};
    EXPECT_EQ(diagram::SampleAbsorbance(500, none), 0.0f);
    EXPECT_EQ(diagram::SampleCellColour(none), -1);

    // The reading is the largest absorbance, the cell the first ticked solution's colour.
    std::array<bool, 12> some{};
    some[3] = some[7] = true; // azorubine, helianthine in acid
    const int row = *Absorbance::IndexLambda(500);
    const float expected = std::max(static_cast<float>(Absorbance::SolutionAbsorbance(3, row)),
                                    static_cast<float>(Absorbance::SolutionAbsorbance(7, row)));
    EXPECT_EQ(diagram::SampleAbsorbance(500, some), expected);
    EXPECT_EQ(diagram::SampleCellColour(some), vb::RGB(255, 120, 120));

    // Only solutions that don't absorb there: reading 0, beam not dimmed.
    std::array<bool, 12> clear{};
    clear[2] = true; // tartrazine is 0 from 527 nm
    EXPECT_EQ(diagram::SampleAbsorbance(650, clear), 0.0f);
}

TEST(Solutions, CaptionsAndColours)
{
    EXPECT_EQ(Absorbance::SolutionCaption(0), QStringLiteral("Permanganate de potassium"));
    EXPECT_EQ(Absorbance::SolutionCaption(4), QStringLiteral("Bleu patenté (E131)"));
    EXPECT_EQ(Absorbance::SolutionCaption(11), QStringLiteral("Phtaléine milieu basique"));
    EXPECT_EQ(Absorbance::SolutionColour(0), vb::RGB(220, 140, 220));
    EXPECT_EQ(Absorbance::SolutionColour(10), vb::RGB(244, 0, 161));
    // The absorbance window's permanganate is the stock solution's spectrum.
    EXPECT_EQ(Absorbance::SolutionAbsorbance(0, 85), 0.75276345);
    EXPECT_EQ(Absorbance::SolutionAbsorbance(1, 0), 0.14399655);
}

TEST(Solutions, GraphSignature)
{
    EXPECT_TRUE(vb::graphSignature().endsWith(QStringLiteral(" - VESPAL v.3.6")));
    EXPECT_EQ(vb::graphSignature(), vb::graphSignature().trimmed());
}
