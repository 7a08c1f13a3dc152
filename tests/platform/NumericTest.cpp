/*
 * Checks the numeric helpers: rounding conversions, parsing text with Val, writing numbers with
 * Str, NumberText, Format and Hex, packing colours, and converting twips to pixels. Each test
 * compares results against fixed tables or single expected values. Tests that depend on the user's
 * decimal separator set one first through a SeparatorScope object, so their results do not depend
 * on the machine's locale.
 */
#include "platform/numeric/Numeric.h"
#include "support/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using SeparatorScope = test_support::DecimalSeparator;

// CInt rounds halves to the even neighbour (2.5 gives 2, 3.5 gives 4) and clamps to the 16-bit
// range, so 40000 gives 32767 and -40000 gives -32768. NaN gives 0. CLng rounds the same way but
// clamps to the 32-bit bounds.
TEST(Numeric, CIntAndCLngRoundHalvesToEven)
{
    const struct {
        double in;
        int out;
    } cases[] = {
        {2.5, 2},    {3.5, 4},  {-2.5, -2},   {-3.5, -4},       {0.5, 0},       {1.5, 2},         {2.4999, 2},
        {2.5001, 3}, {-0.5, 0}, {127.5, 128}, {32767.4, 32767}, {40000, 32767}, {-40000, -32768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(vb::CInt(c.in), c.out);
    }
    EXPECT_EQ(vb::CInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(vb::CLng(100000.5), 100000);
    EXPECT_EQ(vb::CLng(100001.5), 100002);
    EXPECT_EQ(vb::CLng(-100000.5), -100000);
    EXPECT_EQ(vb::CLng(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(vb::CLng(-1e12), std::numeric_limits<std::int32_t>::min());
    // A single-precision value keeps its own digits: 2.5f is exactly 2.5.
    EXPECT_EQ(vb::CInt(2.5f), 2);
}

// Fix drops the fraction toward zero and Int moves toward minus infinity, so -2.7 gives -2 and -3
// respectively. A whole value like -3.0 is left unchanged by Int.
TEST(Numeric, FixTruncatesAndIntFloors)
{
    EXPECT_EQ(vb::Fix(2.7), 2);
    EXPECT_EQ(vb::Fix(-2.7), -2);
    EXPECT_EQ(vb::Int(2.7), 2);
    EXPECT_EQ(vb::Int(-2.7), -3);
    EXPECT_EQ(vb::Int(-3.0), -3);
}

// Val skips blanks inside a number ("3 6" gives 36). It reads &H and &O as hex and octal, and
// treats D as an exponent marker like E ("2D3" gives 2000). Reading stops at the first character
// that cannot continue the number ("1.2.3" gives 1.2), and an unfinished exponent is ignored
// ("1e+" gives 1). Overflow gives the largest double and underflow gives 0.
TEST(Numeric, ValReadsTheLeadingNumber)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"3 6", 36},       {"&H1F", 31},     {"&h1f", 31},     {"&O17", 15},
        {"abc", 0},        {"1.5e2", 150},   {"1.5E-1", 0.15}, {"2D3", 2000},
        {"", 0},           {"  42 K", 42},   {"5000 K", 5000}, {"-12.5", -12.5},
        {"+7", 7},         {"- 5", -5},      {".5", 0.5},      {"1.2.3", 1.2},
        {"1,5", 1},        {"\t\n8", 8},     {"1e", 1},        {"1e+", 1},
        {"12abc34", 12},   {"-", 0},         {".", 0},         {"&H", 0},
        {"&HFFFF", 65535}, {"3.7\r\n", 3.7}, {"--3", 0},       {"1e400", std::numeric_limits<double>::max()},
        {"1e-400", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromUtf8(c.text)), c.value);
    }
}

// Val always reads a point, even when a comma is the user's separator, so in "1,5" the comma ends
// the number.
TEST(Numeric, ValIgnoresTheDecimalSeparatorSetting)
{
    SeparatorScope comma(QLatin1Char(','));
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("1.5")), 1.5);
    EXPECT_DOUBLE_EQ(vb::Val(QStringLiteral("1,5")), 1);
}

