#include "platform/formats/PictureDecoding.h"

#include <QIODevice>
#include <QTransform>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

// libjpeg's header needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <jerror.h>

namespace vb {

// ---- orientation ----------------------------------------------------------------

Orientation orientationOfExif(int value)
{
    switch (value) {
    case 2:
        return {true, false, false};
    case 3:
        return {true, true, false};
    case 4:
        return {false, true, false};
    case 5:
        return {false, true, true};
    case 6:
        return {false, false, true};
    case 7:
        return {true, false, true};
    case 8:
        return {true, true, true};
    default:
        return {};
    }
}

int exifOrientation(const unsigned char* tiff, std::size_t size)
{
    if (size < 8)
        return 1;
    bool little = false;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        little = true;
    else if (tiff[0] != 'M' || tiff[1] != 'M')
        return 1;
    const auto u16 = [&](std::size_t at) -> unsigned {
        return little ? unsigned(tiff[at]) | unsigned(tiff[at + 1]) << 8
                      : unsigned(tiff[at]) << 8 | unsigned(tiff[at + 1]);
    };
    const auto u32 = [&](std::size_t at) -> std::size_t {
        return little ? std::size_t(u16(at)) | std::size_t(u16(at + 2)) << 16
                      : std::size_t(u16(at)) << 16 | std::size_t(u16(at + 2));
    };
    if (u16(2) != 42)
        return 1;
    const std::size_t ifd = u32(4);
    if (ifd < 8 || ifd > size - 2)
        return 1;
    const unsigned count = u16(ifd);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = ifd + 2 + std::size_t(i) * 12;
        if (entry + 12 > size)
            break;
        if (u16(entry) != 0x0112)
            continue;
        const unsigned value = u16(entry + 8);
        return u16(entry + 2) == 3 && value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

QImage oriented(const QImage& image, Orientation orientation)
{
    QImage result = image;
    if (orientation.mirror || orientation.flip)
        result = result.mirrored(orientation.mirror, orientation.flip);
    if (orientation.rotate90)
        result = result.transformed(QTransform().rotate(90));
    return result;
}

// ---- reduction ------------------------------------------------------------------

Reducer::Reducer(QSize from, QSize to) : m_image(to, QImage::Format_RGB32), m_from(from)
{
    // Not filled: every kept row is written once every row has come, and
    // touching the memory of a large picture at once would keep the decoder
    // from its next row, where it can be stopped, for a long while.
    if (m_image.isNull() || to == from)
        return;
    m_column.resize(std::size_t(from.width()));
    m_width.assign(std::size_t(to.width()), 0);
    for (int x = 0; x < from.width(); ++x) {
        const int kept = int(std::int64_t(x) * to.width() / from.width());
        m_column[std::size_t(x)] = kept;
        ++m_width[std::size_t(kept)];
    }
    m_sums.assign(std::size_t(to.width()) * 3, 0);
}

void Reducer::addRow(int y, const QRgb* pixels)
{
    if (m_image.isNull() || y < 0 || y >= m_from.height())
        return;
    ++m_rowsAdded;
    if (m_column.empty()) { // kept at its own size
        std::memcpy(m_image.scanLine(y), pixels, std::size_t(m_from.width()) * sizeof(QRgb));
        return;
    }
    const int keptRow = int(std::int64_t(y) * m_image.height() / m_from.height());
    if (keptRow != m_keptRow) {
        flush();
        m_keptRow = keptRow;
    }
    std::uint32_t* sums = m_sums.data();
    const int* column = m_column.data();
    for (int x = 0; x < m_from.width(); ++x) {
        const QRgb p = pixels[x];
        std::uint32_t* s = sums + 3 * column[x];
        s[0] += (p >> 16) & 0xFFu;
        s[1] += (p >> 8) & 0xFFu;
        s[2] += p & 0xFFu;
    }
    ++m_rows;
}

void Reducer::flush()
{
    if (m_keptRow < 0 || m_rows == 0)
        return;
    auto* out = reinterpret_cast<QRgb*>(m_image.scanLine(m_keptRow));
    for (int c = 0; c < m_image.width(); ++c) {
        std::uint32_t* s = m_sums.data() + 3 * c;
        const std::uint32_t n = m_width[std::size_t(c)] * m_rows;
        out[c] = qRgb(int((s[0] + n / 2) / n), int((s[1] + n / 2) / n), int((s[2] + n / 2) / n));
        s[0] = s[1] = s[2] = 0;
    }
    m_rows = 0;
}

void Reducer::Free::operator()(void* p) const
{
    std::free(p);
}

namespace {

// The most pixels that fall in one kept pixel, when the sums of each of their
// channels must fit 16 bits.
constexpr std::int64_t kNarrowPixels = 0xFFFF / 0xFF;

// The most columns (rows) of `from` that fall in one of `to`.
std::int64_t widestCell(int from, int to)
{
    return (std::int64_t(from) + to - 1) / to;
}

} // namespace

std::int64_t Reducer::pixelsBytes(QSize from, QSize to)
{
    if (from == to || to.isEmpty())
        return 0;
    const std::int64_t kept = std::int64_t(to.width()) * to.height();
    const std::int64_t sums =
        widestCell(from.width(), to.width()) * widestCell(from.height(), to.height()) <= kNarrowPixels
            ? kept * 2
            : kept * 12;
    return sums + std::int64_t(to.height()) * 12;
}

void Reducer::startPixels()
{
    m_takingPixels = true;
    if (m_image.isNull() || m_column.empty())
        return;
    const int kw = m_image.width(), kh = m_image.height();
    m_height.assign(std::size_t(kh), 0);
    for (int y = 0; y < m_from.height(); ++y)
        ++m_height[std::size_t(std::int64_t(y) * kh / m_from.height())];
    m_missing.resize(std::size_t(kh));
    for (int r = 0; r < kh; ++r)
        m_missing[std::size_t(r)] = std::int64_t(m_height[std::size_t(r)]) * m_from.width();
    // The sums start at zero: memory the system gives zeroed is touched only
    // where a sum is added, and no pass over it keeps the decoder from its
    // next row.
    const auto kept = std::size_t(kw) * std::size_t(kh);
    m_wide = widestCell(m_from.width(), kw) * widestCell(m_from.height(), kh) > kNarrowPixels;
    if (m_wide) {
        m_wideSums.reset(static_cast<std::uint32_t*>(std::calloc(kept * 3, sizeof(std::uint32_t))));
        if (!m_wideSums)
            throw std::bad_alloc();
        return;
    }
    m_blue.reset(static_cast<std::uint16_t*>(std::calloc(kept, sizeof(std::uint16_t))));
    void* words = std::calloc(kept, sizeof(QRgb));
    if (!m_blue || !words) {
        std::free(words);
        throw std::bad_alloc();
    }
    m_image = QImage(
        static_cast<uchar*>(words), kw, kh, qsizetype(kw) * 4, QImage::Format_RGB32,
        [](void* p) { std::free(p); }, words);
}

void Reducer::addPixels(int y, int x0, int step, const QRgb* pixels, int count)
{
    if (!m_takingPixels)
        startPixels();
    if (m_image.isNull() || y < 0 || y >= m_from.height() || count <= 0 || x0 < 0 || step <= 0 ||
        x0 + std::int64_t(count - 1) * step >= m_from.width())
        return;
    m_pixelsAdded += count;
    if (m_column.empty()) { // kept at its own size
        auto* out = reinterpret_cast<QRgb*>(m_image.scanLine(y)) + x0;
        if (step == 1)
            std::memcpy(out, pixels, std::size_t(count) * sizeof(QRgb));
        else
            for (int i = 0; i < count; ++i)
                out[std::size_t(i) * std::size_t(step)] = pixels[i];
        return;
    }
    const int keptRow = int(std::int64_t(y) * m_image.height() / m_from.height());
    const int* column = m_column.data() + x0;
    const std::size_t rowStart = std::size_t(keptRow) * std::size_t(m_image.width());
    if (m_wide) {
        std::uint32_t* sums = m_wideSums.get() + 3 * rowStart;
        for (int i = 0; i < count; ++i) {
            const QRgb p = pixels[i];
            std::uint32_t* s = sums + 3 * column[std::size_t(i) * std::size_t(step)];
            s[0] += (p >> 16) & 0xFFu;
            s[1] += (p >> 8) & 0xFFu;
            s[2] += p & 0xFFu;
        }
    } else {
        auto* redGreen = reinterpret_cast<std::uint32_t*>(m_image.scanLine(keptRow));
        std::uint16_t* blue = m_blue.get() + rowStart;
        for (int i = 0; i < count; ++i) {
            const QRgb p = pixels[i];
            const int c = column[std::size_t(i) * std::size_t(step)];
            redGreen[c] += (p & 0xFF0000u) | ((p >> 8) & 0xFFu);
            blue[c] = std::uint16_t(blue[c] + (p & 0xFFu));
        }
    }
    if ((m_missing[std::size_t(keptRow)] -= count) == 0)
        finishKeptRow(keptRow);
}

void Reducer::finishKeptRow(int keptRow)
{
    const int kw = m_image.width();
    auto* out = reinterpret_cast<QRgb*>(m_image.scanLine(keptRow));
    const std::size_t rowStart = std::size_t(keptRow) * std::size_t(kw);
    const std::uint32_t rows = m_height[std::size_t(keptRow)];
    for (int c = 0; c < kw; ++c) {
        std::uint32_t r = 0, g = 0, b = 0;
        if (m_wide) {
            const std::uint32_t* s = m_wideSums.get() + 3 * (rowStart + std::size_t(c));
            r = s[0];
            g = s[1];
            b = s[2];
        } else {
            r = out[c] >> 16;
            g = out[c] & 0xFFFFu;
            b = m_blue[rowStart + std::size_t(c)];
        }
        const std::uint32_t n = m_width[std::size_t(c)] * rows;
        out[c] = qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
    }
}

QImage Reducer::take()
{
    flush();
    m_keptRow = -1;
    const bool whole = m_takingPixels ? m_pixelsAdded == std::int64_t(m_from.width()) * m_from.height()
                                      : m_rowsAdded >= m_from.height();
    if (!whole && !m_image.isNull()) // a picture left short is white
        m_image.fill(qRgb(255, 255, 255));
    m_blue.reset();
    m_wideSums.reset();
    return std::move(m_image);
}

// ---- BMP --------------------------------------------------------------------------

namespace {

unsigned le16(const unsigned char* p)
{
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}

std::uint32_t le32(const unsigned char* p)
{
    return std::uint32_t(le16(p)) | std::uint32_t(le16(p + 2)) << 16;
}

// One colour channel of a 16- or 32-bit pixel, scaled to 0–255. A channel of
// up to 16 bits, as every real file has, keeps the scaled value of each of
// its values, so that a pixel costs no division.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t top = 0;            // the channel's largest value
    std::vector<std::uint8_t> scaled; // of each value 0 to top, when top < 2^16

    explicit Channel(std::uint32_t m = 0) : mask(m)
    {
        if (m != 0) {
            shift = std::countr_zero(m);
            top = m >> shift;
        }
        if (top <= 0xFFFF) {
            scaled.resize(std::size_t(top) + 1);
            for (std::uint32_t v = 0; v <= top; ++v)
                scaled[v] = std::uint8_t(scale(v));
        }
    }
    int of(std::uint32_t pixel) const
    {
        // Masked then shifted, the value is never above top.
        const std::uint32_t v = (pixel & mask) >> shift;
        return scaled.empty() ? scale(v) : scaled[v];
    }

private:
    int scale(std::uint32_t v) const
    {
        if (top == 0)
            return 0;
        return int((std::uint64_t(v) * 255 + top / 2) / top);
    }
};

bool readExactly(QIODevice& file, void* into, qint64 bytes)
{
    return file.read(static_cast<char*>(into), bytes) == bytes;
}

// The bytes of a run-length encoded picture, read in pieces.
class ByteStream {
public:
    explicit ByteStream(QIODevice& file) : m_file(file) {}
    bool next(unsigned char& byte)
    {
        if (m_at == m_size) {
            m_size = m_file.read(reinterpret_cast<char*>(m_buffer.data()), qint64(m_buffer.size()));
            m_at = 0;
            if (m_size <= 0) {
                m_size = 0;
                return false;
            }
        }
        byte = m_buffer[std::size_t(m_at++)];
        return true;
    }

private:
    QIODevice& m_file;
    std::vector<unsigned char> m_buffer = std::vector<unsigned char>(64 * 1024);
    qint64 m_at = 0;
    qint64 m_size = 0;
};

struct BmpLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = 0;
    std::vector<QRgb> palette; // 256 entries for a paletted picture, black past the file's own
    Channel red, green, blue;
};

// Rows of a run-length encoded picture (8 bits, or 4 bits a pixel). Pixels a
// run does not reach keep the colour of palette entry 0.
//
// Some encoders encode each row at the width of an uncompressed row's bytes
// (a multiple of 4 pixels at 8 bits, of 8 at 4 bits), so that their runs end
// up to 7 pixels past the picture: a run may reach that padding, whose pixels
// are dropped; a run or a jump beyond it is damage.
DecodeStatus decodeRle(QIODevice& file, const BmpLayout& bmp, PictureSink& sink)
{
    const int w = bmp.width, h = bmp.height;
    const int padded = int((qint64(w) * bmp.bits + 31) / 32 * 32 / bmp.bits);
    std::vector<unsigned char> indices(static_cast<std::size_t>(padded), 0);
    std::vector<QRgb> out(static_cast<std::size_t>(w));
    int row = 0; // rows done, in the file's order
    int x = 0;
    // False when the sink wants no more rows.
    const auto emitRow = [&] {
        if (sink.stopped())
            return false;
        for (int i = 0; i < w; ++i)
            out[std::size_t(i)] = bmp.palette[indices[std::size_t(i)]];
        sink.row(bmp.topDown ? row : h - 1 - row, out.data(), w);
        std::fill(indices.begin(), indices.end(), 0);
        ++row;
        x = 0;
        return true;
    };
    const bool four = bmp.compression == 2;
    ByteStream data(file);
    for (;;) {
        unsigned char count = 0, value = 0;
        if (!data.next(count)) {
            // Data that stops right after the last pixel lacks only its end mark.
            if (row == h - 1 && x >= w)
                return emitRow() ? DecodeStatus::Done : DecodeStatus::Stopped;
            return DecodeStatus::Incomplete;
        }
        if (!data.next(value))
            return DecodeStatus::Incomplete;
        if (count > 0) { // a run of one value (two alternating values in 4 bits)
            if (x + count > padded)
                return DecodeStatus::Corrupt;
            for (int i = 0; i < count; ++i)
                indices[std::size_t(x + i)] = four ? ((i % 2) == 0 ? value >> 4 : value & 0x0F) : value;
            x += count;
            continue;
        }
        switch (value) {
        case 0: // end of the row
            if (!emitRow())
                return DecodeStatus::Stopped;
            if (row == h)
                return DecodeStatus::Done;
            break;
        case 1: // end of the picture: the rest keeps palette entry 0
            while (row < h)
                if (!emitRow())
                    return DecodeStatus::Stopped;
            return DecodeStatus::Done;
        case 2: { // a jump right and down
            unsigned char dx = 0, dy = 0;
            if (!data.next(dx) || !data.next(dy))
                return DecodeStatus::Incomplete;
            const int to = x + dx;
            if (to > w || row + dy >= h)
                return DecodeStatus::Corrupt;
            for (int i = 0; i < dy; ++i)
                if (!emitRow())
                    return DecodeStatus::Stopped;
            x = to;
            break;
        }
        default: { // `value` pixels given one by one, padded to an even byte count
            const int n = value;
            if (x + n > padded)
                return DecodeStatus::Corrupt;
            const int bytes = four ? (n + 1) / 2 : n;
            for (int i = 0; i < bytes; ++i) {
                unsigned char b = 0;
                if (!data.next(b))
                    return DecodeStatus::Incomplete;
                if (four) {
                    indices[std::size_t(x++)] = b >> 4;
                    if (2 * i + 1 < n)
                        indices[std::size_t(x++)] = b & 0x0F;
                } else {
                    indices[std::size_t(x++)] = b;
                }
            }
            unsigned char pad = 0;
            if (bytes % 2 != 0 && !data.next(pad))
                return DecodeStatus::Incomplete;
            break;
        }
        }
    }
}

void convertRow(const BmpLayout& bmp, const unsigned char* raw, QRgb* out)
{
    const int w = bmp.width;
    switch (bmp.bits) {
    case 1:
        for (int x = 0; x < w; ++x)
            out[x] = bmp.palette[(raw[x >> 3] >> (7 - (x & 7))) & 1];
        break;
    case 4:
        for (int x = 0; x < w; ++x)
            out[x] = bmp.palette[(raw[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 0x0F];
        break;
    case 8:
        for (int x = 0; x < w; ++x)
            out[x] = bmp.palette[raw[x]];
        break;
    case 16:
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = le16(raw + 2 * x);
            out[x] = qRgb(bmp.red.of(v), bmp.green.of(v), bmp.blue.of(v));
        }
        break;
    case 24:
        for (int x = 0; x < w; ++x)
            out[x] = qRgb(raw[3 * x + 2], raw[3 * x + 1], raw[3 * x]);
        break;
    default: // 32
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = le32(raw + 4 * x);
            out[x] = qRgb(bmp.red.of(v), bmp.green.of(v), bmp.blue.of(v));
        }
        break;
    }
}

} // namespace

