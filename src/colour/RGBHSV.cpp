#include "colour/RGBHSV.h"

#include <cmath>

namespace {

// The nearest single to a double: the rounding every stored intermediate goes through.
float single(double x)
{
    return static_cast<float>(x);
}

// floor(x * 255.9999): each of the 256 results gets a nearly equal share of 0-1
// and 1.0 still gives 255. Out-of-range inputs (a value above 100 %) may go
// past 255; they are only kept inside the 16-bit field.
std::int16_t channelOf(float x)
{
    const double c = std::floor(static_cast<double>(x) * 255.9999);
    if (!(c >= -32768.0))
        return -32768;
    if (c > 32767.0)
        return 32767;
    return static_cast<std::int16_t>(c);
}

} // namespace

void RGBHSV::ToHsv()
{
    const float r = single(Red / 255.0);
    const float g = single(Green / 255.0);
    const float b = single(Blue / 255.0);

    float max = r;
    if (g > r)
        max = g;
    if (b > max)
        max = b;
    float min = r;
    if (g < r)
        min = g;
    if (b < min)
        min = b;

    const double range = static_cast<double>(max) - min;
    const float s = max == 0.0f ? 0.0f : single(range / max);

    if (s == 0.0f) {
        Hue = 0.0f;
    } else {
        const float rc = single((static_cast<double>(max) - r) / range);
        const float gc = single((static_cast<double>(max) - g) / range);
        const float bc = single((static_cast<double>(max) - b) / range);
        float h;
        if (max == r)
            h = single(static_cast<double>(bc) - gc);
        else if (max == g)
            h = single(2.0 + rc - bc);
        else
            h = single(4.0 + gc - rc);
        Hue = single(static_cast<double>(h) * 60.0);
        if (Hue < 0.0f)
            Hue = single(static_cast<double>(Hue) + 360.0);
    }
    Saturation = single(static_cast<double>(s) * 100.0);
    Value = single(static_cast<double>(max) * 100.0);
}

void RGBHSV::ToRgb()
{
    const float s = single(Saturation / 100.0);
    const float v = single(Value / 100.0);
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;

    if (Saturation == 0.0f) {
        red = green = blue = v;
    } else {
        float h = single(Hue / 60.0);
        if (h == 6.0f)
            h = 0.0f;
        // Hues outside 0-360 (or not a number) fall outside the six sectors and
        // give black; the sector is tested as a double so that no out-of-range
        // value is ever converted to an integer.
        const double sector = std::floor(static_cast<double>(h));
        if (sector >= 0.0 && sector <= 5.0) {
            const int i = static_cast<int>(sector);
            const float f = single(static_cast<double>(h) - i);
            const float p = single((1.0 - s) * v);
            const float q = single((1.0 - static_cast<double>(f) * s) * v);
            const float t = single((1.0 - (1.0 - f) * static_cast<double>(s)) * v);
            switch (i) {
            case 0:
                red = v, green = t, blue = p;
                break;
            case 1:
                red = q, green = v, blue = p;
                break;
            case 2:
                red = p, green = v, blue = t;
                break;
            case 3:
                red = p, green = q, blue = v;
                break;
            case 4:
                red = t, green = p, blue = v;
                break;
            default:
                red = v, green = p, blue = q;
                break;
            }
        }
    }
    Red = channelOf(red);
    Green = channelOf(green);
    Blue = channelOf(blue);
}
