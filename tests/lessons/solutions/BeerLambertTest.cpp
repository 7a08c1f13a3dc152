// Numbers of the Beer-Lambert plot: thickness entries, ordinate ticks, the
// least-squares line and its r².

#include "lessons/solutions/Absorbance.h"
#include "lessons/solutions/Beer_Lambert.h"
#include "platform/numeric/Numeric.h"
#include "support/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const bool kAllTicked[6] = {true, true, true, true, true, true};

using test_support::DecimalSeparator;

} // namespace

TEST(BeerLambert, ThicknessEntriesKeepTheirCommaInEveryLocale)
{
    const struct {
        int index;
        const char* text;
        double cm;
    } cases[] = {{0, "0,5", 0.5}, {1, "1,0", 1.0}, {2, "1,5", 1.5}};
    for (QChar sep : {QChar('.'), QChar(',')}) {
        DecimalSeparator guard(sep);
        for (const auto& c : cases) {
            EXPECT_EQ(Beer_Lambert::ThicknessEntry(c.index), QString::fromLatin1(c.text));
            EXPECT_EQ(Beer_Lambert::ThicknessFromEntry(Beer_Lambert::ThicknessEntry(c.index)), c.cm);
        }
    }
}

TEST(BeerLambert, OrdinateStepFollowsTheTopOfTheAxis)
{
    const struct {
        int tenths;
        double step;
        const char* pattern;
        int levels;
    } cases[] = {{1, 0.01, "0.00", 12}, // 0 to 0.11: the last lies above the frame
                 {2, 0.02, "0.00", 11}, {3, 0.03, "0.00", 11}, {4, 0.04, "0.00", 11},
                 {5, 0.05, "0.00", 11}, // halves to even: 0.5 rounds to 0, not to 1
                 {6, 0.1, "0.0", 7},    {8, 0.1, "0.0", 9},    {12, 0.1, "0.0", 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tenths);
        const auto t = Beer_Lambert::BeerOrdinateTicks(c.tenths / 10.0);
        EXPECT_DOUBLE_EQ(t.step, c.step);
        EXPECT_EQ(t.pattern, QString::fromLatin1(c.pattern));
        EXPECT_EQ(static_cast<int>(t.levels.size()), c.levels);
        EXPECT_EQ(t.levels.front(), 0.0);
    }
}

TEST(BeerLambert, OrdinateTicksNeverLoopOnAZeroStep)
{
    // A top too small for a step (before the slider is set, or below 0.05)
    // gives the axis alone instead of an endless walk.
    for (double amax : {0.0, 0.01, 0.04, -0.3}) {
        const auto t = Beer_Lambert::BeerOrdinateTicks(amax);
        EXPECT_EQ(t.levels.size(), 1u) << amax;
    }
}

TEST(BeerLambert, LeastSquaresAtOpening)
{
    // 530 nm, thickness 1,0, every concentration ticked.
    const int row = *Absorbance::IndexLambda(530);
    ASSERT_EQ(row, 83);
    const auto p = Beer_Lambert::ConcentrationPoints(row, kAllTicked, 1.0);
    ASSERT_EQ(p.x.size(), 7u);
    EXPECT_EQ(p.x.back(), 0.0);
    EXPECT_EQ(p.y.back(), 0.0);
    EXPECT_EQ(p.y[0], 0.71130374);
    EXPECT_EQ(p.y[5], 0.05779346);
    const auto fit = Beer_Lambert::FitLine(p.x, p.y);
    ASSERT_TRUE(fit && fit->r2);
    EXPECT_NEAR(fit->slope, 0.731674, 5e-7);
    EXPECT_NEAR(fit->intercept, -0.017056, 5e-7);
    EXPECT_NEAR(*fit->r2, 0.994279, 5e-7);
    {
        DecimalSeparator guard('.');
        EXPECT_EQ(Beer_Lambert::CorrelationText(*fit),
                  QStringLiteral("Coefficient de corrélation : r² = 0.9943"));
    }
    {
        DecimalSeparator guard(',');
        EXPECT_EQ(Beer_Lambert::CorrelationText(*fit),
                  QStringLiteral("Coefficient de corrélation : r² = 0,9943"));
    }

    // With the top at 0.8 the line ends at 100 % of C; at 0.6 on the top edge.
    const auto end08 = Beer_Lambert::FittedLineEnd(*fit, 0.8);
    EXPECT_EQ(end08.x, 100.0);
    EXPECT_NEAR(end08.y, 0.71462, 5e-6);
    const auto end06 = Beer_Lambert::FittedLineEnd(*fit, 0.6);
    EXPECT_NEAR(end06.x, 84.335, 5e-4);
    EXPECT_EQ(end06.y, 0.6);

    // A thicker cell scales every ordinate, the slope and the intercept, not r².
    const auto p15 = Beer_Lambert::ConcentrationPoints(row, kAllTicked, 1.5);
    const auto fit15 = Beer_Lambert::FitLine(p15.x, p15.y);
    ASSERT_TRUE(fit15 && fit15->r2);
    EXPECT_NEAR(fit15->slope, 1.5 * fit->slope, 1e-12);
    EXPECT_NEAR(fit15->intercept, 1.5 * fit->intercept, 1e-12);
    EXPECT_NEAR(*fit15->r2, *fit->r2, 1e-12);
}

