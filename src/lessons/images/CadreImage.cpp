#include "lessons/images/CadreImage.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <mutex>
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

// A JPEG decoder fills a file cut short with grey and reports success, so a
// complete file is recognised by walking its marker segments from the start
// up to the first end-of-image marker; whatever follows it (phones append
// data there) is not read. Inside a scan every 0xFF byte is followed by 0x00
// or a restart marker, so the scan's end is the next other marker.
bool jpegIsComplete(const QByteArray& d)
{
    const qsizetype n = d.size();
    const auto at = [&d](qsizetype i) { return static_cast<unsigned char>(d[i]); };
    if (n < 4 || at(0) != 0xFF || at(1) != 0xD8)
        return false;
    qsizetype i = 2;
    bool scanSeen = false;
    for (;;) {
        if (i >= n || at(i) != 0xFF)
            return false;
        while (i < n && at(i) == 0xFF) // fill bytes before a marker
            ++i;
        if (i >= n)
            return false;
        const unsigned char marker = at(i++);
        if (marker == 0xD9)
            return scanSeen;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        if (marker == 0x00 || i + 2 > n)
            return false;
        const qsizetype length = (qsizetype(at(i)) << 8) | at(i + 1);
        if (length < 2 || i + length > n)
            return false;
        i += length;
        if (marker != 0xDA)
            continue;
        scanSeen = true;
        for (;;) {
            const qsizetype ff = d.indexOf(char(0xFF), i);
            if (ff < 0 || ff + 1 >= n)
                return false;
            const unsigned char next = at(ff + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                i = ff + 2;
                continue;
            }
            i = ff;
            break;
        }
    }
}

quint32 littleEndian(const QByteArray& d, qsizetype at, int bytes)
{
    quint32 v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(d[at + k]);
    return v;
}

// Qt's BMP reader stops at the end of the file and returns the rows it did not
// read as they were in memory, so a BMP is checked against the length its
// header announces before it is decoded. False when the file is shorter.
// Headers the check does not understand are left to the reader to judge.
bool bmpIsComplete(const QByteArray& head, qint64 fileSize)
{
    if (!head.startsWith("BM"))
        return true;
    if (head.size() < 26)
        return false;
    const qint64 offset = littleEndian(head, 10, 4);
    const quint32 headerSize = littleEndian(head, 14, 4);
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0, imageBytes = 0;
    if (headerSize == 12) {
        width = littleEndian(head, 18, 2);
        height = littleEndian(head, 20, 2);
        bits = int(littleEndian(head, 24, 2));
    } else if (headerSize >= 40 && head.size() >= 38) {
        width = qint32(littleEndian(head, 18, 4));
        height = qint32(littleEndian(head, 22, 4));
        bits = int(littleEndian(head, 28, 2));
        compression = littleEndian(head, 30, 4);
        imageBytes = littleEndian(head, 34, 4);
    } else {
        return false;
    }
    const qint64 pixelBytes = fileSize - offset;
    if (pixelBytes <= 0)
        return false;
    switch (compression) {
    case 0:   // plain rows
    case 3:   // bit fields
    case 6: { // bit fields with alpha
        if (width <= 0 || height == 0 || bits <= 0)
            return true;
        const qint64 rowBytes = (width * bits + 31) / 32 * 4;
        const qint64 rows = height < 0 ? -height : height;
        return rowBytes <= pixelBytes / rows;
    }
    case 1: // run-length encoded: the header gives the encoded length
    case 2:
        return imageBytes == 0 || imageBytes <= pixelBytes;
    default:
        return true;
    }
}

// Qt's own default limit (128 MB in Qt 6.4) would refuse any photograph above
// about 33 megapixels. Its limit is process-wide, so it is set once.
void setDecodeLimit(qint64 bytes)
{
    static std::once_flag once;
    std::call_once(once, [bytes] { QImageReader::setAllocationLimit(int(bytes >> 20)); });
}

// Any decoded picture as Format_RGB32. An alpha byte is dropped and the colour
// channels kept as they are.
QImage toRgb32(QImage image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
        return image;
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        image = image.convertToFormat(QImage::Format_ARGB32);
        break;
    default:
        break;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

QString sizeText(QSize size)
{
    return QStringLiteral("%1 × %2 pixels").arg(size.width()).arg(size.height());
}

} // namespace

QSize keptSize(QSize picture, int maxSide)
{
    if (picture.width() <= maxSide && picture.height() <= maxSide)
        return picture;
    return picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio)
        .expandedTo(QSize(kMinPictureSide, kMinPictureSide));
}

PictureLoad loadPicture(const QString& path, const LoadLimits& limits)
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

    // The file's completeness is judged from its bytes before the reader sees
    // it: a reader given a file cut inside its header may report anything.
    const QByteArray head = file.peek(64);
    if (head.startsWith("\xFF\xD8")) {
        if (!jpegIsComplete(file.readAll()) || !file.seek(0))
            return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte (fichier JPEG incomplet)"));
    } else if (!bmpIsComplete(head, file.size())) {
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte (fichier BMP incomplet)"));
    }

    setDecodeLimit(limits.decodeBytes);
    QImageReader reader(&file);
    // A photograph's orientation tag is applied: a phone picture stands upright.
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte"));

    // Everything that can be judged from the header is judged before any pixel
    // is allocated: a header may announce a picture far larger than memory.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte"));
    if (size.width() < kMinPictureSide || size.height() < kMinPictureSide)
        return failure(kErrInvalidPicture, QStringLiteral("Image trop petite : %1").arg(sizeText(size)));
    // Only a slide-sized copy is ever shown and worked on, so a large picture
    // is decoded straight to a smaller size where the format allows it (JPEG)
    // and otherwise decoded whole, within the limit, then reduced.
    const QSize kept = keptSize(size, limits.maxKeptSide);
    const bool decodedWhole = kept == size || !reader.supportsOption(QImageIOHandler::ScaledSize);
    if (decodedWhole && qint64(size.width()) * size.height() * 4 > limits.decodeBytes)
        return failure(kErrOutOfMemory,
                       QStringLiteral("Mémoire insuffisante : image de %1, trop grande").arg(sizeText(size)));
    if (kept != size)
        reader.setScaledSize(kept);

    QImage image;
    if (!reader.read(&image) || image.isNull())
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte"));
    if (image.width() < kMinPictureSide || image.height() < kMinPictureSide)
        return failure(kErrInvalidPicture,
                       QStringLiteral("Image trop petite : %1").arg(sizeText(image.size())));

    PictureLoad result;
    result.image = toRgb32(std::move(image));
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
