#include "platform/formats/PictureDecoding.h"

#include <QIODevice>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <png.h>

namespace vb {

namespace {

// Deflate codes at most 258 bytes in 2 bits, 1032 bytes in a byte of file.
constexpr std::int64_t kDeflateBytesPerByte = 1032;

struct PngDecoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QIODevice* device = nullptr;
    DecodeStatus status = DecodeStatus::Done;
    std::vector<QRgb> row;
    std::vector<QRgb> picture; // an interlaced picture, gathered whole
    bool blackWhereTransparent = false;
};

// A row as it is handed on: opaque, and black where the file says
// transparent when that is how the picture is shown.
const QRgb* finished(PngDecoder& d, QRgb* row, int width)
{
    if (d.blackWhereTransparent)
        for (int x = 0; x < width; ++x)
            row[x] = qAlpha(row[x]) == 0 ? qRgb(0, 0, 0) : row[x] | 0xFF000000u;
    return row;
}

PngDecoder& decoderOf(png_structp png)
{
    return *static_cast<PngDecoder*>(png_get_error_ptr(png));
}

// Leaves the decoding: control goes back to decodePng, which frees the decoder.
[[noreturn]] void stop(png_structp png, DecodeStatus status)
{
    PngDecoder& d = decoderOf(png);
    if (d.status == DecodeStatus::Done)
        d.status = status;
    png_longjmp(png, 1);
}

void onError(png_structp png, png_const_charp)
{
    // libpng's errors are damaged or missing data; the file's end is told by
    // readInput, and a failed allocation is told apart by its own callback.
    stop(png, DecodeStatus::Corrupt);
}

// Notes on a picture that is still whole (a profile it does not like, an
// ancillary chunk it dropped).
void onWarning(png_structp, png_const_charp) {}

void readInput(png_structp png, png_bytep into, std::size_t bytes)
{
    PngDecoder& d = *static_cast<PngDecoder*>(png_get_io_ptr(png));
    std::size_t done = 0;
    while (done < bytes) {
        const qint64 n = d.device->read(reinterpret_cast<char*>(into) + done, qint64(bytes - done));
        if (n <= 0) // the file ends before the picture: nothing is made up for the rest
            stop(png, DecodeStatus::Incomplete);
        done += std::size_t(n);
    }
}

png_voidp allocate(png_structp png, png_alloc_size_t bytes)
{
    void* p = std::malloc(bytes);
    if (!p)
        stop(png, DecodeStatus::OutOfMemory);
    return p;
}

void release(png_structp, png_voidp p)
{
    std::free(p);
}

// The decoding proper. It may leave through stop() at any libpng call, so it
// holds nothing that needs destroying: its state lives in `d`.
void runPng(PngDecoder& d, PictureSink& sink)
{
    png_structp png = d.png;
    png_infop info = d.info;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);

    const int channels = png_get_channels(png, info);
    PictureHeader header;
    header.size =
        QSize(int(std::min<png_uint_32>(width, 0x7FFFFFFF)), int(std::min<png_uint_32>(height, 0x7FFFFFFF)));
    header.pixelsPerByte = kDeflateBytesPerByte * 8 / (channels * depth);
    const std::int64_t rowBytes = (std::int64_t(width) * channels * depth + 7) / 8;
    // libpng keeps the row being unfiltered and the one before it; the rows
    // handed on are made in `row`. Rows sent in seven passes are gathered
    // whole before the first can be handed on.
    header.decoderBytes = 2 * (rowBytes + 1) + std::int64_t(width) * 4 + 64 * 1024;
    if (interlace != PNG_INTERLACE_NONE)
        header.decoderBytes += std::int64_t(width) * height * 4;
    if (sink.accept(header) == 0) {
        d.status = DecodeStatus::Refused;
        return;
    }

    // Every kind of pixel to 0xFFRRGGBB in memory order: palette and grey
    // expanded, 16-bit samples rounded to 8 bits, alpha replaced by 0xFF;
    // but a grey of up to 8 bits made transparent is shown black, as the
    // program always showed it.
    d.blackWhereTransparent =
        colourType == PNG_COLOR_TYPE_GRAY && depth <= 8 && png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // Pixels naming entries past the palette are shown in entry 0's
        // colour, as the program always showed them.
        png_colorp palette = nullptr;
        int entries = 0;
        png_get_PLTE(png, info, &palette, &entries);
        const int all = 1 << depth;
        if (entries > 0 && entries < all) {
            png_color full[256];
            for (int i = 0; i < all; ++i)
                full[i] = palette[i < entries ? i : 0];
            png_set_PLTE(png, info, full, all);
        }
    }
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png);
#endif
    if (!d.blackWhereTransparent) {
        png_set_strip_alpha(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
    }
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    else {
        png_set_swap_alpha(png);
    }
#endif
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4)
        stop(png, DecodeStatus::Unsupported);

    const int w = int(width), h = int(height);
    d.row.assign(std::size_t(w), 0);
    sink.begin(header.size);
    if (passes == 1) {
        for (int y = 0; y < h; ++y) {
            if (sink.stopped())
                stop(png, DecodeStatus::Stopped);
            png_read_row(png, reinterpret_cast<png_bytep>(d.row.data()), nullptr);
            sink.row(y, finished(d, d.row.data(), w), w);
        }
    } else {
        // Each pass fills in pixels of rows the earlier ones began; the
        // picture starts white so that no pixel is left undefined.
        d.picture.assign(std::size_t(w) * std::size_t(h), 0xFFFFFFFFu);
        for (int pass = 0; pass < passes; ++pass)
            for (int y = 0; y < h; ++y) {
                if (sink.stopped())
                    stop(png, DecodeStatus::Stopped);
                png_read_row(png, reinterpret_cast<png_bytep>(d.picture.data() + std::size_t(y) * w),
                             nullptr);
            }
        for (int y = 0; y < h; ++y) {
            if (sink.stopped())
                stop(png, DecodeStatus::Stopped);
            sink.row(y, finished(d, d.picture.data() + std::size_t(y) * w, w), w);
        }
    }
    // Reads on to the end of the file's data, so that a stream cut short or
    // damaged after the last row is still seen.
    png_read_end(png, nullptr);
}

} // namespace

DecodeStatus decodePng(QIODevice& file, PictureSink& sink)
{
    const auto d = std::make_unique<PngDecoder>();
    d->device = &file;
    d->png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, d.get(), onError, onWarning, d.get(), allocate,
                                      release);
    if (!d->png)
        return DecodeStatus::OutOfMemory;
    d->info = png_create_info_struct(d->png);
    if (!d->info) {
        png_destroy_read_struct(&d->png, nullptr, nullptr);
        return DecodeStatus::OutOfMemory;
    }
    if (setjmp(png_jmpbuf(d->png)) == 0) {
        png_set_read_fn(d->png, d.get(), readInput);
        try {
            runPng(*d, sink);
        } catch (const std::bad_alloc&) {
            d->status = DecodeStatus::OutOfMemory;
        }
    }
    png_destroy_read_struct(&d->png, &d->info, nullptr);
    return d->status;
}

} // namespace vb
