#pragma once

// Drawing of spectrum strips and of their scales on picture surfaces.
//
// A strip's user coordinates run in x from its lower wavelength in nm (left
// edge) to its upper wavelength (right edge) and in y from 0 (top edge) to 50
// (bottom edge); every spectral line is a vertical segment from (w, 0) to (w, 50).

#include "lessons/spectrum/SpectrumRules.h"

#include <QString>

namespace vb {
class Surface;
}

namespace spectrum::SpectColor {

// What the strip drawing reads of the window it draws for.
struct SpectrumWindow {
    vb::Surface* picSpectre = nullptr; // the strip: cleared, scaled and drawn on
    vb::Surface* picCopy = nullptr;    // cleared and given the strip's scale (may be null)
    bool fraunhofer = false;           // mode 0: the Fraunhofer lines are drawn over the continuum
    QString element;                   // modes 1 and 2: the element's name as the element list shows it
};

// Draws the strip from `lower` to `upper` nm (lower < upper) in `mode`
// (spectrum::SpectrumMode: 0 continuous, 1 emission lines on black, 2
// absorption lines on the continuum), each colour component multiplied by its
// flag (0 or 1). Mode 0 sees the violet below 440 nm through the filter's
// rule; mode 1 leaves picSpectre's BackColor black. The continuum keeps the
// surface's DrawWidth; Fraunhofer and element lines set their own, and the
// width stays as last set. Font, ForeColor and DrawStyle are not touched.
// A mode other than 0, 1 or 2 leaves both pictures cleared; an unknown element
// draws no element lines.
void DessinSpectre(const SpectrumWindow& window, int red, int green, int blue, int mode, double lower,
                   double upper);

// The scales' settings of the spectrum window.
struct ScaleSettings {
    bool wave = true;     // draw the wavelength scale along the bottom edge
    double waveStep = 50; // its interval in nm (1-400)
    bool frq = true;      // draw the frequency scale along the top edge
    double frqStep = 50;  // its interval in THz (1-400)
};

// Draws the wavelength and frequency scales over a strip that DessinSpectre has
// just drawn on `picSpectre` between the same bounds. Each tick and label is
// black or white by the lightness of the strip under it (read at y = 25).
// Leaves the font "MS Sans Serif" 8 and ForeColor the colour of the last label
// (white when none); DrawStyle solid and DrawWidth 1 when a scale is drawn.
void DessinGraduations(vb::Surface& picSpectre, const ScaleSettings& settings, double lower, double upper);

} // namespace spectrum::SpectColor
