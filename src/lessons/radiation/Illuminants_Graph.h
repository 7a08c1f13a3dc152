#pragma once

// The graph of the illuminant profiles window: the relative spectral power of
// the CIE illuminants A, C, F1 to F12 and D65 from 300 to 830 nm, with the
// visible spectrum under the curves and the illuminants' names on request.
//
// Graph coordinates: x the wavelength in nm (also when frequency labels are
// shown), y the relative power growing upward; the user scale runs from
// (270, 1.04 a) at the top left to (850, -0.06 a) at the bottom right, a being
// the ordinate maximum (40 to 270), the frame from (300, 0) to (830, a).

#include "lessons/radiation/RadiationDrawing.h"
#include "platform/services/ServiceTypes.h"
#include "platform/surface/Surface.h"

#include <QString>

#include <array>

namespace Rayonnement_et_sources {

inline constexpr int kIlluminantCount = 15; // 0 A, 1 C, 2-13 F1-F12, 14 D65

GraphScale illuminantsScale(int a);

// What the illuminant graph reads of its window.
struct IlluminantsView {
    vb::Surface& picIllum;                          // the graph; its background is black or white
    vb::Surface& picHidden;                         // the stored background
    vb::Surface& picCopy;                           // receives the graph's scale
    int sldOrdoMax;                                 // minus the ordinate maximum
    bool nanometres;                                // optUnit(0), else THz labels
    bool axisColourCurves;                          // optColor(0) "Noir/Blanc", else random colours
    bool names;                                     // chkOption(0)
    bool spectrumFill;                              // chkOption(1)
    std::array<bool, kIlluminantCount> shown;       // chkIllum(i) ticked
    std::array<QString, kIlluminantCount> captions; // chkIllum(i) captions
};

// Relative spectral power of the illuminant of a check box index at `lambda`
// nm (D65 from the daylight model at 6500 K).
double IlluminantPower(int index, double lambda);

// The short name of an illuminant: its caption up to the first ":", trimmed.
QString IlluminantShortName(const QString& caption);

// Clears the graph, draws the frame, grid, graduations and titles and stores
// them as the background.
void DessinAxesIlluminants(const IlluminantsView& v);

// Draws the fills, curves and names of the ticked illuminants over the graph.
void DessinCourbesIlluminants(const IlluminantsView& v, vb::RandomService& random);

} // namespace Rayonnement_et_sources