DecodeStatus decodeBmp(QIODevice& file, PictureSink& sink)
{
    const qint64 fileSize = file.size();
    unsigned char head[18];
    if (!readExactly(file, head, sizeof head))
        return DecodeStatus::Incomplete;
    if (head[0] != 'B' || head[1] != 'M')
        return DecodeStatus::Corrupt;
    const qint64 offset = le32(head + 10);
    const std::uint32_t headerSize = le32(head + 14);
    // The core header, the Windows headers of versions 3 to 5 and their
    // intermediate forms; the OS/2 2 header gives other meanings to the
    // compression codes.
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124)
        return DecodeStatus::Unsupported;
    std::vector<unsigned char> info(headerSize - 4);
    if (!readExactly(file, info.data(), qint64(info.size())))
        return DecodeStatus::Incomplete;
    const unsigned char* h = info.data();

    BmpLayout bmp;
    qint64 width = 0, height = 0;
    std::uint32_t colours = 0, imageBytes = 0;
    int entryBytes = 4;
    if (headerSize == 12) {
        width = le16(h);
        height = le16(h + 2);
        bmp.bits = int(le16(h + 6));
        entryBytes = 3;
    } else {
        width = std::int32_t(le32(h));
        height = std::int32_t(le32(h + 4));
        bmp.bits = int(le16(h + 10));
        bmp.compression = le32(h + 12);
        imageBytes = le32(h + 16);
        colours = le32(h + 28);
    }
    qint64 tableStart = 14 + qint64(headerSize);

    const int bits = bmp.bits;
    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    switch (bmp.compression) {
    case 0:
        if (!paletted && bits != 16 && bits != 24 && bits != 32)
            return DecodeStatus::Unsupported;
        break;
    case 1:
        if (bits != 8)
            return DecodeStatus::Corrupt;
        break;
    case 2:
        if (bits != 4)
            return DecodeStatus::Corrupt;
        break;
    case 3:
    case 6:
        if (bits != 16 && bits != 32)
            return DecodeStatus::Corrupt;
        break;
    default:
        return DecodeStatus::Unsupported;
    }

    std::uint32_t masks[3] = {0, 0, 0};
    if (bmp.compression == 3 || bmp.compression == 6) {
        if (headerSize >= 52) {
            for (int i = 0; i < 3; ++i)
                masks[i] = le32(h + 36 + 4 * i);
        } else {
            unsigned char m[16];
            const int n = bmp.compression == 6 ? 16 : 12;
            if (!readExactly(file, m, n))
                return DecodeStatus::Incomplete;
            for (int i = 0; i < 3; ++i)
                masks[i] = le32(m + 4 * i);
            tableStart += n;
        }
    } else if (bits == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else {
        masks[0] = 0xFF0000;
        masks[1] = 0x00FF00;
        masks[2] = 0x0000FF;
    }
    bmp.red = Channel(masks[0]);
    bmp.green = Channel(masks[1]);
    bmp.blue = Channel(masks[2]);

    if (height < 0) {
        bmp.topDown = true;
        height = -height;
    }
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return DecodeStatus::Corrupt;
    bmp.width = int(width);
    bmp.height = int(height);
    if (offset < tableStart)
        return DecodeStatus::Corrupt;
    if (offset >= fileSize)
        return DecodeStatus::Incomplete;

    if (paletted) {
        bmp.palette.assign(256, qRgb(0, 0, 0));
        qint64 entries = colours != 0 ? qint64(colours) : qint64(1) << bits;
        entries = std::min({entries, qint64(256), (offset - tableStart) / entryBytes});
        std::vector<unsigned char> table(std::size_t(entries * entryBytes));
        if (!readExactly(file, table.data(), qint64(table.size())))
            return DecodeStatus::Incomplete;
        for (qint64 i = 0; i < entries; ++i) {
            const unsigned char* e = table.data() + i * entryBytes;
            bmp.palette[std::size_t(i)] = qRgb(e[2], e[1], e[0]);
        }
    }

    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    PictureHeader header;
    header.size = QSize(bmp.width, bmp.height);
    header.decoderBytes = rowBytes + width * qint64(sizeof(QRgb));
    // A run of a run-length encoded file is two bytes for at most 255 pixels;
    // the end of its picture lets the rest take one colour, which a picture
    // far larger than its file is not given.
    header.pixelsPerByte = 4096;
    if (sink.accept(header) == 0)
        return DecodeStatus::Refused;

    // A file shorter than its header announces is found before any row.
    const qint64 pixelBytes = fileSize - offset;
    const bool rle = bmp.compression == 1 || bmp.compression == 2;
    if (rle ? qint64(imageBytes) > pixelBytes : rowBytes > pixelBytes / height)
        return DecodeStatus::Incomplete;
    if (!file.seek(offset))
        return DecodeStatus::Incomplete;

    sink.begin(header.size);
    if (rle)
        return decodeRle(file, bmp, sink);
    std::vector<unsigned char> raw(static_cast<std::size_t>(rowBytes));
    std::vector<QRgb> out(static_cast<std::size_t>(width));
    for (int i = 0; i < bmp.height; ++i) {
        if (sink.stopped())
            return DecodeStatus::Stopped;
        if (!readExactly(file, raw.data(), rowBytes))
            return DecodeStatus::Incomplete;
        convertRow(bmp, raw.data(), out.data());
        sink.row(bmp.topDown ? i : bmp.height - 1 - i, out.data(), bmp.width);
    }
    return DecodeStatus::Done;
}

