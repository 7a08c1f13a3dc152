#pragma once

// The spectral radiance graph of a black body, shared by the black-body and
// incandescent-lamp windows. The routines keep no state: they reach the
// window's controls through BlackBodyGraphWindow and draw on its surfaces, so
// a test or a benchmark can hand them plain surfaces without any window.
//
// Graph coordinates: x is the wavelength in nm whatever the abscissa labels
// show, y the spectral radiance (W·m⁻²·sr⁻¹·nm⁻¹) growing upward; the user
// scale runs from (-80, 1.008 Y) at the top left to (1220, -0.08 Y) at the
// bottom right, the frame from (0, 0) to (1200, Y), Y being the window's
// ordinate maximum (1 to 520000).

#include "platform/surface/Surface.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace Rayonnement_et_sources {

// What the graph routines read and change of a window.
class BlackBodyGraphWindow {
public:
    virtual ~BlackBodyGraphWindow() = default;

    virtual vb::Surface& picBlackBody() = 0;                 // the graph
    virtual vb::Surface& picHidden() = 0;                    // the stored background
    virtual vb::Surface& picCopy() = 0;                      // where a clipboard copy is composed
    virtual void setPicColorBackColor(vb::Color colour) = 0; // the body-colour swatch
    virtual QString lblValTCaption() const = 0;              // "5000 K"
    // 0 Wien locus, 1 peak mark, 2 temperature label, 3 spectrum stripes.
    virtual int chkOptionValue(int index) const = 0;
    virtual bool optUnit0Value() const = 0; // true: wavelength labels, false: THz
    virtual void setCmdRAZEnabled(bool enabled) = 0;
};

// Redraws the whole background (stripes, frame, ticks, titles), gives the graph
// and picCopy the graph's scale and stores the background in picHidden,
// dropping frozen curves; disables "Initialiser".
void DessinAxesCorpsNoir(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax);
// Draws the Planck curve of the temperature shown in lblValT over the current
// picture, with the peak mark and temperature label the options ask for, and
// colours the swatch. Draws nothing when the caption reads as 0 K.
void DessinCourbePlanck(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax);
// Draws the dotted locus of the emission maxima from 2000 K to 10000 K when
// the Wien option is checked.
void DessinLoiWien(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax);

// Axes colour: black on a background of exactly white, white otherwise.
vb::Color axesColour(vb::Color background);

// Ordinate tick step: Y / 16000 rounded (halves to even) times 1000, or 100
// when that is 0. Throws std::overflow_error above 32767 (Y beyond 520000).
int ordinateTickStep(std::int32_t OrdonneeMax);

// Colour of the peak line and temperature label: the default text colour when
// the pixel under the peak is outside the surface (-1), else black over a
// bright pixel and the body colour over a dark one.
vb::Color peakLabelColour(vb::Color pixelUnderPeak, vb::Color bodyColour, vb::Color defaultColour);

// ---- Steps of the windows around the graph routines ----------------------------

// Clears the graph and repaints the stored background at the top-left corner of
// the graph's scale. False (and nothing painted) while no background is stored.
bool RepaintStoredBackground(BlackBodyGraphWindow& frm);

// The stored background repainted, then the live curve and the Wien locus.
// False when no background is stored yet (nothing drawn).
bool RedrawOverStoredBackground(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax);

// A full redraw: axes, curve, locus.
void FullRedraw(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax);

// Makes the graph as shown (live curve included) the stored background, so that
// later redraws keep it; enables "Initialiser".
void FreezeCurve(BlackBodyGraphWindow& frm);

// Height of `text` in abscissa units on the graph, in the font the graph holds
// now: the text's share of the graph's height times the graph's width.
double textHeightAcross(vb::Surface& picBlackBody, const QString& text, std::int32_t OrdonneeMax);

// Composes in picCopy the graph as shown with `signature` written upward in
// Arial 8 from (x, y) in graph coordinates (black on a white background, white
// otherwise); returns picCopy's image. The graph itself is not changed.
QImage ComposeCopy(BlackBodyGraphWindow& frm, std::int32_t OrdonneeMax, const QString& signature, double x,
                   double y);

} // namespace Rayonnement_et_sources
