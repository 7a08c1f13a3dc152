#pragma once

// Small drawing steps that the daylight, illuminant and solar graphs share:
// texts placed by their top-left corner in graph units, the stored background
// (a pixel copy of the graph from its top-left corner) and the signed copy.

#include "platform/numeric/Numeric.h"
#include "platform/surface/Surface.h"

#include <QImage>
#include <QString>

#include <vector>

namespace Rayonnement_et_sources {

// A graph's user scale, left/top to right/bottom.
struct GraphScale {
    double left;
    double top;
    double right;
    double bottom;
};

void setGraphScale(vb::Surface& s, const GraphScale& scale);

// "Arial" at `points` on the surface.
void setArialFont(vb::Surface& s, double points);

// A text's height in graph units as a positive distance.
double textHeightOf(const vb::Surface& s, const QString& text);

// Prints `text` with its top-left corner at (x, y).
void printTextAt(vb::Surface& s, double x, double y, const QString& text);

// Width first: a dotted pen exists only at width 1.
void setGraphPen(vb::Surface& s, int width, int style);

// The start of every axes drawing: clears the graph (no picture), gives it and
// `copy` the scale, draws the frame from (left, 0) to (right, top) with a solid
// 1-pixel pen, writes the abscissa title ("Longueur d'onde (en nm)" or
// "Fréquence (en THz)") in Arial 8 centred on `titleCentre`, 1.1 text heights
// above the bottom edge, and leaves the dotted pen, Arial 8 and the axes
// colour (black on a background of exactly white, else white) in force.
void beginGraphAxes(vb::Surface& pic, vb::Surface& copy, const GraphScale& scale, double left, double right,
                    double top, bool nanometres, double titleCentre);

// The abscissa title ("Longueur d'onde (en nm)" or "Fréquence (en THz)") in the
// current font and colour, centred on `titleCentre`, 1.1 text heights above
// the bottom edge of `scale`.
void writeAbscissaTitle(vb::Surface& pic, const GraphScale& scale, bool nanometres, double titleCentre);

// A labelled abscissa grid line at `x` nm: the label (x in nm, or its frequency
// in THz, as a whole number) centred under the axis, then a line from 0 up to
// `top`, in the current pen.
void abscissaGridLine(vb::Surface& pic, int x, double top, bool nanometres);

// A labelled ordinate grid line at `y`: the label right-aligned 5 units left of
// `left`, centred on y, then a line from `left` to `right`.
void ordinateGridLine(vb::Surface& pic, double y, const QString& label, double left, double right);

// A vertical line at a user x, in its colour.
struct Stripe {
    double x;
    vb::Color colour;
};

// The pixels of `pic.Line(s.x, y1, s.x, y2, s.colour)` for each stripe in turn,
// in the pen in force.
void drawStripes(vb::Surface& pic, const std::vector<Stripe>& stripes, double y1, double y2);

// `text` turned 90 degrees, reading upward, from (x, y).
void writeUpward(vb::Surface& pic, double x, double y, const QString& text);

// The graph's pixels, from its top-left corner, become the stored background.
void storeGraphBackground(const vb::Surface& pic, vb::Surface& hidden);

// Clears the graph and paints the stored background back at the top-left
// corner of the graph's scale; false (nothing painted) while none is stored.
bool repaintGraphBackground(vb::Surface& pic, const vb::Surface& hidden);

// Composes in `copy` the graph as shown with `signature` written upward in
// Arial 8 from (x, y) in the graph's scale, black on a background of exactly
// white and white otherwise; returns the image. The graph is not changed.
QImage composeSignedCopy(const vb::Surface& pic, vb::Surface& copy, const GraphScale& scale,
                         const QString& signature, double x, double y);

} // namespace Rayonnement_et_sources