// ---- JPEG -------------------------------------------------------------------------

namespace {

// Real progressive files have a dozen scans; each scan of a crafted file may
// walk the whole picture again.
constexpr int kMaxScans = 256;

struct JpegDecoder {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    QIODevice* device = nullptr;
    PictureSink* sink = nullptr;
    std::vector<JOCTET> buffer = std::vector<JOCTET>(64 * 1024);
    std::vector<QRgb> row;
    DecodeStatus status = DecodeStatus::Done;
    // The components some scan has brought, one bit each.
    std::uint32_t componentsSent = 0;
};

JpegDecoder& decoderOf(j_common_ptr info)
{
    return *static_cast<JpegDecoder*>(info->client_data);
}

// Leaves the decoding: control goes back to decodeJpeg, which frees the decoder.
[[noreturn]] void stop(j_common_ptr info, DecodeStatus status)
{
    JpegDecoder& d = decoderOf(info);
    if (d.status == DecodeStatus::Done)
        d.status = status;
    std::longjmp(d.jump, 1);
}

void onError(j_common_ptr info)
{
    switch (info->err->msg_code) {
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE:
        stop(info, DecodeStatus::OutOfMemory);
    case JERR_BAD_PRECISION:   // samples of 12 or 16 bits
    case JERR_SOF_UNSUPPORTED: // a process the library lacks, lossless or hierarchical
    case JERR_ARITH_NOTIMPL:   // arithmetic coding, where the library lacks it
    case JERR_NOT_COMPILED:
        stop(info, DecodeStatus::Unsupported);
    default:
        stop(info, DecodeStatus::Corrupt);
    }
}

// libjpeg carries on past damaged data, filling what it could not decode; any
// sign of that ends the decoding instead.
void onMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return; // trace messages
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
        stop(info, DecodeStatus::Incomplete);
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        stop(info, DecodeStatus::Corrupt);
    default:
        return; // notes on a picture that is still whole
    }
}

