#pragma once

#include <QRgb>

// The display colour of a chromaticity (x, y) of the CIE 1931 diagram: sRGB at
// full brightness, out-of-gamut colours pulled toward white until no
// component is negative, so the colours pale toward the white point and are
// most saturated at the spectral locus. Black for y at or below 0.
QRgb ChromaticityRgb(double x, double y);
