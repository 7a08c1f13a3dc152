#pragma once

// What the picture windows share and what needs no window: reading a picture
// file safely, the fitting of a picture into its slide, the negative pass, the
// colour read-out text, and the text of the loading error box.
//
// Pixel passes work on Format_RGB32 images row by row. They call `onRow(y)` at
// the start of each row; a false answer stops the pass at once (the window is
// closing or has been resized), and the pass then returns false.

#include "platform/formats/PictureDecoding.h"
#include "platform/numeric/Numeric.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CadreImage {

// The limits of the picture readers, as the picture windows name them.
using vb::keptSize;
using vb::kMaxPictureSide;
using vb::kMinPictureSide;
using vb::LoadLimits;

using RowProgress = std::function<bool(int y)>;

// The result of reading a picture file: a Format_RGB32 image of the picture
// as kept (reduced when the file is larger) and the file's own size, upright;
// or the error number and description that the error box shows.
struct PictureLoad {
    QImage image;
    QSize fullSize;
    int errorNumber = 0;
    QString description;
    bool ok() const { return errorNumber == 0; }
};

// Error numbers of a failed load, those the original platform used for the
// same failures.
inline constexpr int kErrOutOfMemory = 7;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrInvalidPicture = 481;

// Every pixel of a picture at full size, handed on while the file is read (on
// the reading thread), so that a window can count the file's own pixels
// without the whole picture ever being kept. They come in the file's order,
// before any turn its orientation tag asks for: a row at a time, or for a
// picture sent in passes (interlaced), the pixels of a pass's row at a time.
struct FullSizeRows {
    std::function<void(const QRgb* pixels, int count)> each;
    std::atomic<int> rows{0}; // rows of the picture, once its header is read
    std::atomic<int> done{0}; // rows (or rows' worth of pixels) read so far
};

// Reads a BMP, JPEG, PNG, GIF or ICO file (or another format Qt reads) into a
// Format_RGB32 image (greyscale, paletted and alpha pictures converted, the
// alpha dropped; a photograph's orientation tag applied), reduced to keptSize.
// Refuses, from its header and before decoding any pixel, a file that is
// missing, empty, not a picture, smaller than 2 × 2, larger than the limits,
// whose header claims more pixels than its length can hold, or whose decoding
// would take more than limits.decodeBytes; and refuses a file whose data turn
// out to be cut short or damaged, rather than show what the decoder made up.
// `rows`, when given, sees every row at full size. Once `stop` (when given)
// is set, from any thread, the reading ends within a row or so and fails.
PictureLoad loadPicture(const QString& path, const LoadLimits& limits = {}, FullSizeRows* rows = nullptr,
                        const std::atomic<bool>* stop = nullptr);

// A picture Qt's reader decoded, as Format_RGB32: the alpha byte dropped and
// the colour channels kept as they are.
QImage toRgb32(QImage image);

// Sets the limit of Qt's own picture readers, process-wide, to the loader's
// decodeBytes. Called once at start-up on the GUI thread, before any picture
// is read.
void applyDecodeLimit();

// "Erreur n°481 : Image incorrecte" CR LF "dans la procédure cmdOpen_Clik du module frmDecompo."
QString loadErrorText(int number, const QString& description, const QString& moduleName);

// The fitting rule: the outer size (twips) of the working picture for a slide
// of slideWidth × slideHeight and a source picture of pictureWidth × pictureHeight
// (twips): the largest box of the picture's proportions inside slide / 1.2.
QSizeF AjusteImageDiapo(double slideWidth, double slideHeight, double pictureWidth, double pictureHeight);

// The source stretched over a target of `size` pixels, nearest neighbour (the
// picture box's stretch), as a Format_RGB32 image.
QImage stretchPicture(const QImage& source, QSize size);

// The negative rule: (255 − r, 255 − g, 255 − b) of every pixel of `source`
// into `negative` (made the source's size). False when `onRow` stopped it.
bool CalculNegatif(const QImage& source, QImage& negative, const RowProgress& onRow = {});

// A component byte as the read-out shows it: v × 100 / 255, nearest whole number.
int percentOf(int byte);

// The read-out text of a colour: "Rouge : 100%" CR LF "Vert : 50%" CR LF "Bleu : 0%".
QString TauxCouleurText(vb::Color colour);

// Makes `image` a Format_RGB32 image of `size`, reusing its buffer when it
// already is one (a pass that is stopped leaves the rest of it as it was).
// A new buffer is not filled, as the pass writes every row: true when it is
// new, and then a stopped pass hands it to finishStopped.
bool prepareResult(QImage& image, QSize size);
// to[x] = op(from[x]) for `count` pixels of rows that do not overlap, in
// blocks of a fixed length that the compiler turns into vector code even at
// -O2, then the rest one by one.
template <class Op> void mapRow(QRgb* __restrict to, const QRgb* __restrict from, int count, Op op)
{
    constexpr int block = 8;
    int x = 0;
    for (; x + block <= count; x += block)
        for (int k = 0; k < block; ++k)
            to[x + k] = op(from[x + k]);
    for (; x < count; ++x)
        to[x] = op(from[x]);
}

// to[x] = (a[x] & aMask) | (b[x] & bMask) | fixed for `count` pixels, with
// stores that bypass the cache where the processor has them: a pass writing
// several result pictures of a photograph writes far more than the cache
// holds, and a plain store first reads the line it is about to overwrite.
// `to` overlaps neither source; a pass that used it ends with finishStores().
// Inline: it is called for short pieces of rows.
inline void combineRow(QRgb* __restrict to, const QRgb* a, QRgb aMask, const QRgb* b, QRgb bMask, QRgb fixed,
                       int count)
{
    int x = 0;
#if defined(__SSE2__)
    // Plain stores up to the first 16-byte boundary, whole lines after it.
    for (; x < count && reinterpret_cast<std::uintptr_t>(to + x) % 16 != 0; ++x)
        to[x] = (a[x] & aMask) | (b[x] & bMask) | fixed;
    const __m128i ma = _mm_set1_epi32(int(aMask)), mb = _mm_set1_epi32(int(bMask)),
                  mf = _mm_set1_epi32(int(fixed));
    for (; x + 4 <= count; x += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + x),
                         _mm_or_si128(_mm_or_si128(_mm_and_si128(pa, ma), _mm_and_si128(pb, mb)), mf));
    }
#endif
    for (; x < count; ++x)
        to[x] = (a[x] & aMask) | (b[x] & bMask) | fixed;
}

// Makes the stores of combineRow seen before anything reads the pictures.
inline void finishStores()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// The rows from `y` down of a new result whose pass stopped at row y: white,
// as a new picture is.
void finishStopped(QImage& image, bool fresh, int y);

} // namespace CadreImage
