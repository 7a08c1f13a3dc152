/*
 * Tests two colour helpers. RVB splits a 32-bit colour into red, green and blue. RGBHSV holds
 * 16-bit red, green and blue beside single-precision hue, saturation and value, and ToHsv and
 * ToRgb each convert one side into the other. Fixed tables pin the exact results, including
 * tie-breaking and out-of-range input, and a sweep over every 8-bit colour checks that ToHsv then
 * ToRgb gives the colour back.
 */
#include "colour/RGBHSV.h"
#include "colour/RVB.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct Bytes {
    int red, green, blue;
};

// Feeds the colour through RVB and collects its three channels.
Bytes split(std::int32_t c)
{
    RVB rvb;
    rvb.setCouleur(c);
    return {rvb.Rouge(), rvb.Vert(), rvb.Bleu()};
}

TEST(RVB, SplitsWithTruncatingDivision)
{
    const struct {
        std::int32_t colour;
        Bytes expected;
    } cases[] = {
        {0, {0, 0, 0}},
        {65280, {0, 255, 0}},
        {0x00123456, {0x56, 0x34, 0x12}},
        {0x00FFFFFF, {255, 255, 255}},
        // Negative values split as division toward zero does, unlike shifts.
        {-1, {255, 0, 0}},
        {-2, {254, 0, 0}},
        {-256, {0, 255, 0}},
        {-65536, {0, 0, 255}},
    };
    // The negative cases follow dividing toward zero and keeping the low byte. -256 / 256 is -1,
    // whose low byte makes green 255, while -256 / 65536 truncates to 0, so blue is 0; an
    // arithmetic shift would give -1 there, and blue 255.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        const Bytes got = split(c.colour);
        EXPECT_EQ(got.red, c.expected.red);
        EXPECT_EQ(got.green, c.expected.green);
        EXPECT_EQ(got.blue, c.expected.blue);
    }
}

TEST(RVB, ReadsZeroBeforeAnyColourAndFollowsTheLastOne)
{
    RVB rvb;
    EXPECT_EQ(rvb.Rouge(), 0);
    EXPECT_EQ(rvb.Vert(), 0);
    EXPECT_EQ(rvb.Bleu(), 0);
    rvb.setCouleur(0x000000FF);
    // The second colour replaces the first entirely, red included.
    rvb.setCouleur(0x00FF0000);
    EXPECT_EQ(rvb.Rouge(), 0);
    EXPECT_EQ(rvb.Bleu(), 255);
}

RGBHSV hsvOf(int r, int g, int b)
{
    RGBHSV c;
    c.Red = static_cast<std::int16_t>(r);
    c.Green = static_cast<std::int16_t>(g);
    c.Blue = static_cast<std::int16_t>(b);
    c.ToHsv();
    return c;
}

TEST(RGBHSV, ToHsvGivesTheStatedValues)
{
    // Hue, saturation and value as the single-precision rules produce them.
    const struct {
        int r, g, b;
        float hue, saturation, value;
    } cases[] = {
        {0, 0, 0, 0.0f, 0.0f, 0.0f},
        {255, 255, 255, 0.0f, 0.0f, 100.0f},
        {128, 128, 128, 0.0f, 0.0f, 50.196083f},
        {255, 0, 0, 0.0f, 100.0f, 100.0f},
        {255, 255, 0, 60.0f, 100.0f, 100.0f},  // red wins the tie with green
        {0, 255, 255, 180.0f, 100.0f, 100.0f}, // green wins the tie with blue
        {255, 0, 255, 300.0f, 100.0f, 100.0f}, // red wins the tie with blue
        {255, 0, 1, 359.764709f, 100.0f, 100.0f},
        {255, 128, 0, 30.117649f, 100.0f, 100.0f},
        {200, 100, 50, 19.999998f, 75.0f, 78.431374f},
        {10, 20, 30, 210.0f, 66.666664f, 11.764706f},
    };
    // For 200, 100, 50 the largest channel is 200 and the spread 150, so saturation is 150 / 200 =
    // 75 and value 200 / 255 = 78.43. For 255, 0, 1 the hue is 360 - 60 × 1 / 255 = 359.76. Greys
    // have no spread and keep hue and saturation at 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << ", " << c.g << ", " << c.b);
        const RGBHSV got = hsvOf(c.r, c.g, c.b);
        EXPECT_FLOAT_EQ(got.Hue, c.hue);
        EXPECT_FLOAT_EQ(got.Saturation, c.saturation);
        EXPECT_FLOAT_EQ(got.Value, c.value);
    }
}