TEST(Numeric, StrPutsABlankForTheSignAndDropsTheLeadingZero)
{
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {5, " 5"},
        {-5, "-5"},
        {0, " 0"},
        {-0.0, " 0"},
        {0.5, " .5"},
        {-0.5, "-.5"},
        {0.25, " .25"},
        {1.5, " 1.5"},
        {5000, " 5000"},
        {0.1 + 0.2, " .3"},
        {1.0 / 3, " .333333333333333"},
        {123456789012345.0, " 123456789012345"},
        {1e15, " 1E+15"},
        {1.5e20, " 1.5E+20"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-2.5e-7, "-2.5E-07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(vb::Str(c.in), QString::fromLatin1(c.out));
    }
    // Whole-number types and singles: a single keeps 7 significant digits.
    EXPECT_EQ(vb::Str(42), QStringLiteral(" 42"));
    EXPECT_EQ(vb::Str(-7LL), QStringLiteral("-7"));
    EXPECT_EQ(vb::Str(0.1f), QStringLiteral(" .1"));
    // 19.999998f is stored as 19.9999981, which rounds to 20.00000 at seven digits and prints as "
    // 20" once trailing zeros are dropped. 12345678 has eight digits, so it switches to exponent
    // form.
    EXPECT_EQ(vb::Str(19.999998f), QStringLiteral(" 20")); // seven digits of 19.9999981 round up
    EXPECT_EQ(vb::Str(12345678.0f), QStringLiteral(" 1.234568E+07"));
}

TEST(Numeric, StrIgnoresTheDecimalSeparatorSetting)
{
    SeparatorScope comma(QLatin1Char(','));
    EXPECT_EQ(vb::Str(1.5), QStringLiteral(" 1.5"));
}

