#pragma once

// The drawings of the absorbance lesson: the graph of absorption spectra and
// the spectrophotometer diagram, and the signed copy of the graph. The window
// reads its controls into an AbsorbanceView and hands over its surfaces.

#include "platform/surface/Surface.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace Absorbance {

struct AbsorbanceView {
    int ordoMax = -18;             // sldOrdoMax's value (negative)
    bool diagram = false;          // chkOption(2): diagram shown
    bool frequency = false;        // optUnit(1)
    bool fill = true;              // chkOption(1): continuous spectrum under the curves
    bool names = true;             // chkOption(0)
    bool solutionColours = true;   // optColor(1)
    std::array<bool, 12> ticked{}; // chkSolCol(0..11)
    std::array<QString, 12> captions;
    int lambda = 500; // sldLambda's value
};

// The ordinate maximum: the slider's value without its sign, over 10.
double Amax(const AbsorbanceView& v);
// Black on a white background, white on any other.
vb::Color ContrastColour(vb::Color background);

// The spectra graph of both solution lessons, on a surface already cleared:
// gives it (and the copy surface) the scale 380..790 nm across and `bottom` to
// 1.04 amax up, then draws the frame, the grid, the graduations of both axes
// (ordinate labels at `levels`, written with `pattern`) and both titles, the
// vertical one starting at `verticalTitleY`. amax must be positive.
void DessinCadreSpectres(vb::Surface& s, vb::Surface& picCopy, double amax, double bottom, bool frequency,
                         double verticalTitleY, const std::vector<double>& levels, const QString& pattern);

// The curves of the spectra graph over its frame (amax positive), one per
// spectrum of `absorbances` (an absorbance per graph row): the continuous
// spectrum under each when `fill`, then each curve, clipped at amax, in the
// colour `colourOf(i)` gives (asked once per curve, in order, after the fill),
// with `names[i]` above its peak when `names` is not empty.
void DessinCourbesSpectres(vb::Surface& s, double amax, const std::vector<std::vector<double>>& absorbances,
                           bool fill, const std::vector<QString>& names,
                           const std::function<vb::Color(std::size_t)>& colourOf);

// Clears the graph and draws frame, grid, graduations and titles; gives the
// copy surface the same scale.
void DessinAxesAbsorbance(const AbsorbanceView& v, vb::Surface& picAbsorb, vb::Surface& picCopy);
// Fill, clipped curves and names over the axes just drawn.
void DessinSpectresAbsorption(const AbsorbanceView& v, vb::Surface& picAbsorb);

// The wavelength cursor on the graph: from (x, 0) to (x, amax) in the graph's scale.
struct Cursor {
    double x = 0, y1 = 0, y2 = 0;
    vb::Color colour = 0;
};
// Draws the diagram when it is shown (and returns the cursor); nothing otherwise.
std::optional<Cursor> DessinSpectrophotometre(const AbsorbanceView& v, vb::Surface& picMontage);

// The copy: `picCopy` takes the graph's image and size and gets the signature
// written upward along its right edge, centred at half the ordinate maximum.
void ComposeCopy(const AbsorbanceView& v, vb::Surface& picAbsorb, vb::Surface& picCopy);

} // namespace Absorbance
