#pragma once

// Picture files for the loading tests, written at run time into a temporary
// folder: good BMP and JPEG files and each kind of file the windows must refuse.

#include <QImage>
#include <QString>
#include <QTemporaryDir>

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

    // The bad inputs.
    QString truncatedJpeg() const;
    QString textNamedBmp() const;
    QString emptyFile() const;
    QString onePixel() const;
    QString greyBmp() const;
    QString palettedBmp() const;
    QString alphaBmp() const;
    QString hugeBmp(int side) const; // header of a side × side BMP, no pixels
    QString hugeJpeg() const;        // a JPEG whose header announces 20000 × 20000
    QString vanishedFile() const;    // a picture written, then removed

private:
    QTemporaryDir m_dir;
};

// A picture of w × h whose every pixel is (r, g, b).
QImage plainPicture(int w, int h, int r, int g, int b);

} // namespace images_test