// NumberText writes no sign blank, keeps the leading zero (0.5 gives "0,5"), and uses whichever
// separator is set at the time of the call.
TEST(Numeric, NumberTextUsesTheUserSeparatorWithoutBlank)
{
    SeparatorScope comma(QLatin1Char(','));
    EXPECT_EQ(vb::NumberText(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(vb::NumberText(0.5), QStringLiteral("0,5"));
    EXPECT_EQ(vb::NumberText(-0.25), QStringLiteral("-0,25"));
    EXPECT_EQ(vb::NumberText(40), QStringLiteral("40"));
    EXPECT_EQ(vb::NumberText(1.5e20), QStringLiteral("1,5E+20"));
    EXPECT_EQ(vb::NumberText(0.1f), QStringLiteral("0,1"));
    SeparatorScope point(QLatin1Char('.'));
    EXPECT_EQ(vb::NumberText(1.5), QStringLiteral("1.5"));
}

// Negative values show as 32-bit two's complement, so -1 gives eight F digits. RGB(255,128,0) is
// 0x0080FF, which prints as "80FF".
TEST(Numeric, HexIsUpperCaseWithoutLeadingZeros)
{
    EXPECT_EQ(vb::Hex(0), QStringLiteral("0"));
    EXPECT_EQ(vb::Hex(31), QStringLiteral("1F"));
    EXPECT_EQ(vb::Hex(0x80FF), QStringLiteral("80FF"));
    EXPECT_EQ(vb::Hex(0xFFFFFF), QStringLiteral("FFFFFF"));
    EXPECT_EQ(vb::Hex(-1), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(vb::Hex(vb::RGB(255, 128, 0)), QStringLiteral("80FF"));
}

// Format rounds halves away from zero (-2.5 gives "-3"), unlike CInt. Its rounding follows decimal
// digits, so 1.005 and 2.675 still round up. A '#' prints nothing for a zero digit, so 0.4 with
// "###" comes out empty. A result rounded to zero loses its sign (-0.04 gives "0.0"). With "##0%",
// 47 gives "47%".
TEST(Numeric, FormatRoundsHalvesAwayFromZero)
{
    SeparatorScope point(QLatin1Char('.'));
    const struct {
        double in;
        const char* pattern;
        const char* out;
    } cases[] = {
        {2.5, "##0", "3"},
        {3.5, "##0", "4"},
        {-0.5, "##0", "-1"},
        {-2.5, "##0", "-3"},
        {0, "###", ""},
        {0.4, "###", ""},
        {0.5, "###", "1"},
        {420, "###", "420"},
        {0, "##0", "0"},
        {47.49, "##0", "47"},
        {1234.5, "##0", "1235"},
        {-0.4, "##0", "0"},
        {5, "000", "005"},
        {530, "000", "530"},
        {6504.3, "####", "6504"},
        {0, "0.0", "0.0"},
        {0.2, "0.0", "0.2"},
        {2, "0.0", "2.0"},
        {0.25, "0.0", "0.3"},
        {0.35, "0.0", "0.4"},
        {-0.25, "0.0", "-0.3"},
        {0.04, "0.0", "0.0"},
        {-0.04, "0.0", "0.0"},
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.5, "0.000", "0.500"},
        {0.98765, "0.0000", "0.9877"},
        {9.96, "#0.0", "10.0"},
        {0.25, "#0.0", "0.3"},
        {0.25, "##0.0", "0.3"},
        {0.25, "#.0", ".3"},
        {99.95, "##0.0", "100.0"},
        {1.5, "0.##", "1.5"},
        {47, "##0%", "47%"},
        {1e20, "##0", "100000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.in));
        EXPECT_EQ(vb::Format(c.in, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.out));
    }
    EXPECT_EQ(vb::Format(47, QStringLiteral("##0")), QStringLiteral("47"));
    // A single is formatted from its own 7 digits: 2.675f is 2.67499995... but reads 2.675.
    EXPECT_EQ(vb::Format(2.675f, QStringLiteral("0.00")), QStringLiteral("2.68"));
}

// The point in the pattern is printed as the separator currently set, not copied as written.
TEST(Numeric, FormatUsesTheDecimalSeparatorSetting)
{
    {
        SeparatorScope comma(QLatin1Char(','));
        EXPECT_EQ(vb::Format(0.5, QStringLiteral("0.000")), QStringLiteral("0,500"));
        EXPECT_EQ(vb::Format(1.25, QStringLiteral("#0.0")), QStringLiteral("1,3"));
        EXPECT_EQ(vb::Format(2.5, QStringLiteral("##0")), QStringLiteral("3"));
    }
    {
        SeparatorScope point(QLatin1Char('.'));
        EXPECT_EQ(vb::Format(0.5, QStringLiteral("0.000")), QStringLiteral("0.500"));
    }
}

TEST(Numeric, DecimalSeparatorStartsFromTheSystemLocale)
{
    // The test run fixes LC_ALL=C.UTF-8, whose point is ".": the first use must
    // have given a real separator, never an empty one.
    const QChar sep = vb::decimalSeparator();
    EXPECT_TRUE(sep == QLatin1Char('.') || sep == QLatin1Char(',')) << int(sep.unicode());
}

// RGB stores red in the low byte and blue in the high byte, clamping each part to 0..255. So
// (300,-5,256) gives 0xFF00FF. fromQRgb ignores alpha. A system colour such as vbButtonFace
// resolves to an opaque palette colour, and the result is no longer a system colour.
TEST(Numeric, ColourValuesAreBlueGreenRed)
{
    EXPECT_EQ(vb::RGB(255, 128, 0), 0x0080FF);
    EXPECT_EQ(vb::RGB(300, -5, 256), 0xFF00FF);
    EXPECT_EQ(vb::toQRgb(vb::RGB(255, 128, 0)), qRgb(255, 128, 0));
    EXPECT_EQ(vb::fromQRgb(qRgb(10, 20, 30)), vb::RGB(10, 20, 30));
    EXPECT_EQ(vb::fromQRgb(qRgba(10, 20, 30, 0)), vb::RGB(10, 20, 30));
    EXPECT_EQ(vb::toQColor(vb::RGB(1, 2, 3)), QColor(1, 2, 3));
    for (vb::Color c : {0x000000, 0xFFFFFF, 0x123456, 0xABCDEF})
        EXPECT_EQ(vb::fromQRgb(vb::toQRgb(c)), c);
    // A system colour resolves to an opaque colour of the palette; -1 is not one.
    EXPECT_TRUE(vb::isSystemColor(vb::vbButtonFace));
    EXPECT_FALSE(vb::isSystemColor(-1));
    EXPECT_FALSE(vb::isSystemColor(vb::vbWhite));
    EXPECT_EQ(qAlpha(vb::toQRgb(vb::vbButtonFace)), 255);
    EXPECT_FALSE(vb::isSystemColor(vb::resolveColor(vb::vbButtonFace)));
}

TEST(Numeric, TwipsConvertAtFifteenPerPixelHalvesToEven)
{
    EXPECT_EQ(vb::twipsToPx(1575), 105);
    EXPECT_EQ(vb::twipsToPx(120), 8);
    EXPECT_EQ(vb::twipsToPx(7.5), 0);  // 0.5 -> 0
    EXPECT_EQ(vb::twipsToPx(22.5), 2); // 1.5 -> 2
    EXPECT_EQ(vb::twipsToPx(37.5), 2); // 2.5 -> 2
    EXPECT_EQ(vb::twipsToPx(-22.5), -2);
    EXPECT_DOUBLE_EQ(vb::pxToTwips(105), 1575);
}

} // namespace
