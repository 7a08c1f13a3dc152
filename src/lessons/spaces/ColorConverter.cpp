/*
 * Implements the packed conversions: RGB values keep red in the low byte, HSB values keep
 * brightness in the low byte, saturation in the next and hue from bit 16 up. Splitting goes
 * through the single-field readers, which clamp the HSB fields, and packing goes through the
 * ToLong methods, which clamp their arguments, so both conversions accept any 32-bit input and
 * yield fields in range. HSBToRGB and RGBToHSB pass their intermediates through float and round
 * halves to even.
 */
#include "lessons/spaces/ColorConverter.h"

#include <algorithm>
#include <cmath>

namespace {

// Nearest integer, halves to the even neighbour.
std::int32_t roundEven(double x)
{
    // nearbyint follows the current rounding mode, by default nearest with halves to even: 2.5
    // gives 2, 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(x));
}

// Rounds through float to reproduce single-precision intermediates.
float single(double x)
{
    return static_cast<float>(x);
}

std::int32_t byteAt(std::int32_t value, int shift)
{
    // Shifts the unsigned form, so the sign bits of a negative value never spread into the field.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(value) >> shift) & 0xFFu);
}

} // namespace

std::int32_t ColorConverter::ClampValue(std::int32_t& value, std::int32_t low, std::int32_t high)
{
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return value;
}

QString ColorConverter::RGBAsString(std::int32_t RGBValue) const
{
    std::int32_t r = 0, g = 0, b = 0;
    SplitRGB(RGBValue, r, g, b);
    return QStringLiteral("%1, %2, %3").arg(r).arg(g).arg(b);
}

QString ColorConverter::HSBAsString(std::int32_t HSBValue) const
{
    std::int32_t h = 0, s = 0, b = 0;
    SplitHSB(HSBValue, h, s, b);
    return QStringLiteral("%1, %2, %3").arg(h).arg(s).arg(b);
}

std::int32_t ColorConverter::RGBToLong(std::int32_t Red, std::int32_t Green, std::int32_t Blue) const
{
    ClampValue(Red, 0, 255);
    ClampValue(Green, 0, 255);
    ClampValue(Blue, 0, 255);
    // Example: 255, 128, 0 gives 255 + 32768 = 33023.
    return Red + Green * 256 + Blue * 65536;
}

std::int32_t ColorConverter::HSBToLong(std::int32_t Hue, std::int32_t Saturation,
                                       std::int32_t Brightness) const
{
    ClampValue(Hue, 0, 360);
    ClampValue(Saturation, 0, 100);
    ClampValue(Brightness, 0, 100);
    // Example: hue 200, saturation 50, brightness 75 gives 13107200 + 12800 + 75 = 13120075.
    return Saturation * 256 + Hue * 65536 + Brightness;
}

std::int32_t ColorConverter::Red(std::int32_t RGBValue) const
{
    return byteAt(RGBValue, 0);
}

std::int32_t ColorConverter::Green(std::int32_t RGBValue) const
{
    return byteAt(RGBValue, 8);
}

std::int32_t ColorConverter::Blue(std::int32_t RGBValue) const
{
    return byteAt(RGBValue, 16);
}

std::int32_t ColorConverter::Hue(std::int32_t HSBValue) const
{
    // Integer division truncates toward zero; a negative value clamps to 0.
    std::int32_t h = HSBValue / 65536;
    return ClampValue(h, 0, 360);
}

std::int32_t ColorConverter::Saturation(std::int32_t HSBValue) const
{
    // The byte field can hold 101-255, which clamps to 100.
    std::int32_t s = byteAt(HSBValue, 8);
    return ClampValue(s, 0, 100);
}

std::int32_t ColorConverter::Brightness(std::int32_t HSBValue) const
{
    std::int32_t b = byteAt(HSBValue, 0);
    return ClampValue(b, 0, 100);
}

void ColorConverter::SplitRGB(std::int32_t RGBValue, std::int32_t& Red_, std::int32_t& Green_,
                              std::int32_t& Blue_) const
{
    Red_ = Red(RGBValue);
    Green_ = Green(RGBValue);
    Blue_ = Blue(RGBValue);
}

void ColorConverter::SplitHSB(std::int32_t HSBValue, std::int32_t& Hue_, std::int32_t& Saturation_,
                              std::int32_t& Brightness_) const
{
    Hue_ = Hue(HSBValue);
    Saturation_ = Saturation(HSBValue);
    Brightness_ = Brightness(HSBValue);
}

std::int32_t ColorConverter::HSBToRGB(std::int32_t HSBValue) const
{
    std::int32_t H = 0, S = 0, B = 0;
    SplitHSB(HSBValue, H, S, B);
    if (S <= 0) {
        // Grey: brightness 50 gives 127.5, which rounds to the even 128.
        const std::int32_t k = roundEven(B * 255 / 100.0);
        return RGBToLong(k, k, k);
    }
    float h6 = single(H / 60.0);
    // Without this, i = 6 would fall to the default sector with f = 0 and give r = b = v, not red.
    if (h6 == 6.0f)
        h6 = 0.0f; // hue 360 is hue 0
    const int i = static_cast<int>(std::floor(h6));
    const double f = single(static_cast<double>(h6) - i);
    const double v = single(B / 100.0);
    const double s = single(S / 100.0);
    const double p = single((1.0 - s) * v);
    const double q = single((1.0 - s * f) * v);
    const double t = single((1.0 - (1.0 - f) * s) * v);
    double r = 0, g = 0, b = 0;
    // Example: H 120, S 100, B 100 gives h6 = 2, f = 0, p = t = 0, so sector 2 yields 0, 255, 0.
    switch (i) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        r = v, g = p, b = q;
        break;
    }
    return RGBToLong(roundEven(r * 255), roundEven(g * 255), roundEven(b * 255));
}

std::int32_t ColorConverter::RGBToHSB(std::int32_t RGBValue) const
{
    std::int32_t R = 0, G = 0, B = 0;
    SplitRGB(RGBValue, R, G, B);
    const std::int32_t mx = std::max({R, G, B});
    const std::int32_t mn = std::min({R, G, B});
    const std::int32_t delta = mx - mn;
    // Example: 255, 128, 0 gives brightness 100 and saturation 100; the maximum is R, h = 128/255,
    // about 0.502, and the hue rounds to 30.
    const std::int32_t brightness = roundEven(mx * 100 / 255.0);
    const std::int32_t saturation = mx > 0 ? roundEven(static_cast<double>(delta) / mx * 100) : 0;
    std::int32_t hue = 0;
    if (delta > 0) {
        double h = 0;
        // On a tie for the maximum R is taken first, then G.
        if (mx == R)
            h = static_cast<double>(G - B) / delta;
        else if (mx == G)
            h = 2 + static_cast<double>(B - R) / delta;
        else
            h = 4 + static_cast<double>(R - G) / delta;
        hue = roundEven(static_cast<double>(single(h)) * 60);
        // Only the red branch goes negative (G < B), down to -60, which becomes 300; the other
        // branches stay in 60-300, so 360 cannot come out.
        if (hue < 0)
            hue += 360;
    }
    return HSBToLong(hue, saturation, brightness);
}
