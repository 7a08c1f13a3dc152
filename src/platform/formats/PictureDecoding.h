#pragma once

// Decoders of the picture files the windows open, made to be safe on files
// from anywhere: a decoder reads the header, says what the picture would cost
// and lets its caller refuse it before a single pixel is decoded; it then hands
// on the picture row by row (or, for a picture sent in passes, each pass's
// pixels as they come), so that a picture far larger than what is kept is
// never held whole; any sign of missing or damaged data fails the decode
// rather than show made-up pixels; every pixel handed on has a defined value
// (what a file leaves out is a stated colour, never leftover memory); and a
// decode can be stopped between two rows, and within one read of the file, by
// the one who asked for it. What a file holds besides its pixels (text,
// profiles) is skipped unread.
//
// BMP is decoded here; JPEG through libjpeg, with a bounded memory manager and
// every warning of corrupt data treated as a failure; PNG through libpng and
// GIF through giflib, a row, or a row of a pass, at a time; an icon's picture
// as a PNG or a bitmap of its own.

#include <QImage>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

namespace vb {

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
    // The most pixels one byte of such a file can describe (0: no bound): a
    // header claiming more pixels than that for its file's length describes a
    // picture the file does not hold.
    std::int64_t pixelsPerByte = 0;
    Orientation orientation;
    // The pixels come in passes (PictureSink::pixels), not row by row.
    bool inPasses = false;
    // What the decoder decodes where it passes `size` (a GIF picture that
    // reaches past its screen), judged with it; empty when the same.
    QSize codedSize;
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
    // Pixels of a picture whose header says it comes in passes (interlaced),
    // given through this call alone: pixel i of `pixels` is at
    // (x0 + i × step, y). Every pixel comes once, rows and passes in any order.
    virtual void pixels(int y, int x0, int step, const QRgb* pixels, int count) = 0;
    // True once the picture is no longer wanted (another thread may say so at
    // any time): the decoder stops before its next row, or within a short
    // while in a long stretch of work between two rows, and returns Stopped.
    virtual bool stopped() const { return false; }
    // True for a sink that shows transparency: the PNG and GIF decoders then
    // hand on pixels with their alpha (0xAARRGGBB, not premultiplied), a
    // GIF's transparent entry and what its picture leaves of its screen
    // transparent, rather than opaque ones.
    virtual bool keepsAlpha() const { return false; }
};

enum class DecodeStatus {
    Done,
    Refused,     // the sink refused the header
    Incomplete,  // the file ends before the picture does
    Corrupt,     // data that can't be a picture's, or that leads outside it
    Unsupported, // a variant of the format this reader does not know
    OutOfMemory, // the decoder would need more than its limit
    Stopped,     // the sink asked for it
};

// Reads a BMP file from its first byte. Rows that a run-length encoded file
// skips on purpose take the colour of its palette entry 0.
DecodeStatus decodeBmp(QIODevice& file, PictureSink& sink);

// Reads a JPEG file from its first byte; the decoder's own buffers stay
// within `memoryLimit` bytes.
DecodeStatus decodeJpeg(QIODevice& file, PictureSink& sink, std::int64_t memoryLimit);

// Reads a PNG file from its first byte. Colours are kept as the file stores
// them: an alpha channel or a transparent colour is dropped, 16-bit samples
// are rounded to 8 bits and no gamma or colour profile is applied; no chunk
// but those of the pixels and their transparency is read.
DecodeStatus decodePng(QIODevice& file, PictureSink& sink);
// For the tests of a decoder out of memory: on the calling thread, the
// allocation of libpng's that comes after `count` more fails, and none after
// it; a negative count fails none.
void failPngAllocationAfter(int count);

// Reads the first picture of a GIF file, on its logical screen: what the
// picture leaves of the screen is the background colour (the transparent
// entry's colour when the picture has one), a transparent pixel keeps its
// entry's colour. The picture is decoded whole where it reaches past the
// screen, and its size is judged with the screen's. The file's blocks must
// run whole to its trailer.
DecodeStatus decodeGif(QIODevice& file, PictureSink& sink);

// Reads the largest picture of an icon or cursor file (ICO, CUR), whatever
// size the file's directory states for it, since only what is decoded is
// judged: a PNG file decoded as decodePng does, or a bitmap of 1, 4, 8, 24 or
// 32 bits a pixel with its mask, read a row at a time. For a sink that keeps
// alpha, a bitmap's pixels come with a 32-bit bitmap's own alpha or, where it
// has none, 0 where the mask is set and 255 elsewhere. The file must allow
// seeking.
DecodeStatus decodeIco(QIODevice& file, PictureSink& sink);

// Averages a picture of `from` pixels down to `to` pixels (no larger), each
// kept pixel the mean of the pixels that fall in it, as whole rows come in
// either direction, or as pixels come in any order; a picture comes one way
// or the other, never both. A picture some of whose pixels never came is white.
class Reducer {
public:
    Reducer(QSize from, QSize to);
    void addRow(int y, const QRgb* pixels);
    // Pixels of row y at x0, x0 + step, ...
    void addPixels(int y, int x0, int step, const QRgb* pixels, int count);
    QImage take();
    // The memory addPixels needs besides the kept picture, in bytes.
    static std::int64_t pixelsBytes(QSize from, QSize to);

private:
    void flush();
    void startPixels();
    void finishKeptRow(int keptRow);
    struct Free {
        void operator()(void* p) const;
    };

