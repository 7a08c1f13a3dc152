#pragma once

// Picture files for the loading tests, written at run time into a temporary
// folder: good BMP and JPEG files and each kind of file the windows must refuse.

#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace images_test {

// A PNG of every kind: its samples run over their whole range from pixel to
// pixel (palette indices over the palette's entries, and past them when
// `pastPalette`), its alpha too.
struct PngSpec {
    int colourType = 2; // the PNG codes: 0 grey, 2 colour, 3 palette, 4 grey + alpha, 6 colour + alpha
    int depth = 8;
    bool interlaced = false;
    int width = 13;
    int height = 11;
    bool transparentColour = false; // a tRNS chunk: a colour, or palette entries, made transparent
    double gamma = 0;               // a gAMA chunk when not 0
    int paletteSize = 0;            // 0: 1 << depth entries
    bool pastPalette = false;
    // Every row of one colour (a large picture costs little to write).
    bool plain = false;
    int compression = 1; // zlib's level
};

// A GIF: a logical screen, and `frames` pictures of which the first is at
// (left, top), with its own colours or the screen's, an entry made
// transparent, interlaced or not; its codes run over the colours.
struct GifSpec {
    int screenWidth = 17;
    int screenHeight = 12;
    int left = 0, top = 0;
    int width = 17, height = 12;
    bool globalColours = true;
    bool localColours = false;
    int colourBits = 3; // colours in each table: 1 << colourBits
    int background = 2;
    int transparent = -1;
    bool interlaced = false;
    int frames = 1;
    // Every pixel entry 0 (a large picture costs little to write).
    bool plain = false;
};

class PictureFixtures {
public:
    PictureFixtures();
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A 24-bit BMP of `image` (saved by Qt).
    QString bmp(const QString& name, const QImage& image) const;
    // A JPEG of `image`, quality 95.
    QString jpeg(const QString& name, const QImage& image) const;
    // A PNG of `image`.
    QString png(const QString& name, const QImage& image) const;
    // A portable pixmap of `image`, a format the loader leaves to Qt.
    QString ppm(const QString& name, const QImage& image) const;
    // A PNG written by libpng as `spec` says.
    QString craftedPng(const QString& name, const PngSpec& spec) const;
    // A GIF written by giflib as `spec` says.
    QString craftedGif(const QString& name, const GifSpec& spec) const;
    // Raw bytes under `name`.
    QString raw(const QString& name, const QByteArray& bytes) const;

    // A BMP of `bits` (1, 4 or 8) bits per pixel with `palette`, whose pixel
    // (x, y) is palette entry index(x, y).
    QString palettedBmp(const QString& name, int bits, int w, int h, const QList<QRgb>& palette,
                        const std::function<int(int x, int y)>& index) const;
    // A BMP of `bits` (16 or 32) bits per pixel whose pixel (x, y) is stored
    // as value(x, y); with three `masks` (red, green, blue) the file gives
    // them as bit fields, with none it uses the format's own (5-5-5 at 16 bits).
    QString maskedBmp(const QString& name, int bits, int w, int h, const QList<quint32>& masks,
                      const std::function<quint32(int x, int y)>& value) const;
    // A 40 × 20 JPEG, left half red and right half blue, whose orientation tag
    // asks for a quarter turn clockwise.
    QString rotatedJpeg() const;
    // A greyscale JPEG of w × h whose every pixel is grey 128, built by hand so
    // that a large one costs little to make.
    QString plainGreyJpeg(int w, int h) const;
    // A complete JPEG followed by bytes a phone might append, markers included.
    QString jpegWithTrailer() const;

    // A progressive JPEG of `image` (quality 95).
    QString progressiveJpeg(const QString& name, const QImage& image) const;
    // A 24-bit BMP of `image` stored top row first (a negative height).
    QString topDownBmp(const QString& name, const QImage& image) const;
    // A run-length encoded BMP (`bits` 8 or 4) of w × h with `palette`, whose
    // encoded data are `data` as given.
    QString rleBmp(const QString& name, int bits, int w, int h, const QList<QRgb>& palette,
                   const QByteArray& data) const;
    // A GIF of w × h with a 256-entry `palette`, pixel (x, y) entry index(x, y).
    QByteArray gifBytes(int w, int h, const QList<QRgb>& palette,
                        const std::function<int(int x, int y)>& index) const;

