#include "platform/formats/PictureDecoding.h"

#include <QIODevice>

#include <array>
#include <cstdint>
#include <vector>

namespace vb {

namespace {

unsigned le16(const unsigned char* p)
{
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}

std::uint32_t le32(const unsigned char* p)
{
    return std::uint32_t(le16(p)) | std::uint32_t(le16(p + 2)) << 16;
}

constexpr qint64 kIconHeader = 6;
constexpr qint64 kDirectoryEntry = 16;
constexpr qint64 kBitmapHeader = 40;

// Reads `bytes` bytes at `at` of the file into `into`.
bool readAt(QIODevice& file, qint64 at, unsigned char* into, qint64 bytes)
{
    return file.seek(at) && file.read(reinterpret_cast<char*>(into), bytes) == bytes;
}

// A bitmap picture of an icon, `length` bytes at `start`: its header, its
// palette, its colours, then its mask of one bit a pixel, rows from the
// bottom up, each padded to four bytes. It is read a row at a time.
DecodeStatus decodeIconBitmap(QIODevice& file, qint64 start, qint64 length, PictureSink& sink)
{
    std::array<unsigned char, kBitmapHeader> head{};
    if (length < kBitmapHeader || !readAt(file, start, head.data(), kBitmapHeader))
        return DecodeStatus::Incomplete;
    const unsigned char* p = head.data();
    const std::uint32_t headerSize = le32(p);
    const auto width = std::int32_t(le32(p + 4));
    // The height counts the colours' rows and the mask's.
    const auto heights = std::int32_t(le32(p + 8));
    const unsigned bits = le16(p + 14);
    const std::uint32_t compression = le32(p + 16);
    const std::uint32_t coloursUsed = le32(p + 32);
    if (headerSize < kBitmapHeader || headerSize > length)
        return DecodeStatus::Corrupt;
    if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return DecodeStatus::Unsupported;
    if (width <= 0 || heights <= 1 || width > kMaxPictureSide || heights / 2 > kMaxPictureSide)
        return DecodeStatus::Corrupt;
    const int height = heights / 2;
    const qint64 paletteSize = bits <= 8 ? (coloursUsed ? qint64(coloursUsed) : qint64(1) << bits) : 0;
    if (paletteSize > 256)
        return DecodeStatus::Corrupt;
    const qint64 stride = (qint64(width) * bits + 31) / 32 * 4;
    const qint64 maskStride = (qint64(width) + 31) / 32 * 4;
    const qint64 colours = headerSize + paletteSize * 4;
    const qint64 mask = colours + stride * height;
    PictureHeader header;
    header.size = QSize(width, height);
    header.decoderBytes = qint64(width) * 4 + stride + maskStride;
    // Each pixel takes a bit of its colours and one of its mask at least.
    header.pixelsPerByte = 4;
    if (sink.accept(header) == 0)
        return DecodeStatus::Refused;
    if (mask + maskStride * height > length)
        return DecodeStatus::Incomplete;
    std::vector<unsigned char> paletteBytes(static_cast<std::size_t>(paletteSize * 4));
    if (!readAt(file, start + headerSize, paletteBytes.data(), paletteSize * 4))
        return DecodeStatus::Incomplete;
    std::vector<QRgb> palette(static_cast<std::size_t>(paletteSize));
    for (qint64 i = 0; i < paletteSize; ++i) {
        const unsigned char* c = paletteBytes.data() + i * 4;
        palette[std::size_t(i)] = qRgb(c[2], c[1], c[0]);
    }
    std::vector<unsigned char> in(static_cast<std::size_t>(stride)),
        maskRow(static_cast<std::size_t>(maskStride));
    // A 32-bit bitmap whose alpha is zero throughout is an old icon that
    // leaves its transparency to the mask.
    bool ownAlpha = false;
    if (bits == 32) {
        for (int r = 0; r < height && !ownAlpha; ++r) {
            if (sink.stopped())
                return DecodeStatus::Stopped;
            if (!readAt(file, start + colours + stride * r, in.data(), stride))
                return DecodeStatus::Incomplete;
            for (qint64 at = 3; at < qint64(width) * 4 && !ownAlpha; at += 4)
                ownAlpha = in[std::size_t(at)] != 0;
        }
    }
    // A sink that shows no transparency gets every pixel opaque, in its own colour.
    const QRgb opaque = sink.keepsAlpha() ? 0 : 0xFF000000u;
    sink.begin(header.size);
    std::vector<QRgb> row(std::size_t(width), 0);
    for (int r = 0; r < height; ++r) {
        if (sink.stopped())
            return DecodeStatus::Stopped;
        if (!readAt(file, start + colours + stride * r, in.data(), stride) ||
            !readAt(file, start + mask + maskStride * r, maskRow.data(), maskStride))
            return DecodeStatus::Incomplete;
        for (int x = 0; x < width; ++x) {
            QRgb pixel = 0;
            switch (bits) {
            case 32:
                pixel = qRgba(in[x * 4 + 2], in[x * 4 + 1], in[x * 4], ownAlpha ? in[x * 4 + 3] : 255);
                break;
            case 24:
                pixel = qRgb(in[x * 3 + 2], in[x * 3 + 1], in[x * 3]);
                break;
            default: {
                const int perByte = 8 / int(bits);
                const int index =
                    in[x / perByte] >> ((perByte - 1 - x % perByte) * int(bits)) & ((1 << bits) - 1);
                // An index past the palette has no colour: black, as every reader shows it.
                pixel = index < paletteSize ? palette[std::size_t(index)] : qRgb(0, 0, 0);
            }
            }
            const bool masked = maskRow[x / 8] >> (7 - x % 8) & 1;
            if (!ownAlpha && masked)
                pixel = qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), 0);
            row[std::size_t(x)] = pixel | opaque;
        }
        sink.row(height - 1 - r, row.data(), width);
    }
    return DecodeStatus::Done;
}

} // namespace

