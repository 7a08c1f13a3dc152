/*
 * Reads picture files into Format_RGB32 images and holds the pixel helpers shared by the picture
 * windows. loadPicture wraps readPictureFile, which checks the file, tells its format from its
 * first 16 bytes, and either runs the platform decoder or falls back to loadWithQt. Both paths
 * feed a KeepingSink. It keeps the picture through KeptPicture, passes full-size pixels to an
 * optional FullSizeRows, polls the stop flag, and turns the decoder's status into a PictureLoad
 * carrying the error box's number and words. The remaining functions need no file: the slide
 * fitting, the stretch, the negative pass with its stopped-pass cleanup, and the colour read-out
 * text.
 */
#include "lessons/images/CadreImage.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <vector>

namespace CadreImage {

using vb::DecodeStatus;
using vb::HeaderVerdict;
using vb::KeptPicture;
using vb::PictureFormat;
using vb::PictureHeader;

namespace {

// Declared ahead so that loadPicture, defined outside the anonymous namespace, can call it before
// its definition further down.
PictureLoad readPictureFile(const QString& path, const LoadLimits& limits, FullSizeRows* rows,
                            const std::atomic<bool>* stop);

// Every caller passes one of the non-zero error constants, so the returned load's ok() is false
// and its image is null.
PictureLoad failure(int number, const QString& description)
{
    PictureLoad result;
    result.errorNumber = number;
    result.description = description;
    return result;
}

// For example, QSize(640, 480) gives "640 × 480 pixels".
QString sizeText(QSize size)
{
    return QStringLiteral("%1 × %2 pixels").arg(size.width()).arg(size.height());
}

// Keeps the picture a decoder hands on, as KeptPicture does, with the words
// of the error box for a picture it refuses; passes the rows, at full size, to
// the caller's FullSizeRows; tells the decoder when the caller has asked it to
// stop.
class KeepingSink final : public KeptPicture {
public:
    // A negative memoryLimit means the limits' own decodeBytes; loadWithQt passes a smaller figure
    // when Qt's reader has a tighter limit. Both rows and stop may be null.
    KeepingSink(const LoadLimits& limits, qint64 fileBytes, FullSizeRows* rows, const std::atomic<bool>* stop,
                qint64 memoryLimit = -1)
        // Counting needs every pixel of the file: the rows then come at full size.
        : KeptPicture(limits, fileBytes, memoryLimit < 0 ? limits.decodeBytes : memoryLimit, rows != nullptr),
          m_rows(rows), m_stop(stop)
    {
    }

    int accept(const PictureHeader& header) override
    {
        // A reduction of 0 means the header was refused. The refusal words are built at once and
        // stored, so that result(Refused) can return them later. Otherwise the row total is
        // published before any row arrives, so a watcher can show progress.
        const int reduction = KeptPicture::accept(header);
        if (reduction == 0)
            m_refusal = refusal();
        else if (m_rows)
            m_rows->rows = header.size.height();
        return reduction;
    }

    void row(int y, const QRgb* pixels, int width) override
    {
        // The kept picture is served first, then the caller's callback, then the counter. Relaxed
        // order is used because only the count itself is published.
        KeptPicture::row(y, pixels, width);
        if (m_rows) {
            if (m_rows->each)
                m_rows->each(pixels, width);
            m_rows->done.fetch_add(1, std::memory_order_relaxed);
        }
    }

    void pixels(int y, int x0, int step, const QRgb* pixels, int count) override
    {
        // Used for interlaced pictures, where a pass delivers pixels rather than whole rows.
        KeptPicture::pixels(y, x0, step, pixels, count);
        if (m_rows) {
            if (m_rows->each)
                m_rows->each(pixels, count);
            // The rows' worth of pixels read so far.
            m_pixelsRead += count;
            // Progress is counted in rows' worth of pixels. With a width of 100, 250 pixels read
            // store 2. The max guards against a zero width.
            m_rows->done.store(int(m_pixelsRead / std::max(size().width(), 1)), std::memory_order_relaxed);
        }
    }

    // Without a stop flag, the reading is never stopped.
    bool stopped() const override { return m_stop && m_stop->load(std::memory_order_relaxed); }

