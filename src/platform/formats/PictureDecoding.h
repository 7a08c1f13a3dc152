#pragma once

// Decoders of the picture files the windows open, made to be safe on files
// from anywhere: a decoder reads the header, says what the picture would cost
// and lets its caller refuse it before a single pixel is decoded; it then hands
// on the picture row by row, so that a picture far larger than what is kept is
// never held whole; any sign of missing or damaged data fails the decode
// rather than show made-up pixels; and every pixel handed on has a defined
// value (what a file leaves out is a stated colour, never leftover memory).
//
// BMP and JPEG are decoded here (JPEG through libjpeg, with a bounded memory
// manager and every warning of corrupt data treated as a failure). Other
// formats are left to Qt's readers; a GIF is first checked to be whole.

#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

class QIODevice;

namespace CadreImage {

// The turn a photograph's orientation tag asks for: mirrored left to right,
// flipped top to bottom, then turned a quarter clockwise.
struct Orientation {
    bool mirror = false;
    bool flip = false;
    bool rotate90 = false;
};

// The orientation of an Exif orientation value (1 to 8; anything else is upright).
Orientation orientationOfExif(int value);
// The Exif orientation value in the TIFF data of an Exif block (after "Exif\0\0"), 1 when absent.
int exifOrientation(const unsigned char* tiff, std::size_t size);
// `image` turned as `orientation` says.
QImage oriented(const QImage& image, Orientation orientation);

// What a decoder knows once it has read the header.
struct PictureHeader {
    QSize size;                    // as stored in the file
    std::int64_t decoderBytes = 0; // memory the decoder itself needs for this picture
    bool canReduce = false;        // the decoder can decode at 1/2, 1/4 or 1/8 of the size
    Orientation orientation;
};

// Where a decoder puts the picture.
class PictureSink {
public:
    virtual ~PictureSink() = default;
    // The header, before any pixel is decoded: 0 refuses the picture; else
    // the reduction to decode at (1, or 2, 4, 8 when the header allows it).
    virtual int accept(const PictureHeader& header) = 0;
    // The size the rows come at, before the first row.
    virtual void begin(QSize decoded) = 0;
    // Row y (0 at the top) of `width` pixels 0xFFRRGGBB. Every row comes once,
    // all from the top down or all from the bottom up.
    virtual void row(int y, const QRgb* pixels, int width) = 0;
};

enum class DecodeStatus {
    Done,
    Refused,     // the sink refused the header
    Incomplete,  // the file ends before the picture does
    Corrupt,     // data that can't be a picture's, or that leads outside it
    Unsupported, // a variant of the format this reader does not know
    OutOfMemory, // the decoder would need more than its limit
};

// Reads a BMP file from its first byte. Rows that a run-length encoded file
// skips on purpose take the colour of its palette entry 0.
DecodeStatus decodeBmp(QIODevice& file, PictureSink& sink);

// Reads a JPEG file from its first byte; the decoder's own buffers stay
// within `memoryLimit` bytes.
DecodeStatus decodeJpeg(QIODevice& file, PictureSink& sink, std::int64_t memoryLimit);

// True when the GIF file's blocks run whole from its header to its trailer;
// `screen` then holds the size its header gives the picture.
bool gifIsComplete(QIODevice& file, QSize& screen);

// Averages rows of a picture of `from` pixels down to `to` pixels (no larger),
// each kept pixel the mean of the pixels that fall in it, as rows come in
// either direction. The picture starts white.
class Reducer {
public:
    Reducer(QSize from, QSize to);
    void addRow(int y, const QRgb* pixels);
    QImage take();

private:
    void flush();

    QImage m_image;
    QSize m_from;
    std::vector<int> m_column;          // kept column of each column
    std::vector<std::uint32_t> m_width; // columns that fall in each kept column
    std::vector<std::uint32_t> m_sums;  // red, green, blue sums of the kept row
    int m_keptRow = -1;
    std::uint32_t m_rows = 0; // rows summed into the kept row
};

} // namespace CadreImage