    QImage m_image;
    QSize m_from;
    std::vector<int> m_column;          // kept column of each column
    std::vector<std::uint32_t> m_width; // columns that fall in each kept column
    std::vector<std::uint32_t> m_sums;  // red, green, blue sums of the kept row
    int m_keptRow = -1;
    std::uint32_t m_rows = 0; // rows summed into the kept row
    int m_rowsAdded = 0;

    // Pixels in any order: the sums of every kept pixel at once. Where none
    // can pass 16 bits (at most 257 pixels fall in a kept pixel), the kept
    // picture's own words hold the red and green sums, 16 bits each, beside
    // the blue ones; else each sum has 32 bits of its own. A kept row is
    // averaged as soon as its last pixel comes.
    std::int64_t m_pixelsAdded = 0;
    bool m_takingPixels = false;
    bool m_wide = false;
    std::vector<std::uint32_t> m_height; // rows that fall in each kept row
    std::vector<std::int64_t> m_missing; // pixels each kept row still waits for
    std::unique_ptr<std::uint16_t[], Free> m_blue;
    std::unique_ptr<std::uint32_t[], Free> m_wideSums;
};

// Smallest picture accepted, in pixels each way: the fitting rule and the
// passes need a picture that has a shape.
inline constexpr int kMinPictureSide = 2;
// Longest side accepted, in pixels (a JPEG can be at most 65500 wide).
inline constexpr int kMaxPictureSide = 65535;

// What a picture may cost. A slide is at most half a screen wide, so 4096
// pixels each way is more than any screen shows; a file is never kept larger.
// A header claiming more than maxPixels is refused as a picture, which lets a
// large photograph through (a 48-megapixel one is 8000 × 6000). What a decode
// may take (the decoder's own buffers, a picture that must be decoded whole,
// the kept picture and the sums of a picture that comes in passes) stays
// within decodeBytes.
struct LoadLimits {
    int maxKeptSide = 4096;
    std::int64_t maxPixels = 200'000'000;
    std::int64_t decodeBytes = std::int64_t(1024) * 1024 * 1024;
};

// The size a picture of `picture` pixels is kept at: itself when neither side
// passes maxSide, else reduced to fit maxSide × maxSide in its proportions.
QSize keptSize(QSize picture, int maxSide);

// What a header claims, judged against the limits before any pixel is decoded.
enum class HeaderVerdict {
    Accepted,
    Invalid,        // no size at all
    TooSmall,       // a side under kMinPictureSide
    TooManyPixels,  // more than the limits' maxPixels
    SideTooLong,    // a side over kMaxPictureSide
    LongerThanFile, // more pixels than the file's length can describe
    OutOfMemory,    // the decoder and the kept picture would pass the memory limit
};

// The size a header's picture is judged by: its own, or what its decoder
// decodes where that is larger (a GIF picture reaching past its screen), which
// costs its work even where it is not kept.
QSize judgedSize(const PictureHeader& header);
// A header judged on what it would cost to decode, its memory aside: no side
// under `minSide`, at most `maxPixels` and kMaxPictureSide each way as
// decoded, and no more pixels than `fileBytes` can describe. Accepted or the
// first bound passed.
HeaderVerdict judgeSize(const PictureHeader& header, int minSide, std::int64_t maxPixels,
                        std::int64_t fileBytes);

// Keeps the picture a decoder hands on, as the picture windows keep it: judges
// its header against the limits, then averages its rows down to the kept size.
class KeptPicture : public PictureSink {
public:
    // `fileBytes`: the file's length; `memoryLimit`: what the decode may take.
    // With `fullSizeRows` the rows come at full size, never reduced by the
    // decoder, for a caller that sees each of them.
    KeptPicture(const LoadLimits& limits, std::int64_t fileBytes, std::int64_t memoryLimit,
                bool fullSizeRows = false);

    int accept(const PictureHeader& header) override;
    void begin(QSize decoded) override;
    void row(int y, const QRgb* pixels, int width) override;
    void pixels(int y, int x0, int step, const QRgb* pixels, int count) override;

    HeaderVerdict verdict() const { return m_verdict; }
    const LoadLimits& limits() const { return m_limits; }
    std::int64_t fileBytes() const { return m_fileBytes; }
    // The header's size and orientation.
    QSize size() const { return m_size; }
    // The size judged against the limits: the header's, or what the decoder
    // decodes where that is larger.
    QSize judgedSize() const { return m_judged; }
    Orientation orientation() const { return m_orientation; }
    // The kept picture once the decoder is done, as stored (not yet turned);
    // null when no row came.
    QImage take();

private:
    LoadLimits m_limits;
    std::int64_t m_fileBytes;
    std::int64_t m_memoryLimit;
    bool m_fullSizeRows;
    HeaderVerdict m_verdict = HeaderVerdict::Invalid;
    QSize m_size;
    QSize m_judged;
    Orientation m_orientation;
    std::optional<Reducer> m_reducer;
};

// The formats decoded here, told by a file's first bytes (16 are enough).
enum class PictureFormat { Other, Jpeg, Bmp, Png, Gif, Ico };
PictureFormat pictureFormatOf(const QByteArray& head);
// "JPEG", "BMP", "PNG", "GIF", "ICO": the format's name in a message.
const char* pictureFormatName(PictureFormat format);

// Reads a file of one of those formats from its first byte; a JPEG decoder's
// buffers stay within `memoryLimit`.
DecodeStatus decodePicture(PictureFormat format, QIODevice& file, PictureSink& sink,
                           std::int64_t memoryLimit);

} // namespace vb