void onOutput(j_common_ptr) {}

void initSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info)
{
    JpegDecoder& d = decoderOf(reinterpret_cast<j_common_ptr>(info));
    // Also heard while libjpeg reads or skips markers before the first row.
    if (d.sink->stopped())
        stop(reinterpret_cast<j_common_ptr>(info), DecodeStatus::Stopped);
    const qint64 n = d.device->read(reinterpret_cast<char*>(d.buffer.data()), qint64(d.buffer.size()));
    if (n <= 0) // the file ends before the picture: nothing is made up for the rest
        stop(reinterpret_cast<j_common_ptr>(info), DecodeStatus::Incomplete);
    info->src->next_input_byte = d.buffer.data();
    info->src->bytes_in_buffer = std::size_t(n);
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* src = info->src;
    while (std::size_t(count) > src->bytes_in_buffer) {
        count -= long(src->bytes_in_buffer);
        src->bytes_in_buffer = 0;
        fillInput(info);
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= std::size_t(count);
}

void termSource(j_decompress_ptr) {}

// libjpeg calls it at every row and, while it gathers a picture sent in
// several scans, at every row of blocks of each scan.
void onProgress(j_common_ptr info)
{
    JpegDecoder& d = decoderOf(info);
    if (d.sink->stopped())
        stop(info, DecodeStatus::Stopped);
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans)
        stop(info, DecodeStatus::Corrupt);
    // Every scan passes here at least once while it is read.
    for (int i = 0; i < decompress->comps_in_scan; ++i)
        if (const jpeg_component_info* c = decompress->cur_comp_info[i])
            d.componentsSent |= 1u << (c->component_index & 31);
}

