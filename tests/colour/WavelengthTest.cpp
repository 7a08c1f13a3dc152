/*
 * Tests the mapping from a wavelength in nanometres to an 8-bit red, green and blue colour.
 * WavelengthToRGB either returns a struct or fills three caller variables of any numeric type, and
 * WavelengthToColor packs the same colour into one integer. Colours exist from 380 to 780 nm
 * inclusive and are black elsewhere.
 */
#include "colour/SpectColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using colour::SpectColor::WavelengthToRGB;

TEST(WavelengthToRGB, GivesTheStatedColours)
{
    const struct {
        double nm;
        int r, g, b;
    } cases[] = {
        {379, 0, 0, 0},     {379.9, 0, 0, 0},   {380, 97, 0, 97},   {390, 121, 0, 141}, {400, 131, 0, 181},
        {420, 106, 0, 255}, {440, 0, 0, 255},   {450, 0, 70, 255},  {475, 0, 192, 255}, {490, 0, 255, 255},
        {500, 0, 255, 146}, {510, 0, 255, 0},   {550, 163, 255, 0}, {570, 225, 255, 0}, {580, 255, 255, 0},
        {600, 255, 190, 0}, {620, 255, 119, 0}, {645, 255, 0, 0},   {650, 255, 0, 0},   {700, 255, 0, 0},
        {720, 219, 0, 0},   {750, 161, 0, 0},   {780, 97, 0, 0},    {780.1, 0, 0, 0},   {781, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nm);
        const colour::SpectColor::WavelengthColour got = WavelengthToRGB(c.nm);
        EXPECT_EQ(got.Red, c.r);
        EXPECT_EQ(got.Green, c.g);
        EXPECT_EQ(got.Blue, c.b);
        // Packed as red + 256 × green + 65536 × blue: 400 nm gives 131 + 0 + 65536 × 181 =
        // 11862147.
        EXPECT_EQ(colour::SpectColor::WavelengthToColor(c.nm), c.r + 256 * c.g + 65536 * c.b);
    }
}

TEST(WavelengthToRGB, FillsTheCallersVariablesWhateverTheirType)
{
    // Runs from 10 nm below to 10 nm above the visible range, so the black edges are compared too.
    for (int nm = 370; nm <= 790; ++nm) {
        SCOPED_TRACE(nm);
        const colour::SpectColor::WavelengthColour ref = WavelengthToRGB(static_cast<double>(nm));
        // Started at -1 so that an output left unwritten cannot pass for 0.
        std::int16_t r16 = -1, g16 = -1, b16 = -1;
        int ri = -1, gi = -1, bi = -1;
        double rd = -1, gd = -1, bd = -1;
        WavelengthToRGB(nm, r16, g16, b16);
        // The wavelength goes in as int and as float here, and every form must agree with the
        // double result.
        WavelengthToRGB(static_cast<float>(nm), ri, gi, bi);
        WavelengthToRGB(nm, rd, gd, bd);
        EXPECT_TRUE(r16 == ref.Red && g16 == ref.Green && b16 == ref.Blue);
        EXPECT_TRUE(ri == ref.Red && gi == ref.Green && bi == ref.Blue);
        EXPECT_TRUE(rd == ref.Red && gd == ref.Green && bd == ref.Blue);
    }
}

TEST(WavelengthToRGB, HoldsItsShapeAcrossTheVisibleRange)
{
    // Steps of 0.1 nm from 380 to 780, built from integers so that each step lands on its decimal
    // value.
    for (int tenth = 3800; tenth <= 7800; ++tenth) {
        const double nm = tenth / 10.0;
        SCOPED_TRACE(nm);
        const colour::SpectColor::WavelengthColour c = WavelengthToRGB(nm);
        for (const int v : {c.Red, c.Green, c.Blue})
            EXPECT_TRUE(v >= 0 && v <= 255);
        // Never black, never white inside the range.
        EXPECT_GT(c.Red + c.Green + c.Blue, 0);
        EXPECT_FALSE(c.Red == 255 && c.Green == 255 && c.Blue == 255);
        if (nm >= 420 && nm <= 490) {
            EXPECT_EQ(c.Blue, 255);
        }
        if (nm >= 490 && nm <= 580) {
            EXPECT_EQ(c.Green, 255);
        }
        if (nm >= 580 && nm <= 700) {
            EXPECT_EQ(c.Red, 255);
        }
        // The violet below 440 nm keeps some red: the spectrum drawing relies on it.
        if (nm < 440) {
            EXPECT_GT(c.Red, 0);
        }
    }
}

TEST(WavelengthToRGB, IsBlackOutsideTheVisibleRangeAndForNonsense)
{
    for (const double nm : {-1e300, -1.0, 0.0, 379.999, 780.001, 1e9, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(nm);
        EXPECT_EQ(colour::SpectColor::WavelengthToColor(nm), 0);
    }
}

} // namespace