    // The outcome of a decoder (`format` names the file's format in a message).
    PictureLoad result(DecodeStatus status, const QString& format)
    {
        switch (status) {
        case DecodeStatus::Done:
            break;
        case DecodeStatus::Refused:
            return m_refusal;
        case DecodeStatus::Incomplete:
            return failure(kErrInvalidPicture,
                           QStringLiteral("Image incorrecte (fichier %1 incomplet)").arg(format));
        case DecodeStatus::Corrupt:
            return failure(kErrInvalidPicture,
                           QStringLiteral("Image incorrecte (données %1 corrompues)").arg(format));
        case DecodeStatus::Unsupported:
            return failure(
                kErrInvalidPicture,
                QStringLiteral("Image incorrecte (variante du format %1 non prise en charge)").arg(format));
        case DecodeStatus::OutOfMemory:
            return outOfMemory();
        case DecodeStatus::Stopped:
            return failure(kErrInvalidPicture, QStringLiteral("Lecture interrompue"));
        }
        // Only Done reaches here. A null image from take() is reported as lack of memory.
        PictureLoad load;
        load.image = take();
        if (load.image.isNull())
            return failure(kErrOutOfMemory, QStringLiteral("Mémoire insuffisante"));
        load.image = vb::oriented(load.image, orientation());
        // For a file tagged for a quarter turn, a 4000 × 3000 picture reports 3000 × 4000.
        load.fullSize = orientation().rotate90 ? size().transposed() : size();
        return load;
    }

private:
    // The error box's words for the header's verdict.
    PictureLoad refusal() const
    {
        // Accepted and Invalid fall through to the plain "Image incorrecte" after the switch.
        switch (verdict()) {
        case HeaderVerdict::Accepted:
        case HeaderVerdict::Invalid:
            break;
        case HeaderVerdict::TooSmall:
            return failure(kErrInvalidPicture,
                           QStringLiteral("Image trop petite : %1").arg(sizeText(size())));
        case HeaderVerdict::TooManyPixels:
            // The megapixel figure is an integer division: a limit of 40000000 pixels shows as 40.
            return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte : %1, plus de %2 mégapixels")
                                                   .arg(sizeText(judgedSize()))
                                                   .arg(limits().maxPixels / 1000000));
        case HeaderVerdict::SideTooLong:
            return failure(kErrInvalidPicture,
                           QStringLiteral("Image incorrecte : %1, plus de %2 pixels de côté")
                               .arg(sizeText(judgedSize()))
                               .arg(kMaxPictureSide));
        case HeaderVerdict::LongerThanFile:
            return failure(kErrInvalidPicture,
                           QStringLiteral("Image incorrecte : %1 annoncés pour un fichier de %2 octets")
                               .arg(sizeText(judgedSize()))
                               .arg(fileBytes()));
        case HeaderVerdict::OutOfMemory:
            return outOfMemory();
        }
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte"));
    }

    PictureLoad outOfMemory() const
    {
        return failure(
            kErrOutOfMemory,
            QStringLiteral("Mémoire insuffisante : image de %1, trop grande").arg(sizeText(size())));
    }

    FullSizeRows* m_rows;
    // A 64-bit total of pixels delivered across all calls to pixels(), so a large picture does not
    // overflow it.
    qint64 m_pixelsRead = 0;
    const std::atomic<bool>* m_stop;
    // Set by accept() when the header is refused; returned for DecodeStatus::Refused.
    PictureLoad m_refusal;
};

// The formats left to Qt's readers (a portable pixmap, an X11 picture, ...):
// decoded whole within the limits, then handed on in bands as the decoders do.
PictureLoad loadWithQt(QFile& file, const LoadLimits& limits, FullSizeRows* rows,
                       const std::atomic<bool>* stop)
{
    // The reader's own limit, set once at start-up, binds too.
    qint64 memoryLimit = limits.decodeBytes;
    // Qt's limit is in megabytes, so shifting by 20 gives bytes: 256 becomes 268435456. A limit of
    // 0 or less is ignored and leaves decodeBytes alone.
    if (QImageReader::allocationLimit() > 0)
        memoryLimit = std::min(memoryLimit, qint64(QImageReader::allocationLimit()) << 20);
    KeepingSink sink(limits, file.size(), rows, stop, memoryLimit);

    QImageReader reader(&file);
    // A photograph's orientation tag is applied: a phone picture stands upright.
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte"));
    PictureHeader header;
    header.size = reader.size();
    // When Qt cannot tell the size from the header, decoderBytes is left at its default and the
    // sink judges the invalid size. Otherwise the estimate is 4 bytes per pixel.
    if (header.size.isValid())
        header.decoderBytes = qint64(header.size.width()) * header.size.height() * 4;
    // The file is refused before Qt decodes a single pixel.
    if (sink.accept(header) == 0)
        return sink.result(DecodeStatus::Refused, {});

    QImage image;
    if (!reader.read(&image) || image.isNull())
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte"));
    // Checked again after decoding, because the header may not have told the size.
    if (image.width() < kMinPictureSide || image.height() < kMinPictureSide)
        return failure(kErrInvalidPicture,
                       QStringLiteral("Image trop petite : %1").arg(sizeText(image.size())));
    if (rows)
        rows->rows = image.height();
    sink.begin(image.size());
    constexpr int band = 64;
    // Only one band of 64 rows is converted at a time, so no second whole copy of the picture is
    // made, and the stop flag is read between bands. A height of 150 gives bands starting at 0, 64
    // and 128, the last of 22 rows.
    for (int top = 0; top < image.height(); top += band) {
        if (sink.stopped())
            return sink.result(DecodeStatus::Stopped, {});
        const QImage rgb = toRgb32(image.copy(0, top, image.width(), std::min(band, image.height() - top)));
        if (rgb.isNull())
            return failure(kErrOutOfMemory, QStringLiteral("Mémoire insuffisante"));
        for (int y = 0; y < rgb.height(); ++y)
            sink.row(top + y, reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), rgb.width());
    }
    PictureLoad load = sink.result(DecodeStatus::Done, {});
    // autoTransform has already turned the image, so its decoded size is the upright full size; it
    // replaces the figure result() derived.
    load.fullSize = image.size();
    return load;
}

} // namespace

