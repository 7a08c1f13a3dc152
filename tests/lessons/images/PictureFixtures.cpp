#include "PictureFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

namespace images_test {

namespace {

void put16(QByteArray& b, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& b, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 4);
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

} // namespace

QImage plainPicture(int w, int h, int r, int g, int b)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(r, g, b));
    return image;
}

PictureFixtures::PictureFixtures() = default;

QString PictureFixtures::raw(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

QString PictureFixtures::bmp(const QString& name, const QImage& image) const
{
    return raw(name, encoded(image, "BMP"));
}

QString PictureFixtures::jpeg(const QString& name, const QImage& image) const
{
    return raw(name, encoded(image, "JPG"));
}

QString PictureFixtures::truncatedJpeg() const
{
    QImage image(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
    const QByteArray whole = encoded(image, "JPG");
    return raw("cut.jpg", whole.left(whole.size() / 2));
}

QString PictureFixtures::textNamedBmp() const
{
    return raw("notes.bmp", "Ceci n'est pas une image.\n");
}

QString PictureFixtures::emptyFile() const
{
    return raw("empty.bmp", {});
}

QString PictureFixtures::onePixel() const
{
    return bmp("one.bmp", plainPicture(1, 1, 10, 20, 30));
}

QString PictureFixtures::palettedBmp(const QString& name, int bits, int w, int h, const QList<QRgb>& palette,
                                     const std::function<int(int x, int y)>& index) const
{
    const int rowBytes = (w * bits + 31) / 32 * 4;
    const int offset = 14 + 40 + int(palette.size()) * 4;
    QByteArray b;
    b.append("BM");
    put32(b, quint32(offset + rowBytes * h));
    put32(b, 0);
    put32(b, quint32(offset));
    put32(b, 40);
    put32(b, quint32(w));
    put32(b, quint32(h));
    put16(b, 1);
    put16(b, quint16(bits));
    put32(b, 0);
    put32(b, quint32(rowBytes * h));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, quint32(palette.size()));
    put32(b, 0);
    for (QRgb c : palette)
        put32(b, c & 0x00FFFFFFu);     // blue, green, red, 0
    for (int y = h - 1; y >= 0; --y) { // bottom row first
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < w; ++x) {
            const int bit = x * bits;
            const int shift = 8 - bits - bit % 8;
            row[bit / 8] = char(row[bit / 8] | (index(x, y) << shift));
        }
        b.append(row);
    }
    return raw(name, b);
}

QString PictureFixtures::rotatedJpeg() const
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    const QByteArray plain = encoded(image, "JPG");
    // An APP1 Exif segment: TIFF header (little-endian), one IFD entry,
    // Orientation (0x0112) = 6, a quarter turn clockwise.
    QByteArray tiff("II*\0", 4);
    put32(tiff, 8);
    put16(tiff, 1);
    put16(tiff, 0x0112);
    put16(tiff, 3);
    put32(tiff, 1);
    put16(tiff, 6);
    put16(tiff, 0);
    put32(tiff, 0);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    app1.append(char((exif.size() + 2) >> 8));
    app1.append(char((exif.size() + 2) & 0xFF));
    app1.append(exif);
    return raw("rotated.jpg", plain.left(2) + app1 + plain.mid(2));
}

QString PictureFixtures::plainGreyJpeg(int w, int h) const
{
    const auto big16 = [](QByteArray& b, int v) {
        b.append(char(v >> 8));
        b.append(char(v & 0xFF));
    };
    QByteArray b("\xFF\xD8", 2);
    // Quantisation table: all ones.
    b.append("\xFF\xDB", 2);
    big16(b, 67);
    b.append('\0');
    b.append(QByteArray(64, '\1'));
    // Baseline frame, one component, no subsampling.
    b.append("\xFF\xC0", 2);
    big16(b, 11);
    b.append('\x08');
    big16(b, h);
    big16(b, w);
    b.append("\x01\x01\x11\x00", 4);
    // Two Huffman tables (DC 0, AC 0) of one one-bit code each, for symbol 0:
    // every block is "difference 0, end of block", two zero bits.
    for (char tableClass : {'\x00', '\x10'}) {
        b.append("\xFF\xC4", 2);
        big16(b, 2 + 1 + 16 + 1);
        b.append(tableClass);
        b.append('\1');
        b.append(QByteArray(15, '\0'));
        b.append('\0');
    }
    b.append("\xFF\xDA", 2);
    big16(b, 8);
    b.append("\x01\x01\x00\x00\x3F\x00", 6);
    const qsizetype blocks = qsizetype((w + 7) / 8) * ((h + 7) / 8);
    b.append(QByteArray((blocks * 2 + 7) / 8, '\0'));
    b.append("\xFF\xD9", 2);
    return raw(QStringLiteral("grey%1x%2.jpg").arg(w).arg(h), b);
}

QString PictureFixtures::jpegWithTrailer() const
{
    QByteArray b = encoded(plainPicture(32, 24, 200, 100, 50), "JPG");
    b.append(QByteArray("\xFF\xDA\x00\x08trailing data\xFF\xD8\xFF\xE1", 21));
    return raw("trailer.jpg", b);
}

QString PictureFixtures::jpegCutInHeader() const
{
    const QByteArray whole = encoded(plainPicture(200, 150, 10, 20, 30), "JPG");
    return raw("cuthead.jpg", whole.left(300));
}

QString PictureFixtures::truncatedBmp() const
{
    const QByteArray whole = encoded(plainPicture(40, 30, 200, 100, 50), "BMP");
    return raw("cut.bmp", whole.left(whole.size() / 2));
}

// A 32-bit BMP with a version-4 header and an alpha mask: Qt's writer drops
// alpha, so the file is put together by hand.
QString PictureFixtures::alphaBmp() const
{
    const int w = 4, h = 3;
    QByteArray b;
    b.append("BM");
    put32(b, 14 + 108 + w * h * 4);
    put32(b, 0);
    put32(b, 14 + 108);
    put32(b, 108);
    put32(b, w);
    put32(b, h);
    put16(b, 1);
    put16(b, 32);
    put32(b, 3); // bit fields
    put32(b, w * h * 4);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0x00FF0000);
    put32(b, 0x0000FF00);
    put32(b, 0x000000FF);
    put32(b, 0xFF000000);
    put32(b, 0x73524742); // sRGB
    b.append(QByteArray(36 + 12, '\0'));
    for (int i = 0; i < w * h; ++i)
        put32(b, 0x80C86432); // half transparent (200, 100, 50)
    return raw("alpha.bmp", b);
}

QString PictureFixtures::hugeBmp(int side) const
{
    QByteArray b;
    b.append("BM");
    put32(b, 14 + 40 + 16);
    put32(b, 0);
    put32(b, 14 + 40);
    put32(b, 40);
    put32(b, quint32(side));
    put32(b, quint32(side));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, 0);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    b.append(QByteArray(16, '\x7F'));
    return raw(QStringLiteral("huge%1.bmp").arg(side), b);
}

QString PictureFixtures::vanishedFile() const
{
    const QString name = bmp("gone.bmp", plainPicture(8, 8, 1, 2, 3));
    QFile::remove(name);
    return name;
}

} // namespace images_test
