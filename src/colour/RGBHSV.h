#pragma once

#include <cstdint>

// One colour held twice, as red, green, blue (0-255) and as hue (degrees),
// saturation and value (percent, 0-100) of the hexcone model, with one
// conversion each way. Each conversion reads the three fields of one side and
// writes only the three of the other; nothing is checked or clamped.
//
// Every intermediate is stored as a single-precision float and the arithmetic
// between two stores is done in double: the results are bit for bit those the
// windows were tuned with (ToHsv of 200, 100, 50 gives a hue of 19.999998f, not
// 20), and ToRgb(ToHsv(c)) gives back c for every 24-bit colour.
class RGBHSV {
public:
    std::int16_t Red = 0;
    std::int16_t Green = 0;
    std::int16_t Blue = 0;
    float Hue = 0.0f;        // degrees, 0 to under 360 (ToRgb also takes 360)
    float Saturation = 0.0f; // percent
    float Value = 0.0f;      // percent

    // Red, Green, Blue -> Hue, Saturation, Value. Red wins a tie for the
    // largest component, then green; every grey (black included) has hue 0.
    void ToHsv();
    // The hue ToHsv gives for the fractions r, g, b (each a byte / 255 stored
    // as a single), 0 for a grey. Inline: pixel passes call it per pixel with
    // the fractions looked up.
    static float HueOf(float r, float g, float b);
    // Hue, Saturation, Value -> Red, Green, Blue, each floor(x * 255.9999) of
    // its fraction x. With a saturation other than 0, a hue outside 0-360
    // gives black.
    void ToRgb();
};

inline float RGBHSV::HueOf(float r, float g, float b)
{
    const auto single = [](double x) { return static_cast<float>(x); };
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
    if (max == min)
        return 0.0f;
    // The winning component's formula reads the ratios of the two others only.
    const double range = static_cast<double>(max) - min;
    const auto ratio = [&](float c) { return single((static_cast<double>(max) - c) / range); };
    float h;
    if (max == r)
        h = single(static_cast<double>(ratio(b)) - ratio(g));
    else if (max == g)
        h = single(2.0 + ratio(r) - ratio(b));
    else
        h = single(4.0 + ratio(g) - ratio(r));
    float hue = single(static_cast<double>(h) * 60.0);
    if (hue < 0.0f)
        hue = single(static_cast<double>(hue) + 360.0);
    return hue;
}
