#include "platform/formats/PictureDecoding.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include <gif_lib.h>

namespace vb {

namespace {

// A GIF code of 12 bits stands for at most 4096 pixels.
constexpr std::int64_t kGifPixelsPerByte = 4096;

struct GifInput {
    QIODevice* device;
    PictureSink* sink;
};

// Reads a block at a time, whatever giflib is doing between two rows; a
// stop is a read that fails, told apart by the decoder.
int readInput(GifFileType* gif, GifByteType* into, int bytes)
{
    const auto* input = static_cast<const GifInput*>(gif->UserData);
    if (input->sink->stopped())
        return 0;
    const qint64 n = input->device->read(reinterpret_cast<char*>(into), bytes);
    return n < 0 ? 0 : int(n);
}

DecodeStatus statusOf(int error)
{
    switch (error) {
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON: // the codes end before the picture
    case D_GIF_ERR_IMAGE_DEFECT: // the blocks of codes end before the picture
        return DecodeStatus::Incomplete;
    case D_GIF_ERR_NOT_ENOUGH_MEM:
        return DecodeStatus::OutOfMemory;
    default:
        return DecodeStatus::Corrupt;
    }
}

// Done when the blocks after the first picture run whole to the trailer.
DecodeStatus restRunsToTrailer(QIODevice& file, const PictureSink& sink)
{
    const auto byte = [&file](unsigned char& b) {
        char c = 0;
        if (!file.getChar(&c))
            return false;
        b = static_cast<unsigned char>(c);
        return true;
    };
    const auto skip = [&file](qint64 n) {
        return file.pos() + n <= file.size() && file.seek(file.pos() + n);
    };
    const auto subBlocks = [&] {
        for (;;) {
            unsigned char n = 0;
            if (!byte(n))
                return false;
            if (n == 0)
                return true;
            if (!skip(n))
                return false;
        }
    };
    for (;;) {
        if (sink.stopped())
            return DecodeStatus::Stopped;
        unsigned char kind = 0;
        if (!byte(kind))
            return DecodeStatus::Incomplete;
        if (kind == 0x3B) // trailer
            return DecodeStatus::Done;
        if (kind == 0x21) { // extension: its label, then its blocks
            unsigned char label = 0;
            if (!byte(label) || !subBlocks())
                return DecodeStatus::Incomplete;
        } else if (kind == 0x2C) { // a picture: descriptor, colours, code size, blocks
            const QByteArray descriptor = file.read(9);
            unsigned char codeSize = 0;
            if (descriptor.size() != 9)
                return DecodeStatus::Incomplete;
            const auto flags = static_cast<unsigned char>(descriptor[8]);
            if ((flags & 0x80) != 0 && !skip(3 << ((flags & 7) + 1)))
                return DecodeStatus::Incomplete;
            if (!byte(codeSize) || !subBlocks())
                return DecodeStatus::Incomplete;
        } else {
            return DecodeStatus::Incomplete;
        }
    }
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The colours of a colour map, 256 entries, white past the map's own.
std::array<QRgb, 256> coloursOf(const ColorMapObject* map)
{
    std::array<QRgb, 256> colours;
    colours.fill(qRgb(255, 255, 255));
    if (map) {
        const int n = std::min(map->ColorCount, 256);
        for (int i = 0; i < n; ++i)
            colours[std::size_t(i)] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    }
    return colours;
}

} // namespace

DecodeStatus decodeGif(QIODevice& file, PictureSink& sink)
{
    GifInput input{&file, &sink};
    int error = 0;
    const std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&input, readInput, &error));
    if (!gif)
        return sink.stopped() ? DecodeStatus::Stopped : statusOf(error);
    // A failure of giflib's, or the stop that made its read fail.
    const auto failed = [&] { return sink.stopped() ? DecodeStatus::Stopped : statusOf(gif->Error); };

    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR)
            return failed();
        if (record == TERMINATE_RECORD_TYPE)
            return DecodeStatus::Corrupt; // no picture at all
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR)
                return failed();
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
            }
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR)
                    return failed();
            }
            continue;
        }
        if (record == IMAGE_DESC_RECORD_TYPE)
            break;
        return DecodeStatus::Corrupt;
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
        return failed();

    const GifImageDesc& frame = gif->Image;
    const int left = frame.Left, top = frame.Top, fw = frame.Width, fh = frame.Height;
    // A picture without colours is no picture.
    if (fw <= 0 || fh <= 0 || (!frame.ColorMap && !gif->SColorMap))
        return DecodeStatus::Corrupt;
    // A screen of no size is the picture's own.
    const int sw = gif->SWidth > 0 ? gif->SWidth : left + fw;
    const int sh = gif->SHeight > 0 ? gif->SHeight : top + fh;

    PictureHeader header;
    header.size = QSize(sw, sh);
    header.pixelsPerByte = kGifPixelsPerByte;
    // A row of codes and a row of colours. A picture sent interlaced is
    // handed on a row at a time as its passes bring them.
    header.decoderBytes = std::int64_t(fw) + std::int64_t(sw) * 4 + 64 * 1024;
    header.inPasses = frame.Interlace;
    // The picture may reach past the screen; its codes are decoded all the
    // same, and judged as the picture's.
    header.codedSize = QSize(fw, fh);
    if (std::int64_t(fw) * fh / kGifPixelsPerByte > file.size())
        return DecodeStatus::Corrupt;
    if (sink.accept(header) == 0)
        return DecodeStatus::Refused;

    std::array<QRgb, 256> colours = coloursOf(frame.ColorMap ? frame.ColorMap : gif->SColorMap);
    const bool hasTransparent = transparent >= 0 && transparent < 256;
    if (hasTransparent && sink.keepsAlpha())
        colours[std::size_t(transparent)] &= RGB_MASK;
    // What the picture leaves of the screen: the screen's background colour,
    // or its transparent entry's; black under a picture of its own colours,
    // or nothing for a sink that keeps alpha.
    QRgb ground = qRgb(0, 0, 0);
    if (hasTransparent && sink.keepsAlpha())
        ground = colours[std::size_t(transparent)];
    else if (!frame.ColorMap)
        ground = colours[std::size_t(hasTransparent ? transparent : gif->SBackGroundColor & 0xFF)];

    std::vector<GifPixelType> line(static_cast<std::size_t>(fw));
    std::vector<QRgb> out(static_cast<std::size_t>(sw), ground);
    const int shownLeft = std::min(left, sw), shownRight = std::min(left + fw, sw);
    const auto handOn = [&](int y, const GifPixelType* codes) {
        if (codes) {
            for (int x = shownLeft; x < shownRight; ++x)
                out[std::size_t(x)] = colours[codes[x - left]];
        }
        if (frame.Interlace)
            sink.pixels(y, 0, 1, out.data(), sw);
        else
            sink.row(y, out.data(), sw);
        if (codes)
            std::fill(out.begin() + shownLeft, out.begin() + shownRight, ground);
    };
    const auto groundRows = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            if (sink.stopped())
                return false;
            handOn(y, nullptr);
        }
        return true;
    };

    sink.begin(header.size);
    if (!groundRows(0, std::min(top, sh)))
        return DecodeStatus::Stopped;
    if (!frame.Interlace) {
        for (int r = 0; r < fh; ++r) {
            if (sink.stopped())
                return DecodeStatus::Stopped;
            if (DGifGetLine(gif.get(), line.data(), fw) == GIF_ERROR)
                return failed();
            if (top + r < sh)
                handOn(top + r, line.data());
        }
    } else {
        // Rows 0, 8, 16…, then 4, 12…, then 2, 6…, then the odd rows.
        static constexpr int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int r = start[pass]; r < fh; r += step[pass]) {
                if (sink.stopped())
                    return DecodeStatus::Stopped;
                if (DGifGetLine(gif.get(), line.data(), fw) == GIF_ERROR)
                    return failed();
                if (top + r < sh)
                    handOn(top + r, line.data());
            }
    }
    if (!groundRows(std::min(top + fh, sh), sh))
        return DecodeStatus::Stopped;
    return restRunsToTrailer(file, sink);
}

} // namespace vb
