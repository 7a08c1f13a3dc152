#pragma once

// The disc colours and captions of the saturation and lightness lessons.

#include "platform/numeric/Numeric.h"

#include <QString>

namespace vb {
class Surface;
}

namespace DisqueCouleur {

enum Primaire { Rouge = 0, Vert = 1, Bleu = 2 };

// The disc for level v (0-255) of one primary: towards black the primary alone
// at that level, (v, 0, 0) for red; towards white the primary mixed with white,
// (255, 255 - v, 255 - v) for red.
vb::Color saturationColour(Primaire primary, int v, bool towardsWhite);

// "S=", the integer part of 100 v / 255 after a blank, then " %": 150 gives "S= 58 %".
QString saturationCaption(int v);

// "N=" and v in the format "##0", then "%": 47 gives "N=47%".
QString clarteCaption(int v);
// The form shown right after a colour is chosen: "N=" and v after a blank, "N= 47%".
QString clarteChosenCaption(int v);

// A disc of `radius` about (x, y), filled and outlined in `colour`, over what
// the surface shows; the fill is left transparent afterwards.
void drawDisc(vb::Surface& pic, double x, double y, double radius, vb::Color colour);

} // namespace DisqueCouleur
