#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

// The screen colour shown for light of one wavelength: violet through blue,
// cyan, green, yellow and red across 380-780 nm, dimmed toward both ends of
// that range and black outside it. Every window that colours something by its
// wavelength (spectrum strips, rays, curves, cursors) uses it.
namespace colour::SpectColor {

struct WavelengthColour {
    std::int16_t Red = 0;
    std::int16_t Green = 0;
    std::int16_t Blue = 0;
};

// Wavelength in nanometres; each component 0-255. Never fails.
WavelengthColour WavelengthToRGB(double Wavelength);

// The same, written into three variables of the caller's own type (16-bit,
// int, double...), as the drawing routines hold them.
template <typename T>
requires std::is_arithmetic_v<T>
void WavelengthToRGB(double Wavelength, T& Red, T& Green, T& Blue)
{
    const WavelengthColour c = WavelengthToRGB(Wavelength);
    Red = static_cast<T>(c.Red);
    Green = static_cast<T>(c.Green);
    Blue = static_cast<T>(c.Blue);
}

// The colour packed as a colour value 0x00BBGGRR (red + 256 green + 65536 blue).
std::int32_t WavelengthToColor(double Wavelength);

} // namespace colour::SpectColor
