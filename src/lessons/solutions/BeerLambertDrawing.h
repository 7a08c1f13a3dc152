#pragma once

// The drawings of the Beer-Lambert lesson: the spectra at several
// concentrations, the plot of absorbance against concentration with its
// least-squares line, and the signed copy of the graph shown alone. The window
// reads its controls into a BeerView and hands over its surfaces.

#include "platform/services/ServiceTypes.h"
#include "platform/surface/Surface.h"

#include <QString>

#include <array>

namespace Beer_Lambert {

struct BeerView {
    int ordoMax = -8;             // sldOrdoMax's value (negative)
    int courbe = 2;               // optCourbe: 0 spectra, 1 plot, 2 both
    bool frequency = false;       // optUnit(1)
    int lambda = 530;             // sldLambdaPic's value
    double thickness = 1.0;       // cm, from cboEpCuve
    std::array<bool, 6> ticked{}; // chkConcentration(0..5)
    std::array<QString, 6> captions;
    bool names = true;          // chkOption(0)
    bool fill = false;          // chkOption(1)
    bool correlation = true;    // chkOption(2)
    bool randomColours = false; // optColor(1)
};

double Amax(const BeerView& v);

// Spectrum graph (nothing when only the plot is shown).
void DessinAxesSpectreBeer(const BeerView& v, vb::Surface& picAbsorbance, vb::Surface& picCopy);
void DessinSpectresBeer(const BeerView& v, vb::Surface& picAbsorbance, vb::RandomService& random);
// The plot (nothing when only the spectra are shown).
void DessinLoiBeer(const BeerView& v, vb::Surface& picBeer, vb::Surface& picCopy);

// The copy of the graph shown alone (`graph` is that graph's surface): picCopy
// takes its image and its scale as drawn alone, and the signature written
// upward from the level of zero absorbance at its right edge.
void ComposeCopy(const BeerView& v, vb::Surface& graph, vb::Surface& picCopy);

} // namespace Beer_Lambert
