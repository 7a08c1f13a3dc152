#include "platform/controls/PictureIcon.h"

#include "platform/numeric/Numeric.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>
#include <QPointer>

#include <vector>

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

namespace {

// The icons made so far, by picture, for the life of the application. Qt keeps
// what it draws of an icon in its process-wide pixmap cache under the key of
// the icon's own pixmap, so an icon made anew each time a window shows a
// picture would add an entry there each time the window opens. The pictures
// buttons show are the program's own (its resources, faces drawn in code), each
// given one icon whichever copy of it comes; past a few dozen, the icons no
// button shows any more are let go.
class KeptIcons : public QObject {
public:
    using QObject::QObject;

    static KeptIcons* instance()
    {
        static QPointer<KeptIcons> kept;
        if (!kept && QCoreApplication::instance())
            kept = new KeptIcons(QCoreApplication::instance());
        return kept;
    }

    QIcon icon(const QImage& picture)
    {
        // The disabled look takes its light colour from the palette.
        const qint64 palette = QApplication::palette().cacheKey();
        for (const Kept& kept : m_icons)
            if (kept.palette == palette &&
                (kept.picture.cacheKey() == picture.cacheKey() || kept.picture == picture))
                return kept.icon;
        if (m_icons.size() >= kMostKept)
            std::erase_if(m_icons, [](const Kept& kept) { return kept.icon.isDetached(); });
        m_icons.push_back({picture, palette, makeIcon(picture)});
        return m_icons.back().icon;
    }

    static QIcon makeIcon(const QImage& picture)
    {
        QIcon icon(QPixmap::fromImage(picture));
        icon.addPixmap(QPixmap::fromImage(disabledPicture(picture)), QIcon::Disabled);
        return icon;
    }

private:
    static constexpr std::size_t kMostKept = 64;
    struct Kept {
        QImage picture;
        qint64 palette;
        QIcon icon;
    };
    std::vector<Kept> m_icons;
};

} // namespace

QIcon pictureIcon(const QImage& picture)
{
    if (picture.isNull())
        return {};
    KeptIcons* kept = KeptIcons::instance();
    return kept ? kept->icon(picture) : KeptIcons::makeIcon(picture);
}

} // namespace vb
