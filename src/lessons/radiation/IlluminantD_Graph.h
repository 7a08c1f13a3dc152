#pragma once

// The graph of the daylight illuminant window: the relative spectral power of
// a CIE daylight illuminant (100 at 560 nm) from 300 to 830 nm, with its
// temperature label, a black body of the same nominal temperature brought to
// 100 at 560 nm, and the normalisation point.
//
// Graph coordinates: x the wavelength in nm (also when frequency labels are
// shown), y the relative power in percent, growing upward; the user scale runs
// from (270, 250) at the top left to (850, -15) at the bottom right, the frame
// from (300, 0) to (830, 240).

#include "lessons/radiation/RadiationDrawing.h"
#include "platform/services/ServiceTypes.h"
#include "platform/surface/Surface.h"

#include <QString>

namespace Rayonnement_et_sources {

inline constexpr GraphScale kIlluminantDScale{270, 250, 850, -15};

// What the daylight graph reads of its window.
struct IlluminantDView {
    vb::Surface& picDSRP;    // the graph
    vb::Surface& picHidden;  // the stored background
    vb::Surface& picCopy;    // receives the graph's scale
    int sldTemperature;      // the slider's value: minus the nominal temperature
    bool blackCurve;         // optColor(0) "Noir", else a random dark colour
    bool nanometres;         // optUnit(0), else THz labels
    bool temperatureLabel;   // chkOption(0)
    bool blackBody;          // chkOption(1)
    bool normalisationPoint; // chkOption(2)
};

// Clears the graph, draws the frame, grid, tick labels and titles and stores
// them as the background (frozen curves are dropped).
void DessinAxesIlluminantD(const IlluminantDView& v);

// Draws the illuminant of the slider's temperature over the graph as it is,
// with the elements the options ask for. Nothing at 0 K.
void DessinCourbeIlluminantD(const IlluminantDView& v, vb::RandomService& random);

// The label of the curve: the shown temperature in whole kelvins, " K", and
// the name of the standard illuminant when the nominal temperature is exactly
// 5000, 5500, 6500 or 7500 K ("6504 K (D65)").
QString IlluminantDLabel(float T);

} // namespace Rayonnement_et_sources