DecodeStatus decodeIco(QIODevice& file, PictureSink& sink)
{
    const QByteArray head = file.read(kIconHeader);
    if (pictureFormatOf(head) != PictureFormat::Ico)
        return head.size() < kIconHeader ? DecodeStatus::Incomplete : DecodeStatus::Corrupt;
    const qint64 count = le16(reinterpret_cast<const unsigned char*>(head.constData()) + 4);
    const QByteArray directory = file.read(count * kDirectoryEntry);
    if (directory.size() != count * kDirectoryEntry)
        return DecodeStatus::Incomplete;
    const auto* entries = reinterpret_cast<const unsigned char*>(directory.constData());
    // The largest picture the directory states, the one of most colours among
    // equals; what it stands for is judged once decoded.
    qint64 best = 0, bestPixels = -1;
    unsigned bestBits = 0;
    for (qint64 i = 0; i < count; ++i) {
        const unsigned char* e = entries + i * kDirectoryEntry;
        const qint64 pixels = qint64(e[0] ? e[0] : 256) * (e[1] ? e[1] : 256);
        const unsigned bits = le16(e + 6);
        if (pixels > bestPixels || (pixels == bestPixels && bits > bestBits)) {
            best = i;
            bestPixels = pixels;
            bestBits = bits;
        }
    }
    const unsigned char* e = entries + best * kDirectoryEntry;
    const qint64 length = le32(e + 8), offset = le32(e + 12);
    if (offset < kIconHeader + count * kDirectoryEntry || offset > file.size())
        return DecodeStatus::Corrupt;
    if (length > file.size() - offset)
        return DecodeStatus::Incomplete;
    if (!file.seek(offset))
        return DecodeStatus::Incomplete;
    if (file.peek(8) == QByteArray("\x89PNG\r\n\x1A\n", 8))
        return decodePng(file, sink);
    return decodeIconBitmap(file, offset, length, sink);
}

} // namespace vb
