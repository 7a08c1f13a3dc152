#pragma once

// The RGB components of a picture: seven pictures, each keeping some of the
// red, green and blue channels of every pixel, computed in one pass.

#include "lessons/images/CadreImage.h"

#include <array>

namespace Decomposition_RVB {

// Bit of each channel in a set of ticked boxes.
inline constexpr int kRed = 1, kGreen = 2, kBlue = 4;

// The channels kept by each of the seven pictures, in picture order:
// red, green, blue, red+green, red+blue, green+blue, all three.
inline constexpr std::array<int, 7> kChannels = {
    kRed, kGreen, kBlue, kRed | kGreen, kRed | kBlue, kGreen | kBlue, kRed | kGreen | kBlue};

// Index (0 to 6) of the picture of exactly the ticked channels; -1 for none.
int componentIndex(bool red, bool green, bool blue);

// Fills the seven pictures (made the source's size) from `source`.
// False when `onRow` stopped the pass; the pictures then hold the rows done.
bool CalculComposantesRVB(const QImage& source, std::array<QImage, 7>& components,
                          const CadreImage::RowProgress& onRow = {});

} // namespace Decomposition_RVB
