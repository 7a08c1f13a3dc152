#pragma once

// Four-colour separation: each pixel split into the inks cyan, magenta, yellow
// (jaune) and black (noir), and the fifteen plates of the non-empty sets of
// inks computed in one pass.

#include "lessons/images/CadreImage.h"

#include <array>

namespace Quadrichromie_CMJN {

// Bit of each ink in a set of inks, in the inks' order C, M, J, N.
inline constexpr int kCyan = 1, kMagenta = 2, kJaune = 4, kNoir = 8;

// The inks of each plate, in plate order 0 to 14.
inline constexpr std::array<int, 15> kPlateInks = {kCyan,
                                                   kMagenta,
                                                   kJaune,
                                                   kNoir,
                                                   kCyan | kMagenta,
                                                   kCyan | kJaune,
                                                   kCyan | kNoir,
                                                   kMagenta | kJaune,
                                                   kMagenta | kNoir,
                                                   kJaune | kNoir,
                                                   kCyan | kMagenta | kJaune,
                                                   kCyan | kMagenta | kNoir,
                                                   kMagenta | kJaune | kNoir,
                                                   kCyan | kJaune | kNoir,
                                                   kCyan | kMagenta | kJaune | kNoir};

// Ink fractions 0 to 1 of a pixel (R, G, B 0 to 255). The colour fractions
// are not divided by 1 − K, so pure black gives no colour ink.
struct Inks {
    double C, M, J, N;
};
Inks RVBToCMJN(int R, int G, int B);

// Channel levels 0 to 255 of a pixel: C′, M′, J′ (each multiplied by 1 − K)
// and N′, unrounded.
struct Levels {
    double C, M, J, N;
};
Levels levelsOf(const Inks& inks);

// Plate index (0 to 14) of exactly the given inks; -1 for the empty set.
int plateOfInks(int inks);

// The colour (0xFFRRGGBB) of plate `plate` for a source pixel (R, G, B), the
// levels rounded to the nearest whole number, halves to even.
QRgb plateColour(int plate, int R, int G, int B);

// Fills the fifteen plates (made the source's size) from `source`.
// False when `onRow` stopped the pass; the plates then hold the rows done.
bool CalculCMJN(const QImage& source, std::array<QImage, 15>& plates,
                const CadreImage::RowProgress& onRow = {});

} // namespace Quadrichromie_CMJN
