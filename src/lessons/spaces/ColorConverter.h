#pragma once

#include <QString>

#include <cstdint>

// Converts between a colour value (0x00BBGGRR) and a packed hue, saturation and
// brightness value: Hue * 65536 + Saturation * 256 + Brightness, hue in whole
// degrees 0-360, saturation and brightness in whole percent 0-100. A hue of 360
// is kept as such; only the conversion to RGB treats it as 0.
//
// This is the six-sector hexcone with its own rounding (single-precision
// intermediates, halves to even), not the RGBHSV record of the colour module:
// the two give different results and are not interchangeable. The class holds
// no data; out-of-range components are clamped, never rejected.
class ColorConverter {
public:
    // "R, G, B" and "H, S, B" in decimal, the fields as the splitters give them.
    QString RGBAsString(std::int32_t RGBValue) const;
    QString HSBAsString(std::int32_t HSBValue) const;

    std::int32_t RGBToLong(std::int32_t Red, std::int32_t Green, std::int32_t Blue) const;
    std::int32_t HSBToLong(std::int32_t Hue, std::int32_t Saturation, std::int32_t Brightness) const;

    std::int32_t Red(std::int32_t RGBValue) const;
    std::int32_t Green(std::int32_t RGBValue) const;
    std::int32_t Blue(std::int32_t RGBValue) const;
    // The hue field (the value's integer quotient by 65536) clamped to 0-360;
    // saturation and brightness fields clamped to 0-100.
    std::int32_t Hue(std::int32_t HSBValue) const;
    std::int32_t Saturation(std::int32_t HSBValue) const;
    std::int32_t Brightness(std::int32_t HSBValue) const;

    void SplitRGB(std::int32_t RGBValue, std::int32_t& Red, std::int32_t& Green, std::int32_t& Blue) const;
    void SplitHSB(std::int32_t HSBValue, std::int32_t& Hue, std::int32_t& Saturation,
                  std::int32_t& Brightness) const;

    std::int32_t HSBToRGB(std::int32_t HSBValue) const;
    // Never yields a hue of 360.
    std::int32_t RGBToHSB(std::int32_t RGBValue) const;

private:
    static std::int32_t ClampValue(std::int32_t& value, std::int32_t low, std::int32_t high);
};
