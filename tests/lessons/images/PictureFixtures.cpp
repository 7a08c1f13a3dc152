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

QString PictureFixtures::greyBmp() const
{
    QImage grey(8, 6, QImage::Format_Grayscale8);
    grey.fill(100);
    return bmp("grey.bmp", grey);
}

QString PictureFixtures::palettedBmp() const
{
    QImage indexed(8, 6, QImage::Format_Indexed8);
    indexed.setColorCount(2);
    indexed.setColor(0, qRgb(0, 0, 0));
    indexed.setColor(1, qRgb(200, 100, 50));
    indexed.fill(1);
    return bmp("palette.bmp", indexed);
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

QString PictureFixtures::hugeJpeg() const
{
    QByteArray b = encoded(plainPicture(16, 16, 200, 100, 50), "JPG");
    // Frame header: FF C0, length (2), precision (1), height (2), width (2).
    const qsizetype sof = b.indexOf(QByteArrayView("\xFF\xC0", 2));
    if (sof >= 0) {
        for (qsizetype at : {sof + 5, sof + 7}) {
            b[at] = char(20000 >> 8);
            b[at + 1] = char(20000 & 0xFF);
        }
    }
    return raw("huge.jpg", b);
}

QString PictureFixtures::vanishedFile() const
{
    const QString name = bmp("gone.bmp", plainPicture(8, 8, 1, 2, 3));
    QFile::remove(name);
    return name;
}

} // namespace images_test
