#pragma once

// The texts and gradient bars of the RGB-HSV conversion window, computed from
// its current colour: free of the window so that tests call them directly.

#include "colour/RGBHSV.h"
#include "platform/numeric/Numeric.h"

#include <QString>

#include <array>

namespace vb {
class Surface;
}

namespace spaces::SynthColor {

// The value labels: hue, saturation and value, then red, green and blue.
struct LabelTexts {
    std::array<QString, 3> hsv;
    std::array<QString, 3> rgb;
};
// On the 0-255 scale (`scale255`) saturation and value read 0-255 and the
// components as they are; otherwise every one reads in percent with "%". The
// hue reads "Indéfinie" while the saturation slider stands at 0.
LabelTexts UpdateLabels(const RGBHSV& hsvTest, bool scale255, int saturationSlider);

// "&H" and the colour value in hexadecimal (as a label caption, "&&H").
QString HexCaption(vb::Color colour);

// The marker's outline: black on colours whose luma 0.3 R + 0.59 G + 0.11 B
// is above 127.5, white otherwise.
vb::Color MarkerOutline(int red, int green, int blue);

// The six gradient bars under the sliders: what each slider would give, the
// other two parameters held. picHSV runs 0-360 / 0-100 / 0-100 across,
// picRGB 0-255; each is drawn across its full height.
void DessinBarres(const RGBHSV& hsvTest, const std::array<vb::Surface*, 3>& picHSV,
                  const std::array<vb::Surface*, 3>& picRGB);

} // namespace spaces::SynthColor