TEST(RGBHSV, ToHsvKeepsEveryIntermediateInSinglePrecision)
{
    // Rounded through singles the hue of 200, 100, 50 misses 20 by one step;
    // a conversion kept in double would give exactly 20.
    const RGBHSV c = hsvOf(200, 100, 50);
    // Compared exactly, not within a tolerance, because the single-precision result is what is
    // being checked.
    EXPECT_EQ(c.Hue, 19.999998f);
    EXPECT_NE(c.Hue, 20.0f);
    // The largest hue of any 8-bit colour stays below 360.
    EXPECT_LT(hsvOf(255, 0, 1).Hue, 360.0f);
}

TEST(RGBHSV, EachConversionWritesOnlyItsTargetSide)
{
    RGBHSV c;
    c.Red = 10;
    c.Green = 20;
    c.Blue = 30;
    c.Hue = 1.0f;
    // ToHsv must leave untouched the red, green and blue it reads.
    c.ToHsv();
    EXPECT_EQ(c.Red, 10);
    EXPECT_EQ(c.Green, 20);
    EXPECT_EQ(c.Blue, 30);

    c.Hue = 120.0f;
    c.Saturation = 100.0f;
    c.Value = 100.0f;
    // Pure green at hue 120; the hue, saturation and value that were read must come back
    // unchanged.
    c.ToRgb();
    EXPECT_EQ(c.Hue, 120.0f);
    EXPECT_EQ(c.Saturation, 100.0f);
    EXPECT_EQ(c.Value, 100.0f);
    EXPECT_EQ(c.Red, 0);
    EXPECT_EQ(c.Green, 255);
    EXPECT_EQ(c.Blue, 0);
}

TEST(RGBHSV, ToRgbGivesTheStatedValues)
{
    const struct {
        float hue, saturation, value;
        int r, g, b;
    } cases[] = {
        {0, 100, 100, 255, 0, 0},     {360, 100, 100, 255, 0, 0}, // 360 is taken as 0
        {60, 100, 100, 255, 255, 0},  {30, 100, 100, 255, 127, 0},
        {120, 50, 50, 63, 127, 63},   {240, 100, 100, 0, 0, 255},
        {300, 100, 100, 255, 0, 255}, {0, 0, 50, 127, 127, 127},    // floor of 0.5 * 255.9999, not 128
        {0, 0, 100, 255, 255, 255},   {500, 0, 100, 255, 255, 255}, // a grey ignores the hue
        {361, 100, 100, 0, 0, 0},                                   // beyond the six sectors: black
        {-1, 100, 100, 0, 0, 0},      {0, 0, 200, 511, 511, 511},   // nothing is clamped
    };
    // Each channel is the floor of a fraction times 255.9999. Value 50 gives 127.99995, hence 127.
    // For 120, 50, 50 the weaker channels get 0.25 × 255.9999 = 63.99, hence 63. Value 200 gives
    // 511, since nothing is clamped.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hue << ", " << c.saturation << ", " << c.value);
        RGBHSV got;
        got.Hue = c.hue;
        got.Saturation = c.saturation;
        got.Value = c.value;
        got.ToRgb();
        EXPECT_EQ(got.Red, c.r);
        EXPECT_EQ(got.Green, c.g);
        EXPECT_EQ(got.Blue, c.b);
    }
}

TEST(RGBHSV, ToRgbSurvivesAbsurdHues)
{
    for (const float hue :
         {1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        // Huge, infinite and not-a-number hues fall outside every sector and, like 361, give black
        // without faulting.
        RGBHSV c;
        c.Hue = hue;
        c.Saturation = 50;
        c.Value = 50;
        c.ToRgb();
        EXPECT_EQ(c.Red, 0);
        EXPECT_EQ(c.Green, 0);
        EXPECT_EQ(c.Blue, 0);
    }
}

TEST(RGBHSVSweep, RoundTripGivesBackEveryColour)
{
    // All 16,777,216 colours (about a second, a few under the sanitizers).
    long mismatches = 0;
    // One object is reused for all colours, which works because each conversion writes only its
    // own side.
    RGBHSV c;
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                c.Red = static_cast<std::int16_t>(r);
                c.Green = static_cast<std::int16_t>(g);
                c.Blue = static_cast<std::int16_t>(b);
                c.ToHsv();
                c.ToRgb();
                if (c.Red != r || c.Green != g || c.Blue != b) {
                    // Only the first five misses are reported, keeping the output short; the count
                    // still covers every colour.
                    if (++mismatches <= 5)
                        ADD_FAILURE() << r << ", " << g << ", " << b << " came back as " << c.Red << ", "
                                      << c.Green << ", " << c.Blue;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
