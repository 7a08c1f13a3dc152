#pragma once

#include <QRgb>

#include <array>

// The display colour of a chromaticity (x, y) of the CIE 1931 diagram: sRGB at
// full brightness, out-of-gamut colours pulled toward white until no
// component is negative, so the colours pale toward the white point and are
// most saturated at the spectral locus. Black for y at or below 0.
QRgb ChromaticityRgb(double x, double y);

// The same colour for a run of neighbouring points: `hints` keeps the codes
// found last, which neighbours mostly share, so a row of a diagram costs no
// power function per pixel. Start a run with hints all 0.
QRgb ChromaticityRgb(double x, double y, std::array<int, 3>& hints);
