#include "lessons/images/Decomposition_RVB.h"

namespace Decomposition_RVB {

int componentIndex(bool red, bool green, bool blue)
{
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
    for (int y = 0; y < src.height(); ++y) {
        if (onRow && !onRow(y)) {
            for (std::size_t i = 0; i < components.size(); ++i)
                CadreImage::finishStopped(components[i], fresh[i], y);
            return false;
        }
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (std::size_t i = 0; i < components.size(); ++i)
            CadreImage::mapRow(reinterpret_cast<QRgb*>(components[i].scanLine(y)), in, w,
                               [mask = masks[i]](QRgb p) { return p & mask; });
    }
    return true;
}

} // namespace Decomposition_RVB
