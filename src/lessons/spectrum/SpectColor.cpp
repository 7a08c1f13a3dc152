#include "lessons/spectrum/SpectColor.h"

#include "lessons/spectrum/SpectralLines.h"

#include "colour/SpectColor.h"
#include "platform/surface/Surface.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace spectrum::SpectColor {
namespace {

using spectrum::ColourFlags;

constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kWhite = 0xFFFFFF;

constexpr double kTop = 0;
constexpr double kBottom = 50;

vb::Color packedFlags(const colour::SpectColor::WavelengthColour& c, const ColourFlags& f)
{
    return f.red * c.Red + 256 * (f.green * c.Green) + 65536 * (f.blue * c.Blue);
}

// The continuum: one line per wavelength step. When the strip is wider in
// pixels than it has lines, each line is widened to the next one's column, so
// the continuous spectrum shows no stripes of the background between its lines.
void drawContinuum(vb::Surface& pic, const ColourFlags& flags, int mode, double lower, double upper)
{
    const auto wavelengths = spectrum::stripWavelengths(lower, upper);
    if (wavelengths.empty())
        return;
    const double step = (upper - lower) / 1400;
    const bool bands = std::abs(pic.pixelWidth(step)) > 1.0;
    const bool wide = pic.DrawWidth() > 1;
    // Bands alone each cover the strip's whole height: on a cleared strip
    // without a picture every row then gets the same pixels, so the bands are
    // drawn on the top row only and that row is copied down.
    const bool oneRow = bands && !wide && !pic.hasPicture();
    for (double w : wavelengths) {
        const colour::SpectColor::WavelengthColour c = colour::SpectColor::WavelengthToRGB(w);
        const vb::Color colour = spectrum::stripLineColour(c.Red, c.Green, c.Blue, w, flags, mode);
        if (bands)
            pic.BoxFill(w, kTop, w + step, oneRow ? kTop : kBottom, colour);
        if (!bands || wide)
            pic.Line(w, kTop, w, kBottom, colour);
    }
    if (oneRow) {
        QImage& strip = pic.image();
        if (strip.height() > 1) {
            const auto* top = reinterpret_cast<const QRgb*>(strip.scanLine(0));
            for (int y = 1; y < strip.height(); ++y)
                std::copy_n(top, strip.width(), reinterpret_cast<QRgb*>(strip.scanLine(y)));
        }
        pic.setCurrentY(kBottom);
        pic.Refresh();
    }
}

} // namespace

void DessinSpectre(const SpectrumWindow& window, int red, int green, int blue, int mode, double lower,
                   double upper)
{
    if (!window.picSpectre)
        return;
    vb::Surface& pic = *window.picSpectre;
    pic.Cls();
    pic.Scale(lower, kTop, upper, kBottom);
    if (window.picCopy) {
        window.picCopy->Cls();
        window.picCopy->Scale(lower, kTop, upper, kBottom);
    }
    const ColourFlags flags{red, green, blue};

    switch (mode) {
    case spectrum::Continuous:
        drawContinuum(pic, flags, mode, lower, upper);
        if (window.fraunhofer) {
            pic.setDrawWidth(1);
            for (double w : spectrum::fraunhoferLines())
                pic.Line(w, kTop, w, kBottom, kBlack);
        }
        break;
    case spectrum::EmissionLines:
    case spectrum::Absorption: {
        // Emission: each line in its own colour on black; absorption: black
        // lines over the continuum.
        const bool emission = mode == spectrum::EmissionLines;
        if (emission)
            pic.setBackColor(kBlack);
        else
            drawContinuum(pic, flags, mode, lower, upper);
        pic.setDrawWidth(1);
        const auto lines = spectrum::elementLines(window.element);
        if (!lines)
            return;
        int entry = 0;
        for (double w : *lines) {
            pic.setDrawWidth(spectrum::elementLineWidth(window.element, ++entry, mode));
            pic.Line(w, kTop, w, kBottom,
                     emission ? packedFlags(colour::SpectColor::WavelengthToRGB(w), flags) : kBlack);
        }
        break;
    }
    default:
        break;
    }
}

void DessinGraduations(vb::Surface& pic, const ScaleSettings& settings, double lower, double upper)
{
    pic.setFontName(QStringLiteral("MS Sans Serif"));
    pic.setFontSize(8);
    pic.setForeColor(kWhite);

    if (settings.wave) {
        pic.setDrawStyle(vb::vbSolid);
        pic.setDrawWidth(1);
        for (int x : spectrum::wavelengthTicks(lower, upper, settings.waveStep)) {
            const vb::Color colour = spectrum::labelColourOfPixel(pic.Point(x, 25));
            pic.Line(x, 45, x, 50, colour);
            pic.setForeColor(colour);
            const QString label = QString::number(x);
            pic.setCurrentX(x - pic.TextWidth(label) / 2);
            pic.setCurrentY(44 - pic.TextHeight(label));
            pic.Print(label);
        }
    }

    if (settings.frq) {
        pic.setDrawStyle(vb::vbSolid);
        pic.setDrawWidth(1);
        for (int f : spectrum::frequencyTicks(lower, upper, settings.frqStep)) {
            const double x = spectrum::wavelengthOf(f);
            const vb::Color colour = spectrum::labelColourOfPixel(pic.Point(x, 25));
            pic.Line(x, 0, x, 5, colour);
            pic.setForeColor(colour);
            const QString label = QString::number(f);
            pic.setCurrentX(x - pic.TextWidth(label) / 2);
            pic.setCurrentY(6);
            pic.Print(label);
        }
    }
}

} // namespace spectrum::SpectColor