// The decoding proper. It may leave through stop() at any libjpeg call, so it
// holds nothing that needs destroying: its state lives in `d`.
void runJpeg(JpegDecoder& d, PictureSink& sink, std::int64_t memoryLimit)
{
    jpeg_decompress_struct& info = d.info;
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        stop(reinterpret_cast<j_common_ptr>(&info), DecodeStatus::Corrupt);

    PictureHeader header;
    header.size = QSize(int(info.image_width), int(info.image_height));
    header.canReduce = true;
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next) {
        if (m->marker == JPEG_APP0 + 1 && m->data_length > 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0) {
            header.orientation = orientationOfExif(exifOrientation(m->data + 6, m->data_length - 6));
            break;
        }
    }
    // A picture sent in several scans is gathered whole as DCT coefficients,
    // two bytes for each of the 64 of every 8 × 8 block of every component,
    // before any row comes out.
    int hMax = 1, vMax = 1;
    for (int c = 0; c < info.num_components; ++c) {
        hMax = std::max(hMax, info.comp_info[c].h_samp_factor);
        vMax = std::max(vMax, info.comp_info[c].v_samp_factor);
    }
    const std::int64_t w = info.image_width, h = info.image_height;
    std::int64_t bytes = w * vMax * 8 * 2 * info.num_components + w * 4; // rows in the making
    if (info.progressive_mode || jpeg_has_multiple_scans(&info)) {
        for (int c = 0; c < info.num_components; ++c) {
            const jpeg_component_info& comp = info.comp_info[c];
            const auto blocks = [](std::int64_t size, int factor, int most) {
                const std::int64_t n = (size * factor + most * 8 - 1) / (most * 8);
                return (n + factor - 1) / factor * factor;
            };
            bytes += blocks(w, comp.h_samp_factor, hMax) * blocks(h, comp.v_samp_factor, vMax) *
                     std::int64_t(sizeof(JBLOCK));
        }
    }
    header.decoderBytes = bytes;
    // Huffman coding spends at least a bit on each 8 × 8 block of each
    // component: 512 pixels a byte; a crafted file no more than 4096.
    header.pixelsPerByte = 4096;
    const int reduction = sink.accept(header);
    if (reduction == 0) {
        d.status = DecodeStatus::Refused;
        return;
    }

    info.scale_num = 1;
    info.scale_denom = unsigned(reduction);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
