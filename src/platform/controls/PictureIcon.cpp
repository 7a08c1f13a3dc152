#include "platform/controls/PictureIcon.h"

#include "platform/numeric/Numeric.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>

namespace vb {

namespace {

// A pixel is part of a stroke when it is mostly opaque and darker than the
// middle grey: the picture's white fills and its transparent ground drop out.
bool isStroke(QRgb px)
{
    return qAlpha(px) >= 128 && qGray(px) < 128;
}

} // namespace

QImage disabledPicture(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const QRgb light = QApplication::palette().color(QPalette::Active, QPalette::Light).rgb();
    const QRgb shadow = toQColor(vbButtonShadow).rgb();
    const int w = src.width();
    const int h = src.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isStroke(src.pixel(x, y)) && x + 1 < w && y + 1 < h)
                out.setPixel(x + 1, y + 1, light);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isStroke(src.pixel(x, y)))
                out.setPixel(x, y, shadow);
    return out;
}

QIcon pictureIcon(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QIcon icon(QPixmap::fromImage(picture));
    icon.addPixmap(QPixmap::fromImage(disabledPicture(picture)), QIcon::Disabled);
    return icon;
}

} // namespace vb
