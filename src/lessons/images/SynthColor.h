#pragma once

// Pixel work of the grey-scale, dichromat and hue-histogram windows: grey
// levels, the dichromat simulations, and the hue count with the scale of its
// bar chart. Passes work on Format_RGB32 images row by row with the row
// callback of the picture-window frame (a false answer stops them).

#include "lessons/images/CadreImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vb {
class Surface;
}

namespace images::SynthColor {

// ---- Grey scales ------------------------------------------------------------

// The four grey versions, in the order of the selector.
enum GrayKind { GrayWeighted = 0, GrayFromRed = 1, GrayFromGreen = 2, GrayFromBlue = 3 };

// The weighted grey of a colour value 0x00BBGGRR: level (77 R + 150 G + 28 B) \ 256 + 1
// on all three bytes, so black becomes (1, 1, 1) and white stays white.
vb::Color GrayLevel(vb::Color c);

// One grey version of `source` into `gray` (made the source's size).
bool GrayScale(const QImage& source, QImage& gray, GrayKind kind, const CadreImage::RowProgress& onRow = {});

// The four grey versions in one pass. False when `onRow` stopped it.
bool CalculGris(const QImage& source, std::array<QImage, 4>& grays,
                const CadreImage::RowProgress& onRow = {});

// ---- Dichromat simulation -----------------------------------------------------

// A protanope's (no red-sensitive cones) and a deuteranope's (no green-sensitive
// cones) view of the pixel (r, g, b): the channels mapped to cone responses L,
// M, S, the missing response rebuilt from the two others, and back to red,
// green, blue, each rounded (halves to even) and raised to 0 when negative.
void SimulProtanopie(int r, int g, int b, int& R, int& G, int& B);
void SimulDeuteranopie(int r, int g, int b, int& R, int& G, int& B);

// Both versions of every pixel of `source` (the two pictures made its size).
bool SimulationDichromatisme(const QImage& source, QImage& protanope, QImage& deuteranope,
                             const CadreImage::RowProgress& onRow = {});

// ---- Hue histogram --------------------------------------------------------------

// Counts of the hues 0 to 360 in whole degrees.
using HueCounts = std::array<std::int32_t, 361>;

// The hue bin of (r, g, b): the hue of RGBHSV::ToHsv rounded to the nearest
// whole degree, halves to even; greys fall in bin 0, hues from 359.5 in bin 360.
int hueBin(int r, int g, int b);
// The hue bins of a row of w pixels (0xAARRGGBB), as hueBin gives them.
void hueBins(const QRgb* row, std::int32_t* bins, int w);

// Sets `counts` to zero and counts the hue bins of every pixel of `source`.
// False when `onRow` stopped it (the counts are then partial).
bool CalculHisto(const QImage& source, HueCounts& counts, const CadreImage::RowProgress& onRow = {});

// The negative of `source` into `negative` (made its size) with the hue counts
// of that negative, in one pass.
bool CalculHistoNegatif(const QImage& source, QImage& negative, HueCounts& counts,
                        const CadreImage::RowProgress& onRow = {});

// The hue counts of a picture and of its negative, gathered as the picture is
// read, a row or some pixels of a row at a time (every pixel 0xAARRGGBB, the
// alpha byte ignored).
class HueCounter {
public:
    void addRow(const QRgb* row, int width);
    const HueCounts& original() const { return m_original; }
    const HueCounts& negative() const { return m_negative; }

private:
    HueCounts m_original{};
    HueCounts m_negative{};
    std::vector<std::int32_t> m_bins;
    std::vector<QRgb> m_negativeRow;
};

// The chart's top count T for the largest count `largest` and the zoom `zoom`
// (1 to 1000): t = largest × zoom / 1000 rounded (halves to even), then the
// smallest number above t whose digits after the first are all zeros
// (347 gives 400, 400 gives 500, 0 gives 1). In 64 bits: a plain background of
// a few megapixels times the zoom passes 32 bits.
std::int64_t scaleTop(std::int64_t largest, int zoom);

// The bar chart of `counts` on `chart`: bars in the colour of their hue, the
// dotted hue and count grids with their labels and the two axis titles.
void DessinHisto(vb::Surface& chart, const HueCounts& counts, int zoom);

} // namespace images::SynthColor