#else
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_ARGB;
#endif
    info.mem->max_memory_to_use = long(memoryLimit);
    d.progress.progress_monitor = onProgress;
    info.progress = &d.progress;

    jpeg_start_decompress(&info);
    const int width = int(info.output_width);
    try {
        d.row.assign(std::size_t(width), 0);
        sink.begin(QSize(width, int(info.output_height)));
    } catch (const std::bad_alloc&) {
        d.status = DecodeStatus::OutOfMemory;
        return;
    }
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(d.row.data())};
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            stop(reinterpret_cast<j_common_ptr>(&info), DecodeStatus::Corrupt);
        if (cmyk) {
            // Adobe's files store the inks inverted: each byte is 255 less the ink.
            auto* bytes4 = reinterpret_cast<const unsigned char*>(d.row.data());
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = bytes4 + 4 * x;
                const int k = p[3];
                d.row[std::size_t(x)] = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
            }
        }
        sink.row(y, d.row.data(), width);
    }
    // A progressive picture is read whole, to its end-of-picture mark, before
    // its first row. One that ends before its last scans is still a picture
    // to libjpeg, a blurred one: every coefficient of every component must
    // have come to its full precision. (The status goes with the decoder's
    // memory once it finishes.)
    if (info.progressive_mode && info.coef_bits) {
        for (int c = 0; c < info.num_components; ++c)
            for (int k = 0; k < DCTSIZE2; ++k)
                if (info.coef_bits[c][k] != 0)
                    stop(reinterpret_cast<j_common_ptr>(&info), DecodeStatus::Incomplete);
    }
    // A sequential picture may send each component in a scan of its own: one
    // that ends before the last of them is, to libjpeg, a picture whose other
    // components are flat.
    if (d.componentsSent != (1u << info.num_components) - 1)
        stop(reinterpret_cast<j_common_ptr>(&info), DecodeStatus::Incomplete);
    // Reads on to the end-of-picture mark, so that damage after the last row
    // is still seen.
    jpeg_finish_decompress(&info);
}

} // namespace