    // Files whose header claims a picture far larger than the file holds: a
    // small progressive JPEG, an 8-bit run-length encoded BMP and an 8 × 8
    // GIF of one colour whose screen is w × h.
    QString lyingProgressiveJpeg(int w, int h) const;
    QString lyingRleBmp(int side) const;
    QString lyingGif(int w, int h) const;

    // A 40 × 30 GIF of fourColours(), red above and blue below.
    QByteArray redAboveBlueGif() const;

    // Run-length encoded BMPs of fourColours() whose data stop or go wrong:
    // 8 × 6, 8 bits (or 4), two rows of 8 pixels (one row at 4 bits) and no more;
    QString rleBmpEndingEarly(int bits) const;
    // 8 × 6, a row, then a jump to below the picture;
    QString rleBmpJumpingBelow() const;
    // 6 × 6, a run of 9 pixels, past the row's padding to 8;
    QString rleBmpRunningPastThePadding() const;
    // 6 × 6, a run to the end of the padding, then a jump right from there.
    QString rleBmpJumpingFromThePadding() const;
    // A run-length encoded BMP (`bits` 8 or 4) of `width` × 7 laid out as
    // whole-row encoders write it (wholeRowRleData: its pixels bandEntry(x, y)
    // of sixteenColours(), its padding entry 15, its last `literal` pixels of
    // each row given one by one).
    QString paddedRleBmp(int bits, int width, int literal) const;

    // A run-length encoded BMP of 14000 × 14000 whose data end the picture at
    // once, every pixel one colour: 48 KB that take seconds to decode.
    QString slowBmp() const;
    // A 2 × 2 colour PNG (red, green above blue, white) holding `chunks`
    // compressed text chunks before its pixels, each `letters` of one letter
    // once inflated: a small file that would cost gigabytes if its texts
    // were read.
    QString pngWithTexts(int chunks, int letters = 7'900'000) const;
    // An icon whose one picture, stated 16 × 16, is the PNG file at `pngPath`.
    QString iconHolding(const QString& pngPath) const;
    // 14000 × 14000 pictures of one colour, interlaced: a PNG of the PNG
    // colour type and depth given, and a GIF, each a few megabytes at most.
    QString largeInterlacedPng(int colourType, int depth) const;
    QString largeInterlacedGif() const;
    // A GIF whose 2 × 2 screen holds a picture of side × side, as long as a
    // file of that many pixels has to be (its codes are those of 8 × 8).
    QString gifFrameLargerThanScreen(int side) const;

    // The bad inputs.
    QString truncatedJpeg() const;
    // A JPEG whose scan stops early but whose markers run whole to its end.
    QString shortScanJpeg() const;
    QString jpegCutInHeader() const;
    // A progressive JPEG whose end-of-picture mark follows its first two
    // scans: a whole picture to its markers, its detail never sent.
    QString progressiveJpegWithoutItsLaterScans() const;
    // A sequential JPEG that sends each colour component in a scan of its own,
    // whose end-of-picture mark follows its first scan: the brightness whole,
    // the colours never sent.
    QString sequentialJpegWithoutItsLaterComponents() const;
    // A JPEG of 12-bit samples (its frame header says so).
    QString twelveBitJpeg() const;
    // A GIF whose codes stop after a third of their blocks, followed by the
    // blocks' end and the trailer.
    QString gifWhoseCodesStopEarly() const;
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
// Palettes: (10, 20, 30), red, green, blue; and 16 entries, each its own colour.
QList<QRgb> fourColours();
QList<QRgb> sixteenColours();
// The entry of pixel (x, y) of a banded picture: 1 to 5, in bands 10 pixels wide.
int bandEntry(int x, int y);
// A picture of w × h of random colours, the same for the same seed.
QImage noisePicture(int w, int h, unsigned seed);
// Run-length encoded BMP data (`bits` 8 or 4) laid out as encoders that
// encode whole rows write it: each row, bottom row first, at the width of an
// uncompressed row (its pixels, then entry `pad` up to a multiple of 4 pixels
// at 8 bits, of 8 at 4 bits) in runs of at most 255 equal pixels, except its
// last `literal` pixels given one by one; then the end of the row; the end of
// the picture last.
QByteArray wholeRowRleData(int bits, int w, int h, const std::function<int(int x, int y)>& index, int pad,
                           int literal);
// Appends to 8-bit run-length encoded BMP data `count` pixels of palette
// entry `entry`, in runs of at most 250.
void appendRuns(QByteArray& data, int count, int entry);

} // namespace images_test
