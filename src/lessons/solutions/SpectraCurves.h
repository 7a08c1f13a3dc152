#pragma once

// Numbers shared by the absorption-spectra graphs of both solution lessons and
// by the spectrophotometer diagram: axis labels, curves clipped at the top of
// the frame, and the diagram's geometry, reading and dimmed beam colour.

#include "platform/numeric/Numeric.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace solutions {

// The graduations of the wavelength axis, the same places in both units.
inline constexpr std::array<double, 9> kAbscissaTicks{400, 450, 500, 550, 600, 650, 700, 750, 780};

// The label of a graduation: the wavelength itself, or the frequency
// 299792458 / nm / 1000 in THz, to the nearest whole number.
QString AbscissaLabel(double nm, bool frequency);

// Levels of the absorbance lesson's ordinate grid: 0, 0.2, 0.4... as long as
// they don't pass amax + 0.01 (accumulated as the labels are, so 1.8 is reached).
std::vector<double> AbsorbanceOrdinateLevels(double amax);

// One spectrum drawn against the top of the frame. Each row gives a segment
// from the previous point to the row's end point; a row above amax ends on the
// top edge where the segment from the previous point crosses it; the next
// segment starts again from the row's own wavelength at amax.
struct CurveSegment {
    double x1, y1, x2, y2;
};
struct ClippedCurve {
    std::vector<CurveSegment> segments; // one per row, the first of no length
    std::vector<double> fillHeight; // per row: min(absorbance, amax), the fill's top at the row's wavelength
    double peakX = 0;               // highest point strictly below amax (first of equals)
    double peakY = 0;
};
ClippedCurve ClipCurve(const std::vector<double>& wavelengths, const std::vector<double>& absorbances,
                       double amax);

// The fill under the curves is, for each curve in turn, a vertical stripe per
// row from 0 to the row's fill height, in the row's colour and width. Stripes
// of one row differ only in height, so a stripe's part that a later curve's
// stripe of the same row also covers is painted over by it anyway: per curve
// and row, the height the stripe needs to start from (0 for the whole of it),
// or nothing when a later stripe covers all of it or its height is not a number.
std::vector<std::vector<std::optional<double>>> FillStripeFeet(const std::vector<ClippedCurve>& curves);

// Rows the graphs draw: from row 0 up to, not including, the first row beyond 780 nm.
int GraphRowCount();

// The spectrophotometer diagram.
namespace diagram {

// Turn of the dispersing element, degrees: 24.75 at 400 nm, 46.125 at 780 nm.
double DispersingAngle(double selectedNm);
// End of the ray of wavelength nm on the slit line (y = 250), from (200, 400).
double RayEndX(double selectedNm, double nm);
// The largest single-precision absorbance of the ticked solutions at the row of
// the selected wavelength; 0 when none is ticked or none absorbs.
float SampleAbsorbance(int selectedNm, const std::array<bool, 12>& ticked);
// A colour dimmed by 10^-a per channel, each rounded halves to even.
vb::Color Dimmed(vb::Color c, float a);
// The sample display's text: "0.000" pattern with the user's decimal separator.
QString Reading(float a);
// Colour of the sample cell: the lowest ticked solution's, or -1 when none.
vb::Color SampleCellColour(const std::array<bool, 12>& ticked);

} // namespace diagram

} // namespace solutions
