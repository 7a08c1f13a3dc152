/*
 * Splits a picture into the seven RGB channel combinations in one pass. Each row is cut into
 * 64-pixel pieces, and each piece is masked into all seven results with streaming stores, which
 * are fenced before the pictures are used.
 */
#include "lessons/images/Decomposition_RVB.h"

#include <algorithm>

namespace Decomposition_RVB {

int componentIndex(bool red, bool green, bool blue)
{
    // Red and blue make 5, found at index 4. No box ticked makes 0, which matches no entry, so the
    // result is -1.
    const int set = (red ? kRed : 0) | (green ? kGreen : 0) | (blue ? kBlue : 0);
    for (std::size_t i = 0; i < kChannels.size(); ++i)
        if (kChannels[i] == set)
            return static_cast<int>(i);
    return -1;
}

bool CalculComposantesRVB(const QImage& source, std::array<QImage, 7>& components,
                          const CadreImage::RowProgress& onRow)
{
    const QImage src =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    // Channel masks on 0xAARRGGBB pixels, the alpha byte kept opaque.
    std::array<QRgb, 7> masks{};
    for (std::size_t i = 0; i < masks.size(); ++i)
        masks[i] = 0xFF000000u | ((kChannels[i] & kRed) ? 0xFF0000u : 0u) |
                   ((kChannels[i] & kGreen) ? 0x00FF00u : 0u) | ((kChannels[i] & kBlue) ? 0x0000FFu : 0u);
    std::array<bool, 7> fresh{};
    for (std::size_t i = 0; i < components.size(); ++i)
        fresh[i] = CadreImage::prepareResult(components[i], src.size());

    const int w = src.width();
    // Short pieces of a row, each written to the seven pictures in turn, as
    // for the four-colour plates.
    constexpr int piece = 64;
    for (int y = 0; y < src.height(); ++y) {
        if (onRow && !onRow(y)) {
            // The streamed stores are fenced before the rows of stopped new pictures are whitened.
            CadreImage::finishStores();
            for (std::size_t i = 0; i < components.size(); ++i)
                CadreImage::finishStopped(components[i], fresh[i], y);
            return false;
        }
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        std::array<QRgb*, 7> out{};
        for (std::size_t i = 0; i < components.size(); ++i)
            out[i] = reinterpret_cast<QRgb*>(components[i].scanLine(y));
        for (int x = 0; x < w; x += piece) {
            const int n = std::min(piece, w - x);
            for (std::size_t i = 0; i < out.size(); ++i)
                CadreImage::combineRow(out[i] + x, in + x, masks[i], in + x, 0, 0, n);
        }
    }
    CadreImage::finishStores();
    return true;
}

} // namespace Decomposition_RVB
