#pragma once

// Picture files for the loading tests, written at run time into a temporary
// folder: good BMP and JPEG files and each kind of file the windows must refuse.

#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace images_test {

class PictureFixtures {
public:
    PictureFixtures();
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A 24-bit BMP of `image` (saved by Qt).
    QString bmp(const QString& name, const QImage& image) const;
    // A JPEG of `image`, quality 95.
    QString jpeg(const QString& name, const QImage& image) const;
    // Raw bytes under `name`.
    QString raw(const QString& name, const QByteArray& bytes) const;

    // A BMP of `bits` (1, 4 or 8) bits per pixel with `palette`, whose pixel
    // (x, y) is palette entry index(x, y).
    QString palettedBmp(const QString& name, int bits, int w, int h, const QList<QRgb>& palette,
                        const std::function<int(int x, int y)>& index) const;
    // A 40 × 20 JPEG, left half red and right half blue, whose orientation tag
    // asks for a quarter turn clockwise.
    QString rotatedJpeg() const;
    // A greyscale JPEG of w × h whose every pixel is grey 128, built by hand so
    // that a large one costs little to make.
    QString plainGreyJpeg(int w, int h) const;
    // A complete JPEG followed by bytes a phone might append, markers included.
    QString jpegWithTrailer() const;

    // The bad inputs.
    QString truncatedJpeg() const;
    QString jpegCutInHeader() const;
    QString truncatedBmp() const;
    QString textNamedBmp() const;
    QString emptyFile() const;
    QString onePixel() const;
    QString alphaBmp() const;        // 4 × 3, every pixel (200, 100, 50) at alpha 0x80
    QString hugeBmp(int side) const; // header of a side × side BMP, no pixels
    QString vanishedFile() const;    // a picture written, then removed

private:
    QTemporaryDir m_dir;
};

// A picture of w × h whose every pixel is (r, g, b).
QImage plainPicture(int w, int h, int r, int g, int b);

} // namespace images_test
