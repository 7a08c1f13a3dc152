// The HSB converter against its stated values: packing and clamping, both
// conversions with their rounding, and the text forms.

#include "lessons/spaces/ColorConverter.h"

#include <gtest/gtest.h>

namespace {

// The three channels of one colour as plain ints, packed by rgb() below.
struct Rgb {
    int r, g, b;
};

std::int32_t rgb(Rgb c)
{
    // Red is the low byte, green the next and blue the third, so {255, 128, 0} gives 255 + 128 *
    // 256 = 33023; nothing is clamped, so a channel above 255 would spill into the next field.
    return c.r + c.g * 256 + c.b * 65536;
}

} // namespace

// Packing clamps hue to 0..360, saturation and brightness to 0..100 and each RGB channel to
// 0..255, and the single-field readers clamp what they extract in the same way.
TEST(ColorConverter, PacksAndClampsEachField)
{
    const ColorConverter c;
    // 400 clamps to 360 and -5 to 0 and 250 to 100, so the result is 360 * 65536 + 0 * 256 + 100 =
    // 23592960 + 100.
    EXPECT_EQ(c.HSBToLong(400, -5, 250), 23593060); // 360 * 65536 + 0 + 100
    EXPECT_EQ(c.HSBToLong(30, 100, 100), 30 * 65536 + 100 * 256 + 100);
    EXPECT_EQ(c.RGBToLong(300, -1, 128), 255 + 0 + 128 * 65536);

    // A hue field of 400 reads back as 360, a saturation of 200 as 100 and a brightness of 101 as
    // 100.
    EXPECT_EQ(c.Hue(400 * 65536), 360);
    EXPECT_EQ(c.Saturation(200 * 256), 100);
    EXPECT_EQ(c.Brightness(101), 100);
    // A negative packed value reads as hue 0 whether only the low bits or the hue field itself are
    // negative.
    EXPECT_EQ(c.Hue(-5), 0);
    EXPECT_EQ(c.Hue(-65536 * 3), 0);

    // Starting each output at -1 shows that SplitHSB writes all three of them.
    std::int32_t h = -1, s = -1, b = -1;
    c.SplitHSB(c.HSBToLong(360, 100, 100), h, s, b);
    EXPECT_EQ(h, 360);
    EXPECT_EQ(s, 100);
    EXPECT_EQ(b, 100);
    // SplitRGB reuses the same three outputs for red, green and blue, in that order.
    c.SplitRGB(rgb({255, 128, 7}), h, s, b);
    EXPECT_EQ(h, 255);
    EXPECT_EQ(s, 128);
    EXPECT_EQ(b, 7);
}

TEST(ColorConverter, HsbToRgbStatedColours)
{
    const ColorConverter c;
    const struct {
        int h, s, b;
        Rgb out;
    } cases[] = {
        {360, 100, 100, {255, 0, 0}},  {0, 100, 100, {255, 0, 0}},   {30, 100, 100, {255, 128, 0}},
        {60, 100, 100, {255, 255, 0}}, {120, 100, 100, {0, 255, 0}}, {240, 100, 100, {0, 0, 255}},
        {0, 0, 10, {26, 26, 26}},      {0, 0, 30, {76, 76, 76}},     {0, 0, 50, {128, 128, 128}},
        {0, 0, 70, {178, 178, 178}},   {0, 0, 90, {230, 230, 230}},  {0, 100, 30, {77, 0, 0}},
        {200, 70, 0, {0, 0, 0}},       {0, 0, 0, {0, 0, 0}},         {300, 100, 100, {255, 0, 255}},
    };
    // Each case goes through HSBToLong first, so the clamping above also applies; the streamed
    // triple names the failing case. For 30, 100, 100 green is 255 * 30 / 60 = 127.5, expected as
    // 128.
    for (const auto& k : cases)
        EXPECT_EQ(c.HSBToRGB(c.HSBToLong(k.h, k.s, k.b)), rgb(k.out)) << k.h << "," << k.s << "," << k.b;
}

TEST(ColorConverter, Hue360ConvertsLikeHue0Everywhere)
{
    const ColorConverter c;
    // All 101 * 101 saturation and brightness pairs are checked, and ASSERT_EQ stops at the first
    // mismatch instead of reporting thousands.
    for (int s = 0; s <= 100; ++s)
        for (int b = 0; b <= 100; ++b)
            ASSERT_EQ(c.HSBToRGB(c.HSBToLong(360, s, b)), c.HSBToRGB(c.HSBToLong(0, s, b))) << s << "," << b;
}

TEST(ColorConverter, RgbToHsbStatedColours)
{
    const ColorConverter c;
    const struct {
        Rgb in;
        int h, s, b;
    } cases[] = {
        {{0, 0, 0}, 0, 0, 0},          {{255, 255, 255}, 0, 0, 100},   {{128, 128, 128}, 0, 0, 50},
        {{255, 255, 0}, 60, 100, 100}, {{255, 0, 255}, 300, 100, 100}, {{0, 255, 255}, 180, 100, 100},
        {{255, 128, 0}, 30, 100, 100}, {{255, 0, 1}, 0, 100, 100}, // -0.235 degrees rounds to 0
    };
    // Each case is converted once and all three fields are read from the same packed result.
    for (const auto& k : cases) {
        const std::int32_t hsb = c.RGBToHSB(rgb(k.in));
        EXPECT_EQ(c.Hue(hsb), k.h) << k.in.r << "," << k.in.g << "," << k.in.b;
        EXPECT_EQ(c.Saturation(hsb), k.s);
        EXPECT_EQ(c.Brightness(hsb), k.b);
    }
    // never 360, over every hue of full colours
    for (int g = 0; g < 256; ++g)
        for (int b = 0; b < 256; ++b)
            ASSERT_LT(c.Hue(c.RGBToHSB(rgb({255, g, b}))), 360);
}

TEST(ColorConverter, TextForms)
{
    const ColorConverter c;
    // Fields are joined by a comma and a space, in red, green, blue order.
    EXPECT_EQ(c.RGBAsString(rgb({255, 128, 0})), QStringLiteral("255, 128, 0"));
    EXPECT_EQ(c.RGBAsString(0), QStringLiteral("0, 0, 0"));
    EXPECT_EQ(c.HSBAsString(c.HSBToLong(30, 100, 100)), QStringLiteral("30, 100, 100"));
    EXPECT_EQ(c.HSBAsString(c.HSBToLong(360, 100, 100)), QStringLiteral("360, 100, 100"));
    // HSBAsString clamps like the readers: a hue field of 400 with zero saturation and brightness
    // prints as 360, 0, 0.
    EXPECT_EQ(c.HSBAsString(400 * 65536), QStringLiteral("360, 0, 0"));
}
