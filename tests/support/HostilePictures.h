#pragma once

// Pictures made to cost their reader far more than their size: a progressive
// JPEG that sends its last scan again and again, a PNG whose text chunks
// inflate to far more than the file, a PNG of 16-bit samples, and an icon to
// hold any of them. Header-only, so
// that the format readers' tests use them without the windows.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <zlib.h>

namespace test_support {

// A progressive JPEG of `size`, one colour, whose last scan comes `times` times in all.
inline QByteArray jpegWithRepeatedScan(QSize size, int times)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(40, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.setQuality(90);
    if (!writer.write(image))
        return {};
    const qsizetype lastScan = bytes.lastIndexOf("\xFF\xDA");
    const qsizetype end = bytes.lastIndexOf("\xFF\xD9");
    if (lastScan < 0 || end < lastScan)
        return {};
    return bytes.left(lastScan) + bytes.mid(lastScan, end - lastScan).repeated(times) + bytes.mid(end);
}

// A PNG chunk of `type` holding `data`, with its length and check.
inline QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray typed = QByteArray(type, 4) + data;
    QByteArray check(4, '\0');
    qToBigEndian<quint32>(
        quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(typed.constData()),
                      uInt(typed.size()))),
        check.data());
    return chunk + typed + check;
}

// A 2 × 2 RGB PNG with `chunks` compressed text chunks "Comment" before its
// picture, each of `inflated` bytes of "a" once inflated. Its pixels: red and
// green, then blue and white.
inline QByteArray pngWithTextChunks(int chunks, int inflated)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(2, header.data());
    qToBigEndian<quint32>(2, header.data() + 4);
    header[8] = 8; // bits a sample
    header[9] = 2; // RGB
    const QByteArray text(inflated, 'a');
    QByteArray packed(int(compressBound(uLong(text.size()))), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(text.constData()), uLong(text.size()), 9);
    packed.truncate(qsizetype(packedSize));
    // Two rows, each its filter byte (none) and six bytes of samples.
    const QByteArray rows("\0\xFF\0\0\0\xFF\0"
                          "\0\0\0\xFF\xFF\xFF\xFF",
                          14);
    QByteArray picture(int(compressBound(uLong(rows.size()))), '\0');
    uLongf pictureSize = uLongf(picture.size());
    compress2(reinterpret_cast<Bytef*>(picture.data()), &pictureSize,
              reinterpret_cast<const Bytef*>(rows.constData()), uLong(rows.size()), 9);
    picture.truncate(qsizetype(pictureSize));
    QByteArray png = QByteArray("\x89PNG\r\n\x1A\n") + pngChunk("IHDR", header);
    const QByteArray comment = pngChunk("zTXt", QByteArray("Comment\0\0", 9) + packed);
    return png + comment.repeated(chunks) + pngChunk("IDAT", picture) + pngChunk("IEND", {});
}

// A PNG of `size`, RGBA of 16 bits a sample, one colour.
inline QByteArray png16(QSize size)
{
    QImage image(size, QImage::Format_RGBA64);
    image.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An icon file of one picture, stored as `entry` (a PNG file or a bitmap),
// whose directory states `stated` pixels each way (0: 256) and `bits` a pixel.
inline QByteArray iconFile(const QByteArray& entry, int stated, int bits)
{
    QByteArray out(22, '\0');
    qToLittleEndian<quint16>(1, out.data() + 2); // an icon
    qToLittleEndian<quint16>(1, out.data() + 4); // of one picture
    out[6] = out[7] = char(stated);
    qToLittleEndian<quint16>(1, out.data() + 10); // one plane
    qToLittleEndian<quint16>(quint16(bits), out.data() + 12);
    qToLittleEndian<quint32>(quint32(entry.size()), out.data() + 14);
    qToLittleEndian<quint32>(22, out.data() + 18); // right after the directory
    return out + entry;
}

} // namespace test_support
