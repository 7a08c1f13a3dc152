#include "resources/PaletteSwatch.h"

#include <QColor>

namespace app_resources {

QImage paletteSwatch()
{
    constexpr int W = 44;
    constexpr int H = 47;
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // Full saturation on the top row, none on the last: every hue meets the
        // same grey at the bottom.
        const double saturation = 1.0 - double(y) / (H - 1);
        for (int x = 0; x < W; ++x) {
            const double hue = double(x) / W; // 0 red, 1/3 green, 2/3 blue, back toward red
            const QColor c = QColor::fromHsvF(float(hue), 1.0f, 1.0f);
            const int grey = 128;
            const auto mix = [&](int channel) {
                return int(channel * saturation + grey * (1.0 - saturation) + 0.5);
            };
            line[x] = qRgb(mix(c.red()), mix(c.green()), mix(c.blue()));
        }
    }
    return img;
}

} // namespace app_resources
