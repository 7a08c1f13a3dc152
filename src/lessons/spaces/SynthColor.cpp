/*
 * Computes the RGB-HSV window's label texts, hex caption and marker outline, and paints its six
 * gradient bars. Each function works only from its arguments: the window passes in its current
 * colour and the surfaces to draw on.
 */
#include "lessons/spaces/SynthColor.h"

#include "platform/surface/Surface.h"

namespace spaces::SynthColor {

namespace {

QString f0(double v)
{
    return vb::Format(v, QStringLiteral("##0"));
}

vb::Color colourOf(const RGBHSV& t)
{
    return vb::RGB(t.Red, t.Green, t.Blue);
}

} // namespace

LabelTexts UpdateLabels(const RGBHSV& hsvTest, bool scale255, int saturationSlider)
{
    LabelTexts t;
    // The hue text is always formatted first and then replaced when the saturation slider is at 0.
    t.hsv[0] = vb::Format(hsvTest.Hue, QStringLiteral("##0")) + QStringLiteral("°");
    const double s = hsvTest.Saturation, v = hsvTest.Value;
    const std::array<double, 3> comps{double(hsvTest.Red), double(hsvTest.Green), double(hsvTest.Blue)};
    if (scale255) {
        // Saturation and value are held in percent; multiplying by 2.55 shows them on 0-255, so
        // 100 reads 255.
        t.hsv[1] = f0(s * 2.55);
        t.hsv[2] = f0(v * 2.55);
        for (int i = 0; i < 3; ++i)
            t.rgb[i] = f0(comps[i]);
    } else {
        t.hsv[1] = f0(s) + QStringLiteral("%");
        t.hsv[2] = f0(v) + QStringLiteral("%");
        for (int i = 0; i < 3; ++i)
            t.rgb[i] = f0(comps[i] / 2.55) + QStringLiteral("%");
    }
    if (saturationSlider == 0)
        t.hsv[0] = QStringLiteral("Indéfinie");
    return t;
}

QString HexCaption(vb::Color colour)
{
    return QStringLiteral("&&H") + vb::Hex(colour);
}

vb::Color MarkerOutline(int red, int green, int blue)
{
    // Pure green has luma 0.59 * 255 = 150.45, above 127.5, so its outline is black; pure red
    // gives 76.5, so white.
    const double luma = 0.3 * red + 0.59 * green + 0.11 * blue;
    return luma > 255 / 2.0 ? vb::vbBlack : vb::vbWhite;
}

void DessinBarres(const RGBHSV& hsvTest, const std::array<vb::Surface*, 3>& picHSV,
                  const std::array<vb::Surface*, 3>& picRGB)
{
    RGBHSV t;
    // One line per degree, 0 to 360 inclusive, at the current saturation and value.
    for (int h = 0; h <= 360; ++h) {
        t.Hue = static_cast<float>(h);
        t.Saturation = hsvTest.Saturation;
        t.Value = hsvTest.Value;
        t.ToRgb();
        picHSV[0]->Line(h, 0, h, 2, colourOf(t));
    }
    // Saturation and value in tenths of a percent, single precision: 1001 lines each.
    const auto tenths = [&](vb::Surface* bar, float RGBHSV::*field) {
        for (int n = 0; n <= 1000; ++n) {
            const float x = static_cast<float>(n) * 0.1f;
            // All three parameters are set again on each pass because t is shared: after the
            // saturation bar, t.Saturation holds 100, and without the reset the value bar would
            // use that instead of the current saturation.
            t.Hue = hsvTest.Hue;
            t.Saturation = hsvTest.Saturation;
            t.Value = hsvTest.Value;
            t.*field = x;
            t.ToRgb();
            bar->Line(x, 0, x, 2, colourOf(t));
        }
    };
    tenths(picHSV[1], &RGBHSV::Saturation);
    tenths(picHSV[2], &RGBHSV::Value);
    // 511 lines in half-unit steps from 0 to 255; CInt rounds halves to even, so 0.5 gives 0 and
    // 1.5 gives 2.
    for (int n = 0; n <= 510; ++n) {
        const double b = n * 0.5;
        const int k = vb::CInt(b);
        picRGB[0]->Line(b, 0, b, 2, vb::RGB(k, 0, 0));
        picRGB[1]->Line(b, 0, b, 2, vb::RGB(0, k, 0));
        picRGB[2]->Line(b, 0, b, 2, vb::RGB(0, 0, k));
    }
    // The bars are refreshed only after all six have been drawn.
    for (vb::Surface* s : picHSV)
        s->Refresh();
    for (vb::Surface* s : picRGB)
        s->Refresh();
}

} // namespace spaces::SynthColor
