#include "colour/SpectColor.h"

#include <cmath>

namespace colour::SpectColor {
namespace {

// One channel 0-1 dimmed by the intensity factor and brought to 0-255 through
// a gamma of 0.8, halves to even. A channel of 0 stays 0 whatever the factor;
// wherever a channel is not 0 the factor is at least 0.3, so the power never
// meets a zero or negative base.
std::int16_t AdjustGamma(double channel, double factor)
{
    constexpr double gamma = 0.8;
    constexpr double intensityMax = 255.0;
    if (channel == 0.0)
        return 0;
    return static_cast<std::int16_t>(std::nearbyint(intensityMax * std::pow(channel * factor, gamma)));
}

} // namespace

WavelengthColour WavelengthToRGB(double Wavelength)
{
    const double w = Wavelength;
    // Both tables are tried from the top and every range includes its ends;
    // at a shared end the two rows agree, so the order only picks the formula.
    // A wavelength no row holds (outside 380-780, or not a number) is black.
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    if (w >= 380 && w <= 440) {
        red = -(w - 440) / 60;
        blue = 1;
    } else if (w >= 440 && w <= 490) {
        green = (w - 440) / 50;
        blue = 1;
    } else if (w >= 490 && w <= 510) {
        green = 1;
        blue = -(w - 510) / 20;
    } else if (w >= 510 && w <= 580) {
        red = (w - 510) / 70;
        green = 1;
    } else if (w >= 580 && w <= 645) {
        red = 1;
        green = -(w - 645) / 65;
    } else if (w >= 645 && w <= 780) {
        red = 1;
    }

    double factor = 0.0;
    if (w >= 380 && w <= 420)
        factor = 0.3 + ((w - 380) * 0.7) / 40;
    else if (w >= 420 && w <= 700)
        factor = 1;
    else if (w >= 700 && w <= 780)
        factor = 0.3 + ((780 - w) * 0.7) / 80;

    return {AdjustGamma(red, factor), AdjustGamma(green, factor), AdjustGamma(blue, factor)};
}

std::int32_t WavelengthToColor(double Wavelength)
{
    const WavelengthColour c = WavelengthToRGB(Wavelength);
    return c.Red + 256 * c.Green + 65536 * c.Blue;
}

} // namespace colour::SpectColor
