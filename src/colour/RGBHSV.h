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
    // Hue, Saturation, Value -> Red, Green, Blue, each floor(x * 255.9999) of
    // its fraction x. With a saturation other than 0, a hue outside 0-360
    // gives black.
    void ToRgb();
};
