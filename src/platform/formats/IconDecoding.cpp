/*
 * Reads an ICO file. decodeIco checks the header with isIconFile and walks the directory of
 * 16-byte entries to pick one picture. It checks that the picture's offset and length lie in the
 * file, then passes its bytes to decodePng when they start with the PNG signature, or else to
 * decodeIconBitmap. The bitmap reader takes its little-endian header fields through le16 and le32
 * and reports the size to the sink, which may refuse it; only then must the whole pixel data be
 * present. It then hands the sink one row at a time, bottom row first, checking between rows
 * whether the sink has stopped.
 */
#include "platform/formats/IconDecoding.h"

#include <QBuffer>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vb {

namespace {

const unsigned char* bytesOf(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char*>(view.data());
}

// Little-endian, as every number of the format is stored.
unsigned le16(const unsigned char* p)
{
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}

std::uint32_t le32(const unsigned char* p)
{
    return std::uint32_t(le16(p)) | std::uint32_t(le16(p + 2)) << 16;
}

constexpr qsizetype kDirectoryEntry = 16;
constexpr qsizetype kBitmapHeader = 40;

// A bitmap picture of an icon: its header, its palette, its colours, then its
// mask of one bit a pixel, rows from the bottom up, each padded to four bytes.
DecodeStatus decodeIconBitmap(QByteArrayView entry, PictureSink& sink)
{
    if (entry.size() < kBitmapHeader)
        return DecodeStatus::Incomplete;
    const unsigned char* p = bytesOf(entry);
    const std::uint32_t headerSize = le32(p);
    const auto width = std::int32_t(le32(p + 4));
    // The height counts the colours' rows and the mask's.
    const auto heights = std::int32_t(le32(p + 8));
    const unsigned bits = le16(p + 14);
    const std::uint32_t compression = le32(p + 16);
    const std::uint32_t coloursUsed = le32(p + 32);
    // A header larger than the entry itself would put the palette and pixels outside it.
    if (headerSize < kBitmapHeader || headerSize > std::uint32_t(entry.size()))
        return DecodeStatus::Corrupt;
    if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return DecodeStatus::Unsupported;
    // The stored height covers the colour rows and the mask rows together, so it must be at least
    // 2; for example, 64 gives 32 rows of picture.
    if (width <= 0 || heights <= 1 || width > kMaxPictureSide || heights / 2 > kMaxPictureSide)
        return DecodeStatus::Corrupt;
    const int height = heights / 2;
    // A palette-based bitmap with no stated colour count has a full palette: 16 colours at 4 bits.
    const qsizetype paletteSize =
        bits <= 8 ? (coloursUsed ? qsizetype(coloursUsed) : qsizetype(1) << bits) : 0;
    if (paletteSize > 256)
        return DecodeStatus::Corrupt;
    // Rows are padded to whole 32-bit words; for example, 20 pixels at 4 bits need 80 bits, which
    // rounds up to 12 bytes.
    const qsizetype stride = (qsizetype(width) * bits + 31) / 32 * 4;
    const qsizetype maskStride = (qsizetype(width) + 31) / 32 * 4;
    // Each palette entry takes four bytes: blue, green, red and a fourth byte that is not read.
    const qsizetype colours = headerSize + paletteSize * 4;
    const qsizetype mask = colours + stride * height;
    PictureHeader header;
    header.size = QSize(width, height);
    header.decoderBytes = qsizetype(width) * 4;
    // Each pixel takes a bit of its colours and one of its mask at least.
    header.pixelsPerByte = 4;
    // The sink judges the picture from its header alone, before the pixel data is required, so a
    // refused picture needs none of its bytes.
    if (sink.accept(header) == 0)
        return DecodeStatus::Refused;
    // The colours lie before the mask, so once the mask's end is within the entry, every row read
    // below is too.
    if (mask + maskStride * height > entry.size())
        return DecodeStatus::Incomplete;
    std::vector<QRgb> palette(static_cast<std::size_t>(paletteSize));
    for (qsizetype i = 0; i < paletteSize; ++i) {
        const unsigned char* c = p + headerSize + i * 4;
        palette[std::size_t(i)] = qRgb(c[2], c[1], c[0]);
    }
    // A 32-bit bitmap whose alpha is zero throughout is an old icon that
    // leaves its transparency to the mask.
    bool ownAlpha = false;
    if (bits == 32)
        for (qsizetype at = colours + 3; at < mask && !ownAlpha; at += 4)
            ownAlpha = p[at] != 0;
    sink.begin(header.size);
    std::vector<QRgb> row(std::size_t(width), 0);
    for (int r = 0; r < height; ++r) {
        if (sink.stopped())
            return DecodeStatus::Stopped;
        const unsigned char* in = p + colours + stride * r;
        const unsigned char* maskRow = p + mask + maskStride * r;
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
                // Pixels within a byte run from its highest bits down; at 4 bits, x = 3 takes the
                // low nibble of byte 1.
                const int perByte = 8 / int(bits);
                const int index =
                    in[x / perByte] >> ((perByte - 1 - x % perByte) * int(bits)) & ((1 << bits) - 1);
                // An index past the palette has no colour: black, as every reader shows it.
                pixel = index < paletteSize ? palette[std::size_t(index)] : qRgb(0, 0, 0);
            }
            }
            // A set mask bit makes the pixel transparent unless the bitmap carries its own alpha.
            const bool masked = maskRow[x / 8] >> (7 - x % 8) & 1;
            if (!ownAlpha && masked)
                pixel = qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), 0);
            row[std::size_t(x)] = pixel;
        }
        // Rows are stored bottom-up, so row r of the data is row height - 1 - r of the picture.
        sink.row(height - 1 - r, row.data(), width);
    }
    return DecodeStatus::Done;
}

} // namespace

