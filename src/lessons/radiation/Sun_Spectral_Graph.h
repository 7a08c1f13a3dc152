#pragma once

// The graph of the solar spectrum window: the measured solar spectral
// irradiance from 280 to 3000 nm (at sea level or outside the atmosphere), the
// colours of the visible spectrum under it, and a black body of a chosen
// temperature brought to the graph's unit with the mark of its peak.
//
// Graph coordinates: x the wavelength in nm (also when frequency labels are
// shown), y the spectral irradiance in W/(m²·nm) growing upward; the user
// scale runs from (100, 2.55) at the top left to (3050, -0.2) at the bottom
// right, the frame from (250, 0) to (3000, 2.5).

#include "lessons/radiation/RadiationDrawing.h"
#include "platform/surface/Surface.h"

#include <cstdint>

namespace Sun_Spectral {

inline constexpr Rayonnement_et_sources::GraphScale kSunScale{100, 2.55, 3050, -0.2};

// From W/(m²·sr·nm) to the graph's unit: c / 4 × 1e-12.
inline constexpr double kBlackBodyScale = 299792458.0 / 4 * 1e-12;

// What the solar graph reads of its window.
struct SunView {
    vb::Surface& picSunSpectrum; // the graph
    vb::Surface& picHidden;      // the stored background
    vb::Surface& picCopy;        // receives the graph's scale
    bool nanometres;             // optUnit(0), else THz labels
    bool seaLevel;               // optIrradiance(0): column 1, else column 2
    bool blackBody;              // chkOption(0)
    bool peakMark;               // chkOption(1)
    bool visibleFill;            // chkOption(2)
};

// Clears the graph and draws the frame, grid, tick labels and titles.
void DessinAxesSoleil(const SunView& v);

// Draws the solar curve from 280 to 3000 nm and stores the graph as the
// background.
void DessinSpectreSoleil(const SunView& v);

// Draws the visible fill, the black body of T kelvins and its peak mark, as
// the options ask, over the graph as it is.
void DessinCorpsNoirSoleil(const SunView& v, std::int32_t T);

// A row of the solar table through the lookup of its slice.
void SunRow(int column, int row, double& wavelength, double& irradiance);

// The peak wavelength as the graph marks it: Wien's, to a whole nanometre
// (halves to even).
int SunPeakWavelength(std::int32_t T);

// The black body's ordinate at `lambda` nm in the graph's unit, and whether it
// runs over the 2.5 ceiling (compared in single precision, strictly).
double SunBlackBodyValue(double lambda, std::int32_t T);
bool aboveSunCeiling(double y);

} // namespace Sun_Spectral
