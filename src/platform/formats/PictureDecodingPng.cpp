#include "platform/formats/PictureDecoding.h"

#include <QIODevice>

#include <algorithm>
#include <array>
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
    PictureSink* sink = nullptr;
    DecodeStatus status = DecodeStatus::Done;
    std::vector<QRgb> row;
    bool blackWhereTransparent = false;
    bool allocationFailed = false;
    // A paletted picture is read as indices, a byte each, and coloured here.
    bool paletted = false;
    std::vector<png_byte> indices;
    std::array<QRgb, 256> colours{};
};

// Where libpng puts a row.
png_bytep rowTarget(PngDecoder& d)
{
    return d.paletted ? d.indices.data() : reinterpret_cast<png_bytep>(d.row.data());
}

// A row of `width` pixels as it is handed on: coloured, opaque, and black
// where the file says transparent when that is how the picture is shown.
const QRgb* finished(PngDecoder& d, int width)
{
    QRgb* row = d.row.data();
    if (d.paletted)
        for (int x = 0; x < width; ++x)
            row[x] = d.colours[d.indices[std::size_t(x)]];
    else if (d.blackWhereTransparent)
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
    // libpng's errors are damaged or missing data, or the memory libpng
    // asked for and did not get; the file's end is told by readInput.
    stop(png, decoderOf(png).allocationFailed ? DecodeStatus::OutOfMemory : DecodeStatus::Corrupt);
}

// Notes on a picture that is still whole (a profile it does not like, an
// ancillary chunk it dropped).
void onWarning(png_structp, png_const_charp) {}

void readInput(png_structp png, png_bytep into, std::size_t bytes)
{
    PngDecoder& d = *static_cast<PngDecoder*>(png_get_io_ptr(png));
    // libpng reads a few kilobytes at a time, whatever it is doing between
    // two rows (skipping chunks, reading on to the file's end).
    if (d.sink->stopped())
        stop(png, DecodeStatus::Stopped);
    std::size_t done = 0;
    while (done < bytes) {
        const qint64 n = d.device->read(reinterpret_cast<char*>(into) + done, qint64(bytes - done));
        if (n <= 0) // the file ends before the picture: nothing is made up for the rest
            stop(png, DecodeStatus::Incomplete);
        done += std::size_t(n);
    }
}

// Allocations of libpng's on this thread still to succeed before one fails
// (negative: none fails), for the tests of a decoder out of memory.
thread_local int allocationsBeforeFailure = -1;

// libpng calls it before the decoder's error trap is armed too (for its info
// structure): a failure is returned, for libpng to report where it can.
png_voidp allocate(png_structp png, png_alloc_size_t bytes)
{
    void* p = nullptr;
    if (allocationsBeforeFailure != 0)
        p = std::malloc(bytes);
    --allocationsBeforeFailure;
    if (allocationsBeforeFailure < -1)
        allocationsBeforeFailure = -1;
    if (!p)
        static_cast<PngDecoder*>(png_get_mem_ptr(png))->allocationFailed = true;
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
    // The program shows none of a PNG's text, colour profile, palette
    // suggestion or other notes: libpng skips every chunk but those of the
    // pixels and their transparency, without inflating or keeping it, so
    // that a small file of many compressed texts costs no memory and little
    // time. No chunk libpng would keep is kept either.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_cache_max(png, 1);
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
    // handed on are made in `row`. The rows of each of the seven passes of
    // an interlaced picture are handed on as they come, each pixel in its
    // place.
    header.decoderBytes = 2 * (rowBytes + 1) + std::int64_t(width) * 4 + 64 * 1024;
    header.inPasses = interlace != PNG_INTERLACE_NONE;
    if (sink.accept(header) == 0) {
        d.status = DecodeStatus::Refused;
        return;
    }

    // Every kind of pixel to 0xFFRRGGBB in memory order: grey expanded,
    // 16-bit samples rounded to 8 bits, alpha replaced by 0xFF; but a grey
    // of up to 8 bits made transparent is shown black, as the program always
    // showed it. Palette indices come a byte each, and their colours are the
    // palette's, alpha dropped; pixels naming entries past the palette are
    // shown in entry 0's colour, as the program always showed them.
    // A sink that keeps alpha gets every pixel's, the palette's included.
    const bool keepAlpha = sink.keepsAlpha();
    d.blackWhereTransparent = !keepAlpha && colourType == PNG_COLOR_TYPE_GRAY && depth <= 8 &&
                              png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    d.paletted = colourType == PNG_COLOR_TYPE_PALETTE;
    if (d.paletted) {
        png_colorp palette = nullptr;
        int entries = 0;
        png_get_PLTE(png, info, &palette, &entries);
        if (!palette || entries <= 0)
            stop(png, DecodeStatus::Corrupt);
        png_bytep alphas = nullptr;
        int alphaEntries = 0;
        if (keepAlpha && png_get_valid(png, info, PNG_INFO_tRNS) != 0)
            png_get_tRNS(png, info, &alphas, &alphaEntries, nullptr);
        for (int i = 0; i < 256; ++i) {
            const int entry = i < entries ? i : 0;
            const png_color& c = palette[entry];
            const int alpha = alphas && entry < alphaEntries ? alphas[entry] : 0xFF;
            d.colours[std::size_t(i)] = qRgba(c.red, c.green, c.blue, alpha);
        }
        png_set_packing(png);
    } else {
        png_set_expand(png);
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        png_set_bgr(png);
#endif
        if (!d.blackWhereTransparent && !keepAlpha)
            png_set_strip_alpha(png);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
        else
            png_set_swap_alpha(png);
#endif
        // An opaque alpha for pictures that have none (a picture with alpha keeps its own).
        if (!d.blackWhereTransparent) {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
        }
    }
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * (d.paletted ? 1 : 4))
        stop(png, DecodeStatus::Unsupported);

    const int w = int(width), h = int(height);
    d.row.assign(std::size_t(w), 0);
    if (d.paletted)
        d.indices.assign(std::size_t(w), 0);
    sink.begin(header.size);
    png_bytep row = rowTarget(d);
    if (!header.inPasses) {
        for (int y = 0; y < h; ++y) {
            if (sink.stopped())
                stop(png, DecodeStatus::Stopped);
            png_read_row(png, row, nullptr);
            sink.row(y, finished(d, w), w);
        }
    } else {
        // Without libpng's interlace handling, each row it gives is a row of
        // a pass, of that pass's columns; it skips a pass that has no pixel.
        for (int pass = 0; pass < PNG_INTERLACE_ADAM7_PASSES; ++pass) {
            const auto columns = int(PNG_PASS_COLS(width, pass)), rows = int(PNG_PASS_ROWS(height, pass));
            if (columns == 0 || rows == 0)
                continue;
            const int x0 = int(PNG_PASS_START_COL(pass)), step = int(PNG_PASS_COL_OFFSET(pass));
            for (int r = 0; r < rows; ++r) {
                if (sink.stopped())
                    stop(png, DecodeStatus::Stopped);
                png_read_row(png, row, nullptr);
                sink.pixels(int(PNG_ROW_FROM_PASS_ROW(png_uint_32(r), pass)), x0, step, finished(d, columns),
                            columns);
            }
        }
    }
    // Reads on to the end of the file's data, so that a stream cut short or
    // damaged after the last row is still seen.
    png_read_end(png, nullptr);
}

} // namespace

void failPngAllocationAfter(int count)
{
    allocationsBeforeFailure = count;
}

DecodeStatus decodePng(QIODevice& file, PictureSink& sink)
{
    const auto d = std::make_unique<PngDecoder>();
    d->device = &file;
    d->sink = &sink;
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
