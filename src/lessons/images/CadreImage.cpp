#include "lessons/images/CadreImage.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace CadreImage {

namespace {

PictureLoad failure(int number, const QString& description)
{
    PictureLoad result;
    result.errorNumber = number;
    result.description = description;
    return result;
}

// Pictures whose pixels are indices or grey levels rather than colours.
bool isPaletteOrGrey(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_Alpha8:
        return true;
    default:
        return false;
    }
}

bool usesAlpha(QImage::Format format)
{
    return format != QImage::Format_Invalid &&
           QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
}

// The limit Qt's image reader applies, in bytes (its default when unset).
qint64 allocationLimitBytes()
{
    const int mb = QImageReader::allocationLimit();
    return qint64(mb > 0 ? mb : 256) * 1024 * 1024;
}

// The JPEG decoder fills a file cut short with grey and reports success, so a
// complete file is recognised by its end-of-image marker after the last scan
// header. Inside a scan every 0xFF byte is followed by 0x00 or a restart
// marker, so neither marker can appear in the compressed data.
// The file is the one just decoded, read again from its start: opening the
// path anew could find another file there.
bool jpegIsComplete(QFile& file)
{
    if (!file.seek(0))
        return false;
    const QByteArray data = file.readAll();
    const qsizetype lastScan = data.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    if (lastScan < 0)
        return false;
    return data.indexOf(QByteArrayView("\xFF\xD9", 2), lastScan + 2) >= 0;
}

QString refusedFormatText(QImage::Format format)
{
    if (isPaletteOrGrey(format))
        return QStringLiteral(
            "Image en niveaux de gris ou à palette : seules les images en couleurs sont acceptées");
    return QStringLiteral(
        "Image avec transparence (couche alpha) : seules les images opaques sont acceptées");
}

} // namespace

PictureLoad loadPicture(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return failure(kErrFileNotFound, QStringLiteral("Fichier introuvable"));
    if (!info.isFile())
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(kErrFileNotFound, QStringLiteral("Fichier introuvable ou illisible"));
    if (file.size() == 0)
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte (fichier vide)"));

    QImageReader reader(&file);
    reader.setAutoTransform(false);
    if (!reader.canRead())
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte"));

    // Everything that can be judged from the header is judged before any pixel
    // is allocated: a header may announce a picture far larger than memory.
    const QSize size = reader.size();
    if (size.isValid()) {
        if (qint64(size.width()) * size.height() * 4 > allocationLimitBytes())
            return failure(kErrOutOfMemory,
                           QStringLiteral("Mémoire insuffisante : image de %1 × %2 pixels, trop grande")
                               .arg(size.width())
                               .arg(size.height()));
        if (size.width() < kMinPictureSide || size.height() < kMinPictureSide)
            return failure(
                kErrInvalidPicture,
                QStringLiteral("Image trop petite : %1 × %2 pixels").arg(size.width()).arg(size.height()));
    }
    const QImage::Format announced = reader.imageFormat();
    if (isPaletteOrGrey(announced) || usesAlpha(announced))
        return failure(kErrInvalidPicture, refusedFormatText(announced));

    const QByteArray format = reader.format();
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte"));
    if (isPaletteOrGrey(image.format()) || image.hasAlphaChannel())
        return failure(kErrInvalidPicture, refusedFormatText(image.format()));
    if (image.width() < kMinPictureSide || image.height() < kMinPictureSide)
        return failure(
            kErrInvalidPicture,
            QStringLiteral("Image trop petite : %1 × %2 pixels").arg(image.width()).arg(image.height()));
    if (format == "jpeg" && !jpegIsComplete(file))
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte (fichier JPEG incomplet)"));

    PictureLoad result;
    result.image =
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    if (result.image.isNull())
        return failure(kErrOutOfMemory, QStringLiteral("Mémoire insuffisante"));
    return result;
}

QString loadErrorText(int number, const QString& description, const QString& moduleName)
{
    return QStringLiteral("Erreur n°%1 : %2\r\ndans la procédure cmdOpen_Clik du module %3.")
        .arg(number)
        .arg(description, moduleName);
}

QSizeF AjusteImageDiapo(double slideWidth, double slideHeight, double pictureWidth, double pictureHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {slideWidth / 1.2, slideHeight / 1.2};
    double w = slideWidth / 1.2;
    double h = pictureHeight * w / pictureWidth;
    if (slideHeight / 1.2 < h) {
        h = slideHeight / 1.2;
        w = pictureWidth * h / pictureHeight;
    }
    return {w, h};
}

QImage stretchPicture(const QImage& source, QSize size)
{
    QImage target(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    target.fill(Qt::white);
    if (source.isNull())
        return target;
    // Nearest neighbour by rows: target pixel centre mapped into the source.
    const QImage src =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const int tw = target.width(), th = target.height();
    const int sw = src.width(), sh = src.height();
    std::vector<int> column(static_cast<std::size_t>(tw));
    for (int x = 0; x < tw; ++x)
        column[static_cast<std::size_t>(x)] = std::min(sw - 1, int((x + 0.5) * sw / tw));
    for (int y = 0; y < th; ++y) {
        const int sy = std::min(sh - 1, int((y + 0.5) * sh / th));
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < tw; ++x)
            out[x] = in[column[static_cast<std::size_t>(x)]];
    }
    return target;
}

bool prepareResult(QImage& image, QSize size)
{
    if (image.size() == size && image.format() == QImage::Format_RGB32)
        return false;
    image = QImage(size, QImage::Format_RGB32);
    return true;
}

void finishStopped(QImage& image, bool fresh, int y)
{
    if (!fresh)
        return;
    for (int row = std::max(y, 0); row < image.height(); ++row)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(row)), image.width(), qRgb(255, 255, 255));
}

bool CalculNegatif(const QImage& source, QImage& negative, const RowProgress& onRow)
{
    const QImage src =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const bool fresh = prepareResult(negative, src.size());
    const int w = src.width();
    for (int y = 0; y < src.height(); ++y) {
        if (onRow && !onRow(y)) {
            finishStopped(negative, fresh, y);
            return false;
        }
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        mapRow(reinterpret_cast<QRgb*>(negative.scanLine(y)), in, w, [](QRgb p) { return p ^ 0x00FFFFFFu; });
    }
    return true;
}

int percentOf(int byte)
{
    // v × 100 / 255 is never halfway between two whole numbers, so the
    // rounding rule of the format does not matter here.
    return static_cast<int>(std::nearbyint(byte * 100.0 / 255.0));
}

QString TauxCouleurText(vb::Color colour)
{
    // Bytes of 0x00BBGGRR split as the colour splitter does it, with a division
    // truncating toward zero: -1 reads as 255, 0, 0.
    const int r = colour & 0xFF;
    const int g = (colour / 256) & 0xFF;
    const int b = (colour / 65536) & 0xFF;
    return QStringLiteral("Rouge : %1%\r\nVert : %2%\r\nBleu : %3%")
        .arg(percentOf(r))
        .arg(percentOf(g))
        .arg(percentOf(b));
}

} // namespace CadreImage