TEST(BeerLambert, FewPointsAndUndefinedCoefficient)
{
    // Nothing ticked: the origin alone, no line.
    const bool none[6] = {};
    const auto origin = Beer_Lambert::ConcentrationPoints(83, none, 1.0);
    EXPECT_EQ(origin.x.size(), 1u);
    EXPECT_FALSE(Beer_Lambert::FitLine(origin.x, origin.y).has_value());

    // One concentration with a non-zero absorbance: through the origin, r² = 1.
    const bool only40[6] = {false, false, false, true, false, false};
    const auto p = Beer_Lambert::ConcentrationPoints(83, only40, 1.0);
    const auto fit = Beer_Lambert::FitLine(p.x, p.y);
    ASSERT_TRUE(fit && fit->r2);
    EXPECT_NEAR(fit->intercept, 0, 1e-15);
    EXPECT_NEAR(*fit->r2, 1.0, 1e-12);
    DecimalSeparator guard('.');
    EXPECT_EQ(Beer_Lambert::CorrelationText(*fit),
              QStringLiteral("Coefficient de corrélation : r² = 1.0000"));

    // Every plotted absorbance zero: a flat line on the axis, r² undefined and
    // no text, never "nan".
    const bool only60[6] = {false, false, true, false, false, false};
    const bool onlyStock[6] = {true, false, false, false, false, false};
    const struct {
        const bool* ticked;
        int nm;
    } flat[] = {{only60, 698}, {only60, 780}, {onlyStock, 717}};
    for (const auto& c : flat) {
        SCOPED_TRACE(c.nm);
        const auto q = Beer_Lambert::ConcentrationPoints(*Absorbance::IndexLambda(c.nm), c.ticked, 1.5);
        const auto f = Beer_Lambert::FitLine(q.x, q.y);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->slope, 0.0);
        EXPECT_EQ(f->intercept, 0.0);
        EXPECT_FALSE(f->r2.has_value());
        EXPECT_TRUE(Beer_Lambert::CorrelationText(*f).isEmpty());
        const auto end = Beer_Lambert::FittedLineEnd(*f, 0.1);
        EXPECT_EQ(end.x, 100.0);
        EXPECT_EQ(end.y, 0.0);
    }
}

TEST(BeerLambert, ConcentrationCaptionsAndColours)
{
    EXPECT_EQ(Beer_Lambert::ConcentrationCaption(0), QStringLiteral("C : concentration solution mère"));
    EXPECT_EQ(Beer_Lambert::ConcentrationCaption(5), QStringLiteral("10% C"));
    EXPECT_EQ(Beer_Lambert::ConcentrationFraction(2), 0.6);
    EXPECT_EQ(Beer_Lambert::ConcentrationColour(0), vb::RGB(220, 4, 188));
    EXPECT_EQ(Beer_Lambert::ConcentrationColour(5), vb::RGB(220, 134, 207));
}