// An RGB32 image comes back unchanged. Premultiplied formats are first turned into straight
// ARGB32, so the colours are divided back by alpha before the alpha byte is dropped. Every other
// format goes straight to RGB32.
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

PictureLoad loadPicture(const QString& path, const LoadLimits& limits, FullSizeRows* rows,
                        const std::atomic<bool>* stop)
{
    // A std::bad_alloc thrown anywhere in the reading becomes error 7 instead of leaving the
    // function.
    try {
        return readPictureFile(path, limits, rows, stop);
    } catch (const std::bad_alloc&) {
        return failure(kErrOutOfMemory, QStringLiteral("Mémoire insuffisante"));
    }
}

namespace {

PictureLoad readPictureFile(const QString& path, const LoadLimits& limits, FullSizeRows* rows,
                            const std::atomic<bool>* stop)
{
    const QFileInfo info(path);
    // Checks run in order: missing file (53), not a regular file (481), cannot be opened (53),
    // empty file (481).
    if (!info.exists())
        return failure(kErrFileNotFound, QStringLiteral("Fichier introuvable"));
    if (!info.isFile())
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(kErrFileNotFound, QStringLiteral("Fichier introuvable ou illisible"));
    if (file.size() == 0)
        return failure(kErrInvalidPicture, QStringLiteral("Image incorrecte (fichier vide)"));

    // The format is told by the file's first bytes, whatever its name says.
    const PictureFormat format = vb::pictureFormatOf(file.peek(16));
    // Formats the platform decoders know are decoded under limits.decodeBytes; Other goes to Qt's
    // readers.
    if (format != PictureFormat::Other) {
        KeepingSink sink(limits, file.size(), rows, stop);
        return sink.result(vb::decodePicture(format, file, sink, limits.decodeBytes),
                           QString::fromLatin1(vb::pictureFormatName(format)));
    }
    return loadWithQt(file, limits, rows, stop);
}

} // namespace

void applyDecodeLimit()
{
    // The default limit is converted to megabytes, truncated: a value of 1073741824 bytes gives
    // 1024.
    QImageReader::setAllocationLimit(int(LoadLimits{}.decodeBytes >> 20));
}

QString loadErrorText(int number, const QString& description, const QString& moduleName)
{
    // The two lines are joined by CR LF. The procedure name is written exactly as it appears in
    // the string.
    return QStringLiteral("Erreur n°%1 : %2\r\ndans la procédure cmdOpen_Clik du module %3.")
        .arg(number)
        .arg(description, moduleName);
}

QSizeF AjusteImageDiapo(double slideWidth, double slideHeight, double pictureWidth, double pictureHeight)
{
    // A picture side of zero or less gets the whole slide / 1.2 box.
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {slideWidth / 1.2, slideHeight / 1.2};
    double w = slideWidth / 1.2;
    double h = pictureHeight * w / pictureWidth;
    // For a 12000 × 9000 slide, a 4000 × 2000 picture gives width 10000 and height 5000, which
    // fits under 7500. A 2000 × 4000 picture would be 20000 high, so it is cut to 7500 high and
    // 3750 wide.
    if (slideHeight / 1.2 < h) {
        h = slideHeight / 1.2;
        w = pictureWidth * h / pictureHeight;
    }
    return {w, h};
}

QImage stretchPicture(const QImage& source, QSize size)
{
    // The target is at least 1 × 1 and starts white, which is what a null source returns.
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
    // Source columns are mapped once for all rows. With 3 source and 6 target columns, the map is
    // 0, 0, 1, 1, 2, 2; the min keeps the last column inside the source.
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
    // A negative y starts at row 0. A reused buffer is left as it was.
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
        // onRow is asked before each row. A stop at row y whitens rows y and below of a new
        // result.
        if (onRow && !onRow(y)) {
            finishStopped(negative, fresh, y);
            return false;
        }
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        // The XOR flips the three colour bytes and keeps the alpha byte: 0xFF10C0FF becomes
        // 0xFFEF3F00.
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
    // For colour 0x0080FF: r = 255, g = 128 and b = 0, read as 100%, 50% and 0%.
    const int g = (colour / 256) & 0xFF;
    const int b = (colour / 65536) & 0xFF;
    return QStringLiteral("Rouge : %1%\r\nVert : %2%\r\nBleu : %3%")
        .arg(percentOf(r))
        .arg(percentOf(g))
        .arg(percentOf(b));
}

} // namespace CadreImage