DecodeStatus decodeJpeg(QIODevice& file, PictureSink& sink, std::int64_t memoryLimit)
{
    const auto d = std::make_unique<JpegDecoder>();
    d->device = &file;
    d->sink = &sink;
    d->info.err = jpeg_std_error(&d->errors);
    d->errors.error_exit = onError;
    d->errors.emit_message = onMessage;
    d->errors.output_message = onOutput;
    d->info.client_data = d.get();
    if (setjmp(d->jump) == 0) {
        jpeg_create_decompress(&d->info);
        d->source.init_source = initSource;
        d->source.fill_input_buffer = fillInput;
        d->source.skip_input_data = skipInput;
        d->source.resync_to_restart = jpeg_resync_to_restart;
        d->source.term_source = termSource;
        d->info.src = &d->source;
        try {
            runJpeg(*d, sink, memoryLimit);
        } catch (const std::bad_alloc&) {
            d->status = DecodeStatus::OutOfMemory;
        }
    }
    jpeg_destroy_decompress(&d->info);
    return d->status;
}

QSize keptSize(QSize picture, int maxSide)
{
    if (picture.width() <= maxSide && picture.height() <= maxSide)
        return picture;
    return picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio)
        .expandedTo(QSize(kMinPictureSide, kMinPictureSide));
}

