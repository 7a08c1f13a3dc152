#pragma once

// The photograph-sized picture the pixel-pass benchmarks work on: 4000 × 3000
// pixels whose colours vary from pixel to pixel, made once per run.

#include <QImage>

namespace bench_pictures {

inline const QImage& photo12MP()
{
    static const QImage image = [] {
        QImage img(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                row[x] = qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, (x * y / 97) & 0xFF);
        }
        return img;
    }();
    return image;
}

} // namespace bench_pictures