bool isIconFile(QByteArrayView head)
{
    return head.size() >= 6 && le16(bytesOf(head)) == 0 && le16(bytesOf(head) + 2) == 1 &&
           le16(bytesOf(head) + 4) > 0;
}

DecodeStatus decodeIco(QByteArrayView file, PictureSink& sink)
{
    if (!isIconFile(file))
        return DecodeStatus::Corrupt;
    const unsigned char* p = bytesOf(file);
    const qsizetype count = le16(p + 4);
    // The whole directory must be present before any entry is read; isIconFile has already ensured
    // the count is at least 1, so one entry is always chosen.
    if (6 + count * kDirectoryEntry > file.size())
        return DecodeStatus::Incomplete;
    // The largest picture the directory states, the one of most colours among equals.
    qsizetype best = -1;
    qint64 bestPixels = -1;
    unsigned bestBits = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const unsigned char* e = p + 6 + i * kDirectoryEntry;
        // A stored side of 0 stands for 256 pixels.
        const qint64 pixels = qint64(e[0] ? e[0] : 256) * (e[1] ? e[1] : 256);
        const unsigned bits = le16(e + 6);
        if (pixels > bestPixels || (pixels == bestPixels && bits > bestBits)) {
            best = i;
            bestPixels = pixels;
            bestBits = bits;
        }
    }
    const unsigned char* e = p + 6 + best * kDirectoryEntry;
    const qint64 length = le32(e + 8), offset = le32(e + 12);
    // The picture must start after the directory and within the file.
    if (offset < 6 + count * kDirectoryEntry || offset > file.size())
        return DecodeStatus::Corrupt;
    if (length > file.size() - offset)
        return DecodeStatus::Incomplete;
    const QByteArrayView entry = file.sliced(offset, length);
    if (entry.startsWith("\x89PNG\r\n\x1A\n")) {
        // The buffer reads the entry's bytes in place, and it lives only during the decodePng
        // call.
        QByteArray bytes = QByteArray::fromRawData(entry.data(), entry.size());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return decodePng(buffer, sink);
    }
    return decodeIconBitmap(entry, sink);
}

} // namespace vb