KeptPicture::KeptPicture(const LoadLimits& limits, std::int64_t fileBytes, std::int64_t memoryLimit,
                         bool fullSizeRows)
    : m_limits(limits), m_fileBytes(fileBytes), m_memoryLimit(memoryLimit), m_fullSizeRows(fullSizeRows)
{
}

QSize judgedSize(const PictureHeader& header)
{
    return header.size.expandedTo(header.codedSize);
}

HeaderVerdict judgeSize(const PictureHeader& header, int minSide, std::int64_t maxPixels,
                        std::int64_t fileBytes)
{
    const QSize size = header.size, judged = judgedSize(header);
    const std::int64_t pixels = std::int64_t(judged.width()) * judged.height();
    if (!size.isValid() || size.isEmpty())
        return HeaderVerdict::Invalid;
    if (size.width() < minSide || size.height() < minSide)
        return HeaderVerdict::TooSmall;
    if (pixels > maxPixels)
        return HeaderVerdict::TooManyPixels;
    if (judged.width() > kMaxPictureSide || judged.height() > kMaxPictureSide)
        return HeaderVerdict::SideTooLong;
    if (header.pixelsPerByte > 0 && pixels / header.pixelsPerByte > fileBytes)
        return HeaderVerdict::LongerThanFile;
    return HeaderVerdict::Accepted;
}

int KeptPicture::accept(const PictureHeader& header)
{
    const QSize size = header.size;
    m_size = size;
    m_orientation = header.orientation;
    m_judged = vb::judgedSize(header);
    m_verdict = judgeSize(header, kMinPictureSide, m_limits.maxPixels, m_fileBytes);
    if (m_verdict != HeaderVerdict::Accepted)
        return 0;
    const QSize kept = keptSize(size, m_limits.maxKeptSide);
    std::int64_t bytes = header.decoderBytes + std::int64_t(kept.width()) * kept.height() * 4;
    if (header.inPasses)
        bytes += Reducer::pixelsBytes(size, kept);
    if (bytes > m_memoryLimit) {
        m_verdict = HeaderVerdict::OutOfMemory;
        return 0;
    }
    // A decoder that can decodes straight to a size just above the kept one.
    if (header.canReduce && !m_fullSizeRows) {
        for (int d : {8, 4, 2}) {
            if ((size.width() + d - 1) / d >= kept.width() && (size.height() + d - 1) / d >= kept.height())
                return d;
        }
    }
    return 1;
}

void KeptPicture::begin(QSize decoded)
{
    m_reducer.emplace(decoded, keptSize(decoded, m_limits.maxKeptSide));
}

void KeptPicture::row(int y, const QRgb* pixels, int)
{
    m_reducer->addRow(y, pixels);
}

void KeptPicture::pixels(int y, int x0, int step, const QRgb* pixels, int count)
{
    m_reducer->addPixels(y, x0, step, pixels, count);
}

QImage KeptPicture::take()
{
    return m_reducer ? m_reducer->take() : QImage();
}

PictureFormat pictureFormatOf(const QByteArray& head)
{
    if (head.startsWith("\xFF\xD8"))
        return PictureFormat::Jpeg;
    if (head.startsWith("BM"))
        return PictureFormat::Bmp;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return PictureFormat::Png;
    if (head.startsWith("GIF8"))
        return PictureFormat::Gif;
    // An icon or a cursor: reserved zero, type 1 or 2, and at least one picture.
    if (head.size() >= 6 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0 &&
        (head[4] != 0 || head[5] != 0))
        return PictureFormat::Ico;
    return PictureFormat::Other;
}

const char* pictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "JPEG";
    case PictureFormat::Bmp:
        return "BMP";
    case PictureFormat::Png:
        return "PNG";
    case PictureFormat::Gif:
        return "GIF";
    case PictureFormat::Ico:
        return "ICO";
    case PictureFormat::Other:
        break;
    }
    return "";
}

DecodeStatus decodePicture(PictureFormat format, QIODevice& file, PictureSink& sink, std::int64_t memoryLimit)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return decodeJpeg(file, sink, memoryLimit);
    case PictureFormat::Bmp:
        return decodeBmp(file, sink);
    case PictureFormat::Png:
        return decodePng(file, sink);
    case PictureFormat::Gif:
        return decodeGif(file, sink);
    case PictureFormat::Ico:
        return decodeIco(file, sink);
    case PictureFormat::Other:
        break;
    }
    return DecodeStatus::Unsupported;
}

} // namespace vb
