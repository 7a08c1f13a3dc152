/*
 * Builds picture files for image-loading tests. Well-formed files come from Qt's writers.
 * Malformed or misleading files are assembled byte by byte, or made by driving libpng, giflib and
 * libjpeg directly and then patching header fields or cutting the bytes short. Nearly every public
 * method ends in raw(), which writes the bytes to the file path(name) names and returns that name;
 * gifBytes and redAboveBlueGif return bytes instead. Helpers in anonymous namespaces write
 * little-endian fields, BMP headers and RLE streams, and walk JPEG segments to find offsets to
 * patch or cut. plainPicture, noisePicture and the palette functions give deterministic content,
 * so tests can predict every pixel.
 */
#include "PictureFixtures.h"

#include "support/HostilePictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QtEndian>

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include <jpeglib.h>

namespace images_test {

namespace {

// Appends v as two little-endian bytes whatever the host order, as BMP and GIF fields need; 0x1234
// appends 0x34 then 0x12.
void put16(QByteArray& b, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 2);
}

// Four-byte counterpart of put16; 2835 (0x0B13) appends 0x13, 0x0B, 0, 0.
void put32(QByteArray& b, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), 4);
}

// What a BMP file starts with: its file header, then an information header of
// infoSize bytes whose first 40 are written here (a longer one's rest is the
// caller's). The palette or the pixels follow at dataOffset.
struct BmpHeaders {
    // Total length of the file in bytes, as the file header states it.
    quint32 fileSize;
    quint32 dataOffset;
    quint32 infoSize;
    qint32 width;
    qint32 height; // negative: the top row comes first
    // Bits per pixel: 1, 4 or 8 with a palette, 24 or 32 without.
    int bits;
    // 0 for none, 1 and 2 for 8-bit and 4-bit RLE, 3 for bit-field masks, as the callers here use
    // it.
    quint32 compression;
    quint32 imageSize;
    // Number of palette entries declared; 0 when there is none.
    quint32 colours;
};

// Writes 54 bytes: the 14-byte file header, then the first 40 bytes of the information header. The
// plane count is fixed at 1, the important-colour count at 0 and both resolutions at 2835. The
// signed width and height are cast to unsigned, so a negative height keeps its two's-complement
// bits.
void putBmpHeaders(QByteArray& b, const BmpHeaders& h)
{
    b.append("BM");
    put32(b, h.fileSize);
    // The two reserved 16-bit fields, both zero, written as one word.
    put32(b, 0);
    put32(b, h.dataOffset);
    put32(b, h.infoSize);
    put32(b, quint32(h.width));
    put32(b, quint32(h.height));
    put16(b, 1);
    put16(b, quint16(h.bits));
    put32(b, h.compression);
    put32(b, h.imageSize);
    put32(b, 2835); // 72 dots per inch
    put32(b, 2835);
    put32(b, h.colours);
    put32(b, 0);
}

// Runs Qt's writer for `format` at quality 95 into memory; what save returns is not looked at.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// `image` as a progressive JPEG of `quality`.
QByteArray progressive(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Only the JPEG writer reads the progressive flag; quality is set separately, so callers can
    // choose it.
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

} // namespace

// A w×h picture of one opaque colour, used where the expected pixels must be trivially known.
QImage plainPicture(int w, int h, int r, int g, int b)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(r, g, b));
    return image;
}

// Entry 1 is red and entry 3 is blue, which redAboveBlueGif relies on.
QList<QRgb> fourColours()
{
    return {qRgb(10, 20, 30), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
}

// Sixteen distinct entries; entry 2, for example, is (32, 239, 74).
QList<QRgb> sixteenColours()
{
    QList<QRgb> palette;
    for (int i = 0; i < 16; ++i)
        palette.append(qRgb(i * 16, 255 - i * 8, (i * 37) & 0xFF));
    return palette;
}

// A palette index in 1..5 that forms diagonal bands 10 pixels wide; (23, 4) gives (2 + 4) % 5 + 1
// = 3. It is never 0, and never 15, the pad entry paddedRleBmp uses.
int bandEntry(int x, int y)
{
    return (x / 10 + y) % 5 + 1;
}

// Covers `count` pixels of `entry` with runs of at most 250; 600 gives runs of 250, 250 and 100,
// and a count of 0 or less appends nothing.
void appendRuns(QByteArray& data, int count, int entry)
{
    for (; count > 0; count -= 250)
        data.append(char(std::min(count, 250))).append(char(entry));
}

// Encodes rows bottom-up in BMP RLE with 8 or 4 bits. Each row is first widened with `pad` to a
// whole number of 32-bit words. Runs then cover all but the last `literal` entries, those go out
// in absolute mode, and every row ends with an end-of-row mark. The runs and literals therefore
// reach into the padding past `w`.
QByteArray wholeRowRleData(int bits, int w, int h, const std::function<int(int x, int y)>& index, int pad,
                           int literal)
{
    // Pixels in a row padded to 4 bytes; with 4 bits and w 9, (36 + 31) / 32 * 32 / 4 = 16, and
    // with 8 bits, 12.
    const int padded = (w * bits + 31) / 32 * 32 / bits;
    QByteArray data;
    for (int y = h - 1; y >= 0; --y) {
        std::vector<int> row(std::size_t(padded), pad);
        for (int x = 0; x < w; ++x)
            row[std::size_t(x)] = index(x, y);
        const int runEnd = padded - literal;
        for (int x = 0; x < runEnd;) {
            int n = 1;
            // A run stops at 255, the largest count one byte holds, and at runEnd, so the literal
            // tail is never swallowed.
            while (x + n < runEnd && n < 255 && row[std::size_t(x + n)] == row[std::size_t(x)])
                ++n;
            const int v = row[std::size_t(x)];
            // In 4-bit mode a run's byte gives two indices that alternate, so repeating v in both
            // nibbles makes the run one colour.
            data.append(char(n)).append(char(bits == 4 ? (v << 4 | v) : v));
            x += n;
        }
        if (literal > 0) {
            // A zero byte then a count starts absolute mode; counts 0, 1 and 2 would instead read
            // as end of row, end of picture and a jump.
            data.append('\0').append(char(literal));
            QByteArray given;
            // 8-bit literals take a byte each; 4-bit ones are packed two to a byte, the first in
            // the high nibble.
            for (int i = 0; i < literal; ++i) {
                const int v = row[std::size_t(runEnd + i)];
                if (bits == 8)
                    given.append(char(v));
                else if (i % 2 == 0)
                    given.append(char(v << 4));
                else
                    given.back() = char(given.back() | v);
            }
            // Absolute data must end on a 16-bit boundary: 5 four-bit literals pack into 3 bytes
            // and get one zero byte; 3 pack into 2 and get none.
            if (given.size() % 2 != 0)
                given.append('\0');
            data.append(given);
        }
        data.append("\0\0", 2);
    }
    // The end-of-picture mark, after the last row's end-of-row mark.
    data.append("\0\1", 2);
    return data;
}

QImage noisePicture(int w, int h, unsigned seed)
{
    // The same seed always gives the same picture; each 32-bit draw sets the colour and is forced
    // opaque.
    std::mt19937 random(seed);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random() | 0xFF000000u);
    return image;
}

namespace {

// The offset of the first segment with marker `marker` (0xFF then `marker`),
// walking the segments from the start; -1 when there is none.
qsizetype segmentOf(const QByteArray& jpeg, unsigned char marker)
{
    // Starts just past the start-of-image mark. Each segment's big-endian length counts itself but
    // not its 2-byte marker, hence the 2 + length step. The walk stops at a byte that is not 0xFF,
    // and at a start of scan unless that is the marker sought, because entropy-coded data follows
    // a start of scan.
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[i]) == 0xFF) {
        const auto m = static_cast<unsigned char>(jpeg[i + 1]);
        if (m == marker)
            return i;
        if (m == 0xDA)
            return -1;
        i += 2 + ((static_cast<unsigned char>(jpeg[i + 2]) << 8) | static_cast<unsigned char>(jpeg[i + 3]));
    }
    return -1;
}

} // namespace

PictureFixtures::PictureFixtures() = default;

// Writes `bytes` to the file path(name) gives and returns its name; the name comes back whatever
// open and write report.
QString PictureFixtures::raw(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

QString PictureFixtures::bmp(const QString& name, const QImage& image) const
{
    return raw(name, encoded(image, "BMP"));
}

QString PictureFixtures::jpeg(const QString& name, const QImage& image) const
{
    return raw(name, encoded(image, "JPG"));
}

QString PictureFixtures::png(const QString& name, const QImage& image) const
{
    return raw(name, encoded(image, "PNG"));
}

QString PictureFixtures::ppm(const QString& name, const QImage& image) const
{
    return raw(name, encoded(image, "PPM"));
}

namespace {

// Sample `c` of pixel (x, y) over the whole range of `bits` bits.
int sampleAt(int x, int y, int c, int bits)
{
    // A cheap hash of the coordinates and channel, masked to `bits`, so samples spread over the
    // whole range and repeat between runs; (1, 0, 0, 8) gives 7919 ^ 61 = 0x1EEF ^ 0x3D, masked to
    // 0xD2 = 210.
    const unsigned v = unsigned(x) * 7919u + unsigned(y) * 104729u + unsigned(c) * 31337u;
    return int((v ^ (v >> 7)) & ((1u << bits) - 1u));
}

void appendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    // libpng's write callback: the io pointer is the QByteArray handed to png_set_write_fn in
    // craftedPng.
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

} // namespace

// Has libpng write a PNG as `spec` describes. The header fields go in as given; a palette,
// transparency and gamma are added when asked for. Each interlace pass then gets every row, filled
// from sampleAt or from palette indices. When libpng reports an error, nothing is written and an
// empty string comes back.
QString PictureFixtures::craftedPng(const QString& name, const PngSpec& spec) const
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng longjmps back here on any error after this point; the structs are freed and no file
    // is made.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, appendToBytes, nullptr);
    png_set_check_for_invalid_index(png, 0); // indices past the palette are written as asked
    png_set_IHDR(png, info, png_uint_32(spec.width), png_uint_32(spec.height), spec.depth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // An explicit palette size wins; otherwise the palette is full for the depth, e.g. 16 entries
    // at depth 4.
    const int entries = spec.paletteSize > 0 ? spec.paletteSize : 1 << spec.depth;
    if (spec.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(static_cast<std::size_t>(entries));
        for (int i = 0; i < entries; ++i)
            palette[std::size_t(i)] = {png_byte(i * 53 + 7), png_byte(255 - i * 3), png_byte(i * 17)};
        png_set_PLTE(png, info, palette.data(), entries);
        if (spec.transparentColour) {
            // Alpha values 0, 120 and 240 for at most the first three entries; the rest stay
            // opaque.
            std::vector<png_byte> alpha(std::size_t(std::min(entries, 3)));
            for (std::size_t i = 0; i < alpha.size(); ++i)
                alpha[i] = png_byte(i * 120);
            png_set_tRNS(png, info, alpha.data(), int(alpha.size()), nullptr);
        }
    } else if (spec.transparentColour) {
        png_color_16 colour{};
        // The transparent colour is pixel (1, 0)'s own samples, channel 0 for grey and channels 0
        // to 2 for red, green and blue, so in a picture that is not plain that pixel matches it.
        colour.gray = png_uint_16(sampleAt(1, 0, 0, spec.depth));
        colour.red = png_uint_16(sampleAt(1, 0, 0, spec.depth));
        colour.green = png_uint_16(sampleAt(1, 0, 1, spec.depth));
        colour.blue = png_uint_16(sampleAt(1, 0, 2, spec.depth));
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (spec.gamma > 0)
        png_set_gAMA(png, info, spec.gamma);
    // zlib's level, 0 (store) to 9 (smallest).
    png_set_compression_level(png, spec.compression);
    png_write_info(png, info);
    // With the swap, libpng reads 16-bit samples low byte first, which is the order fill writes
    // them.
    if (spec.depth == 16)
        png_set_swap(png); // the samples below are in memory order
    // Samples per pixel by PNG colour type: grey (0) and palette (3) have 1, grey with alpha (4)
    // has 2, RGB (2) has 3, and anything else is taken as RGBA with 4.
    const int channels = spec.colourType == 0 || spec.colourType == 3 ? 1
                         : spec.colourType == 4                       ? 2
                         : spec.colourType == 2                       ? 3
                                                                      : 4;
    // Bytes per row, rounded up; width 5 with one channel at depth 2 needs (10 + 7) / 8 = 2.
    const std::size_t rowBytes = (std::size_t(spec.width) * channels * spec.depth + 7) / 8;
    std::vector<png_byte> row(rowBytes);
    // Rebuilds `row` for line y. It is cleared first because samples under 8 bits are ORed in.
    // With `plain`, every pixel takes the samples of (0, 0).
    const auto fill = [&](int y) {
        std::fill(row.begin(), row.end(), png_byte(0));
        for (int x = 0; x < spec.width; ++x)
            for (int c = 0; c < channels; ++c) {
                const int px = spec.plain ? 0 : x, py = spec.plain ? 0 : y;
                int v = sampleAt(px, py, c, spec.depth);
                if (spec.colourType == 3)
                    v = spec.pastPalette ? (px + py) % (entries + 2) : (px * 3 + py) % entries;
                const std::size_t bit = (std::size_t(x) * channels + c) * spec.depth;
                if (spec.depth == 16) {
                    row[bit / 8] = png_byte(v & 0xFF);
                    row[bit / 8 + 1] = png_byte(v >> 8);
                } else if (spec.depth == 8) {
                    row[bit / 8] = png_byte(v);
                } else {
                    // Sub-byte samples are packed from the high bit down; depth 2, x 1, one
                    // channel gives bit 2 and shift 8 - 2 - 2 = 4.
                    row[bit / 8] = png_byte(row[bit / 8] | v << (8 - spec.depth - bit % 8));
                }
            }
    };
    // This is 7 for Adam7 and 1 otherwise. libpng takes a full row on every pass and picks out
    // that pass's pixels itself, hence the loop over all rows per pass.
    const int passes = png_set_interlace_handling(png);
    // A plain picture's row is built once and reused, which keeps a 14000-square file cheap to
    // make.
    if (spec.plain)
        fill(0);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < spec.height; ++y) {
            if (!spec.plain)
                fill(y);
            png_write_row(png, row.data());
        }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return raw(name, bytes);
}

namespace {

int appendGif(GifFileType* gif, const GifByteType* data, int length)
{
    // giflib's output callback; the UserData is the QByteArray passed to EGifOpen, and returning
    // `length` reports that every byte was taken.
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

} // namespace

// Has giflib write a GIF as `spec` describes: a screen with an optional global table, then
// `frames` pictures. A picture is preceded by a graphics-control extension when a transparent
// index is set, and has its own table when asked for. Only the first picture uses the spec's
// position and size; later ones cover the whole screen from the origin.
QString PictureFixtures::craftedGif(const QString& name, const GifSpec& spec) const
{
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendGif, &error);
    // Table size from bits per entry; 8 bits give 256 colours.
    const int entries = 1 << spec.colourBits;
    // Each table is shifted by its seed, so the global table (1) and each frame's local one (90 +
    // f) differ.
    const auto map = [entries](int seed) {
        ColorMapObject* m = GifMakeMapObject(entries, nullptr);
        for (int i = 0; i < entries; ++i)
            m->Colors[i] = {GifByteType(i * 41 + seed), GifByteType(255 - i * 13),
                            GifByteType(i * 7 + seed * 3)};
        return m;
    };
    ColorMapObject* global = spec.globalColours ? map(1) : nullptr;
    // Forces the GIF89a header, which graphics-control extensions require.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, spec.screenWidth, spec.screenHeight, spec.colourBits, spec.background, global);
    for (int f = 0; f < spec.frames; ++f) {
        // A negative transparent index means the picture gets no extension.
        if (spec.transparent >= 0) {
            GraphicsControlBlock control{};
            control.TransparentColor = spec.transparent;
            GifByteType extension[4];
            const int n = EGifGCBToExtension(&control, extension);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, n, extension);
        }
        ColorMapObject* local = spec.localColours ? map(90 + f) : nullptr;
        const int left = f == 0 ? spec.left : 0, top = f == 0 ? spec.top : 0;
        const int w = f == 0 ? spec.width : spec.screenWidth, h = f == 0 ? spec.height : spec.screenHeight;
        EGifPutImageDesc(gif, left, top, w, h, spec.interlaced, local);
        std::vector<GifPixelType> line(static_cast<std::size_t>(w));
        const auto rowOf = [&](int y) {
            for (int x = 0; x < w; ++x)
                line[std::size_t(x)] = spec.plain ? 0 : GifPixelType((x * 3 + y * 5 + f) % entries);
        };
        if (spec.interlaced) {
            // GIF interlace order: every 8th row from 0, then from 4, every 4th from 2, then the
            // odd rows. Lines are sent in that order because each call to EGifPutLine writes the
            // next line of the file.
            static constexpr int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < h; y += step[pass]) {
                    rowOf(y);
                    EGifPutLine(gif, line.data(), w);
                }
        } else {
            for (int y = 0; y < h; ++y) {
                rowOf(y);
                EGifPutLine(gif, line.data(), w);
            }
        }
        GifFreeMapObject(local);
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    return raw(name, bytes);
}

QString PictureFixtures::truncatedJpeg() const
{
    // A gradient, so the scan data is not trivial, cut to the first half of its bytes.
    QImage image(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, (x * y) & 0xFF));
    const QByteArray whole = encoded(image, "JPG");
    return raw("cut.jpg", whole.left(whole.size() / 2));
}

QString PictureFixtures::shortScanJpeg() const
{
    const QByteArray whole = encoded(noisePicture(200, 150, 5), "JPG");
    const qsizetype sos = segmentOf(whole, 0xDA);
    // The scan data begins after the start-of-scan segment: its 2-byte marker plus its own length
    // field.
    const qsizetype data =
        sos + 2 +
        ((static_cast<unsigned char>(whole[sos + 2]) << 8) | static_cast<unsigned char>(whole[sos + 3]));
    // Bytes of scan data, leaving out the final 2-byte end-of-picture mark.
    const qsizetype scan = whole.size() - 2 - data;
    // A third of the scan, then the end-of-picture mark: every marker is
    // there, the rows past the first third are not.
    QByteArray cut = whole.left(data + scan / 3);
    // A 0xFF left at the cut would pair with the byte after it, so it is dropped and the appended
    // mark reads as the end of the picture.
    while (cut.endsWith('\xFF'))
        cut.chop(1);
    return raw("shortscan.jpg", cut + QByteArray("\xFF\xD9", 2));
}

QString PictureFixtures::progressiveJpeg(const QString& name, const QImage& image) const
{
    return raw(name, progressive(image, 95));
}

QString PictureFixtures::lyingProgressiveJpeg(int w, int h) const
{
    // A 40×40 picture whose frame header claims w×h. Only the low 16 bits of each size fit in the
    // two bytes.
    QByteArray bytes = progressive(noisePicture(40, 40, 11), 90);
    // The frame header (marker 0xC2) gives the height, then the width.
    const qsizetype sof = segmentOf(bytes, 0xC2);
    if (sof < 0)
        return {};
    // Offsets from the marker: 2 for the marker, 2 for the length and 1 for the precision, so the
    // height sits at +5 and +6 and the width at +7 and +8.
    bytes[sof + 5] = char(h >> 8);
    bytes[sof + 6] = char(h & 0xFF);
    bytes[sof + 7] = char(w >> 8);
    bytes[sof + 8] = char(w & 0xFF);
    return raw(QStringLiteral("claims%1x%2.jpg").arg(w).arg(h), bytes);
}

QString PictureFixtures::rleBmp(const QString& name, int bits, int w, int h, const QList<QRgb>& palette,
                                const QByteArray& data) const
{
    // 14-byte file header, 40-byte information header and 4 bytes per palette entry; 4 colours put
    // the data at 70.
    const int offset = 14 + 40 + int(palette.size()) * 4;
    QByteArray b;
    // Compression 1 for 8-bit RLE; any other `bits` is given 2, the 4-bit RLE code.
    putBmpHeaders(b, {quint32(offset + data.size()), quint32(offset), 40, w, h, bits, bits == 8 ? 1u : 2u,
                      quint32(data.size()), quint32(palette.size())});
    for (QRgb c : palette)
        put32(b, c & 0x00FFFFFFu);
    b.append(data);
    return raw(name, b);
}

QString PictureFixtures::lyingRleBmp(int side) const
{
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(i, 255 - i, i / 2));
    // A few runs on the first row, then the end of the picture.
    QByteArray data;
    // Eight runs of 255 pixels of entry 7, 2040 pixels in all, so the file stays tiny whatever
    // size it claims.
    for (int i = 0; i < 8; ++i)
        data.append("\xFF\x07", 2);
    data.append("\x00\x01", 2);
    return rleBmp(QStringLiteral("claims%1.bmp").arg(side), 8, side, side, palette, data);
}

QString PictureFixtures::lyingGif(int w, int h) const
{
    // An 8×8 picture whose screen size, bytes 6 to 9, is replaced by w×h; the picture's own
    // descriptor still says 8×8.
    QByteArray gif = gifBytes(8, 8, {qRgb(9, 9, 9)}, [](int, int) { return 0; });
    gif[6] = char(w & 0xFF), gif[7] = char(w >> 8);
    gif[8] = char(h & 0xFF), gif[9] = char(h >> 8);
    return raw(QStringLiteral("claims%1x%2.gif").arg(w).arg(h), gif);
}

QByteArray PictureFixtures::redAboveBlueGif() const
{
    // Rows 0 to 14 use entry 1 (red), the rest entry 3 (blue).
    return gifBytes(40, 30, fourColours(), [](int, int y) { return y < 15 ? 1 : 3; });
}

namespace {

// 8 pixels of entry 1, then the end of the row.
const QByteArray kFullRow("\x08\x01\x00\x00", 4);

} // namespace

QString PictureFixtures::rleBmpEndingEarly(int bits) const
{
    // The picture is 8×6, but the data gives one row here (8 pixels alternating entries 1 and 2),
    // or two rows below, and has no end-of-picture mark.
    if (bits == 4)
        return rleBmp("short4.bmp", 4, 8, 6, fourColours(), QByteArray("\x08\x12\x00\x00", 4));
    return rleBmp("short8.bmp", 8, 8, 6, fourColours(), kFullRow + kFullRow);
}

QString PictureFixtures::rleBmpJumpingBelow() const
{
    // One full row, then a jump of 0 right and 7 rows on from row 1, reaching row 8 of a 6-row
    // picture, then the end of the picture.
    return rleBmp("below.bmp", 8, 8, 6, fourColours(), kFullRow + QByteArray("\x00\x02\x00\x07\x00\x01", 6));
}

QString PictureFixtures::rleBmpRunningPastThePadding() const
{
    // A 6-pixel row pads to 8 bytes at 8 bits, so a 9-pixel run goes one past the padding.
    return rleBmp("long.bmp", 8, 6, 6, fourColours(), QByteArray("\x09\x01\x00\x01", 4));
}

QString PictureFixtures::rleBmpJumpingFromThePadding() const
{
    // Eight pixels fill the padded row, then a jump of 1 right and 0 rows starts beyond it, then
    // the end of the picture.
    return rleBmp("padjump.bmp", 8, 6, 6, fourColours(), QByteArray("\x08\x01\x00\x02\x01\x00\x00\x01", 8));
}

QString PictureFixtures::paddedRleBmp(int bits, int width, int literal) const
{
    // Seven rows of bandEntry bands in 16 colours; padding uses entry 15, which the bands never
    // use.
    const int h = 7;
    return rleBmp(QStringLiteral("padded%1-%2-%3.bmp").arg(bits).arg(width).arg(literal), bits, width, h,
                  sixteenColours(), wholeRowRleData(bits, width, h, bandEntry, 15, literal));
}

QString PictureFixtures::slowBmp() const
{
    const int side = 14000;
    // As long as a file of that many pixels has to be.
    QByteArray data("\x00\x01", 2);
    // For side 14000 that is 196,000,000 / 4096 + 64 = 47,915 zero bytes, all after the
    // end-of-picture mark.
    data.append(QByteArray(qsizetype(side) * side / 4096 + 64, '\0'));
    return rleBmp(QStringLiteral("slow.bmp"), 8, side, side, {qRgb(200, 100, 50)}, data);
}

QString PictureFixtures::pngWithTexts(int chunks, int letters) const
{
    return raw(QStringLiteral("texts%1.png").arg(chunks), test_support::pngWithTextChunks(chunks, letters));
}

QString PictureFixtures::largeInterlacedPng(int colourType, int depth) const
{
    // Every pixel is the same, so at level 9 the file is small while a decoder still faces 196
    // million pixels in seven passes.
    return craftedPng(QStringLiteral("interlaced-%1-%2.png").arg(colourType).arg(depth),
                      {.colourType = colourType,
                       .depth = depth,
                       .interlaced = true,
                       .width = 14000,
                       .height = 14000,
                       .plain = true,
                       .compression = 9});
}

// Wraps the PNG's bytes in an .ico through test_support::iconFile; gives an empty string when the
// PNG cannot be read.
QString PictureFixtures::iconHolding(const QString& pngPath) const
{
    QFile file(pngPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return raw(QFileInfo(pngPath).completeBaseName() + QStringLiteral(".ico"),
               test_support::iconFile(file.readAll(), 16, 32));
}

QString PictureFixtures::largeInterlacedGif() const
{
    // A 14000-square, 256-colour interlaced GIF of index 0 throughout, small on disk but large to
    // decode.
    return craftedGif(QStringLiteral("interlaced-large.gif"), {.screenWidth = 14000,
                                                               .screenHeight = 14000,
                                                               .width = 14000,
                                                               .height = 14000,
                                                               .colourBits = 8,
                                                               .interlaced = true,
                                                               .plain = true});
}

QString PictureFixtures::gifFrameLargerThanScreen(int side) const
{
    // A 2×2 screen holding an 8×8 picture whose descriptor is then made to claim side × side.
    QByteArray gif = gifBytes(8, 8, {qRgb(9, 9, 9)}, [](int, int) { return 0; });
    gif[6] = gif[8] = '\x02';
    gif[7] = gif[9] = '\0';
    // The picture's descriptor follows the 256 colours: its width and height.
    const qsizetype descriptor = 13 + 256 * 3;
    for (const qsizetype at : {descriptor + 5, descriptor + 7}) {
        gif[at] = char(side & 0xFF);
        gif[at + 1] = char(side >> 8);
    }
    // Padding so the file is about as long as that many pixels need. The 8×8 GIF is 870 bytes, so
    // side 1000 (308) adds nothing, while side 14000 adds 47,915 - 870 = 47,045 zeros.
    gif.append(QByteArray(std::max<qsizetype>(qsizetype(side) * side / 4096 + 64 - gif.size(), 0), '\0'));
    return raw(QStringLiteral("frame%1.gif").arg(side), gif);
}

QString PictureFixtures::topDownBmp(const QString& name, const QImage& image) const
{
    const int w = image.width(), h = image.height();
    // 24-bit rows padded to 4 bytes; width 5 needs 15 bytes and gets 16.
    const int rowBytes = (w * 3 + 3) / 4 * 4;
    QByteArray b;
    putBmpHeaders(b, {quint32(54 + rowBytes * h), 54, 40, w, -h, 24, 0, quint32(rowBytes * h), 0});
    for (int y = 0; y < h; ++y) { // top row first
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            // BMP stores each pixel blue, green, red.
            row[3 * x] = char(qBlue(p));
            row[3 * x + 1] = char(qGreen(p));
            row[3 * x + 2] = char(qRed(p));
        }
        b.append(row);
    }
    return raw(name, b);
}

// Builds a GIF89a by hand: a w×h screen, a 256-colour global table, and one picture at the origin.
// In its LZW stream every pixel is a literal code, so it is never compressed. Indices from `index`
// must be below 256.
QByteArray PictureFixtures::gifBytes(int w, int h, const QList<QRgb>& palette,
                                     const std::function<int(int x, int y)>& index) const
{
    QByteArray b("GIF89a");
    put16(b, quint16(w));
    put16(b, quint16(h));
    // Packed field bits: table present, colour resolution 8, table size 2^(7+1) = 256.
    b.append(char(0xF7)); // a global table of 256 colours
    // Background index 0 and no pixel aspect ratio.
    b.append('\0');
    b.append('\0');
    for (int i = 0; i < 256; ++i) {
        // Entries past the given palette are black.
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    // The picture's separator, then left, top, width and height, then a packed byte of 0: no local
    // table, not interlaced.
    b.append(',');
    put16(b, 0);
    put16(b, 0);
    put16(b, quint16(w));
    put16(b, quint16(h));
    b.append('\0');
    // A minimum code size of 8 makes 256 the clear code and 257 the end code, with codes starting
    // 9 bits wide.
    b.append('\x08'); // 8-bit codes, sent 9 bits wide
    // Every pixel its own code, with a clear code often enough that the
    // decoder's table never grows past 9-bit codes.
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    // Packs 9-bit codes least significant bit first; after the first code, 256, one byte of 0x00
    // is out and one set bit waits, with count 1.
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        count += 9;
        while (count >= 8) {
            codes.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    int sinceClear = 0;
    put(256);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // After a clear, the decoder adds a table entry per code from 258 on; 200 codes reach
            // at most 458, below 512 where codes would widen to 10 bits.
            if (sinceClear == 200) {
                put(256);
                sinceClear = 0;
            }
            put(index(x, y));
            ++sinceClear;
        }
    put(257);
    // Flushes the last partial byte.
    if (count > 0)
        codes.append(char(bits & 0xFF));
    // Sub-blocks of at most 255 bytes, each after its length; a zero-length block ends the data
    // and ';' ends the file.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        b.append(char(block.size()));
        b.append(block);
    }
    b.append('\0');
    b.append(';');
    return b;
}

QString PictureFixtures::textNamedBmp() const
{
    // Text under a .bmp name, to test files whose contents do not match their extension.
    return raw("notes.bmp", "Ceci n'est pas une image.\n");
}

QString PictureFixtures::emptyFile() const
{
    return raw("empty.bmp", {});
}

QString PictureFixtures::onePixel() const
{
    return bmp("one.bmp", plainPicture(1, 1, 10, 20, 30));
}

QString PictureFixtures::palettedBmp(const QString& name, int bits, int w, int h, const QList<QRgb>& palette,
                                     const std::function<int(int x, int y)>& index) const
{
    // Rows padded to 4 bytes; 10 pixels at 1 bit give (10 + 31) / 32 * 4 = 4.
    const int rowBytes = (w * bits + 31) / 32 * 4;
    const int offset = 14 + 40 + int(palette.size()) * 4;
    QByteArray b;
    putBmpHeaders(b, {quint32(offset + rowBytes * h), quint32(offset), 40, w, h, bits, 0,
                      quint32(rowBytes * h), quint32(palette.size())});
    for (QRgb c : palette)
        put32(b, c & 0x00FFFFFFu);     // blue, green, red, 0
    for (int y = h - 1; y >= 0; --y) { // bottom row first
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < w; ++x) {
            const int bit = x * bits;
            // Indices are packed from the high bit; at 4 bits, x 3 gives bit 12 and shift 0, the
            // low nibble of byte 1. Indices wider than `bits` spill into neighbouring pixels.
            const int shift = 8 - bits - bit % 8;
            row[bit / 8] = char(row[bit / 8] | (index(x, y) << shift));
        }
        b.append(row);
    }
    return raw(name, b);
}

// An uncompressed BMP of 16 bits, or of 32 for any other `bits`, bottom row first. With masks,
// compression is 3 and the masks follow the 40-byte header; with none, compression is 0.
QString PictureFixtures::maskedBmp(const QString& name, int bits, int w, int h, const QList<quint32>& masks,
                                   const std::function<quint32(int x, int y)>& value) const
{
    const int rowBytes = (w * bits + 31) / 32 * 4;
    const int offset = 14 + 40 + int(masks.size()) * 4;
    QByteArray b;
    putBmpHeaders(b, {quint32(offset + rowBytes * h), quint32(offset), 40, w, h, bits,
                      masks.isEmpty() ? 0u : 3u, quint32(rowBytes * h), 0});
    for (quint32 mask : masks)
        put32(b, mask);
    for (int y = h - 1; y >= 0; --y) { // bottom row first
        const qsizetype start = b.size();
        for (int x = 0; x < w; ++x) {
            if (bits == 16)
                put16(b, quint16(value(x, y)));
            else
                put32(b, value(x, y));
        }
        // Pads each row to rowBytes; 3 pixels at 16 bits make 6 bytes, padded to 8.
        b.append(QByteArray(rowBytes - (b.size() - start), '\0'));
    }
    return raw(name, b);
}

QString PictureFixtures::rotatedJpeg() const
{
    // A left square red and a right square blue, so a turn shows where each half ends up.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    const QByteArray plain = encoded(image, "JPG");
    // An APP1 Exif segment: TIFF header (little-endian), one IFD entry,
    // Orientation (0x0112) = 6, a quarter turn clockwise.
    QByteArray tiff("II*\0", 4);
    // Offset of the first IFD, just past the 8-byte header; then one entry of tag, type 3 (SHORT),
    // count 1, value 6 padded to 4 bytes, then a next-IFD offset of 0.
    put32(tiff, 8);
    put16(tiff, 1);
    put16(tiff, 0x0112);
    put16(tiff, 3);
    put32(tiff, 1);
    put16(tiff, 6);
    put16(tiff, 0);
    put32(tiff, 0);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xFF\xE1", 2);
    // The segment length is big-endian and counts its own two bytes but not the marker.
    app1.append(char((exif.size() + 2) >> 8));
    app1.append(char((exif.size() + 2) & 0xFF));
    app1.append(exif);
    // Placed straight after the start-of-image mark, ahead of the segments Qt wrote.
    return raw("rotated.jpg", plain.left(2) + app1 + plain.mid(2));
}

// A minimal baseline greyscale JPEG built by hand. Every block's DC difference is 0 and every
// block ends at once, so all samples decode to the level-shift value, 128.
QString PictureFixtures::plainGreyJpeg(int w, int h) const
{
    const auto big16 = [](QByteArray& b, int v) {
        b.append(char(v >> 8));
        b.append(char(v & 0xFF));
    };
    QByteArray b("\xFF\xD8", 2);
    // Quantisation table: all ones.
    b.append("\xFF\xDB", 2);
    // 67 = 2 for the length, 1 for precision and table 0, and 64 entries.
    big16(b, 67);
    b.append('\0');
    b.append(QByteArray(64, '\1'));
    // Baseline frame, one component, no subsampling.
    b.append("\xFF\xC0", 2);
    // 11 = 2 for the length, 1 for precision, 2 for height, 2 for width, 1 for the count and 3 for
    // the one component.
    big16(b, 11);
    b.append('\x08');
    big16(b, h);
    big16(b, w);
    // One component, id 1, sampled 1×1 (0x11), using quantisation table 0.
    b.append("\x01\x01\x11\x00", 4);
    // Two Huffman tables (DC 0, AC 0) of one one-bit code each, for symbol 0:
    // every block is "difference 0, end of block", two zero bits.
    for (char tableClass : {'\x00', '\x10'}) {
        b.append("\xFF\xC4", 2);
        // 2 for the length, 1 for class and id, 16 code-length counts (one code of length 1) and 1
        // symbol, 0.
        big16(b, 2 + 1 + 16 + 1);
        b.append(tableClass);
        b.append('\1');
        b.append(QByteArray(15, '\0'));
        b.append('\0');
    }
    b.append("\xFF\xDA", 2);
    // 8 = 2 for the length, 1 for the count, 2 for the component and its tables, and 3 for the
    // spectral range 0..63 and approximation 0.
    big16(b, 8);
    b.append("\x01\x01\x00\x00\x3F\x00", 6);
    // One block per 8×8 tile and two zero bits per block; 100×50 gives 13 × 7 = 91 blocks, 182
    // bits, 23 bytes.
    const qsizetype blocks = qsizetype((w + 7) / 8) * ((h + 7) / 8);
    b.append(QByteArray((blocks * 2 + 7) / 8, '\0'));
    b.append("\xFF\xD9", 2);
    return raw(QStringLiteral("grey%1x%2.jpg").arg(w).arg(h), b);
}

QString PictureFixtures::jpegWithTrailer() const
{
    QByteArray b = encoded(plainPicture(32, 24, 200, 100, 50), "JPG");
    // 21 bytes after the end-of-picture mark that look like a start of scan, text, then
    // start-of-image and APP1 marks.
    b.append(QByteArray("\xFF\xDA\x00\x08trailing data\xFF\xD8\xFF\xE1", 21));
    return raw("trailer.jpg", b);
}

namespace {

// Where the `n`-th start of scan (from 1) of a JPEG begins, found by walking its
// segments and its scans' data (where 0xFF is followed by 0 or a restart
// marker); the file's length when it has fewer scans.
qsizetype startOfScan(const QByteArray& jpeg, int n)
{
    const auto at = [&jpeg](qsizetype i) { return static_cast<unsigned char>(jpeg[i]); };
    int scans = 0;
    qsizetype i = 2;
    // Each pass of the loop is at a marker; a start-of-scan segment is counted before its header
    // is skipped.
    while (i + 4 <= jpeg.size()) {
        const unsigned char m = at(i + 1);
        if (m == 0xDA && ++scans == n)
            return i;
        i += 2 + ((at(i + 2) << 8) | at(i + 3));
        if (m == 0xDA) {
            // Skips entropy-coded data until a 0xFF that is neither stuffing (followed by 0) nor a
            // restart marker (0xD0 to 0xD7, which masking with 0xF8 turns into 0xD0).
            while (i + 1 < jpeg.size() && !(at(i) == 0xFF && at(i + 1) != 0 && (at(i + 1) & 0xF8) != 0xD0))
                ++i;
        }
    }
    return jpeg.size();
}

// A baseline JPEG of `image` whose three components each come in a scan of
// their own, as libjpeg writes it when given that scan script.
QByteArray oneScanPerComponent(const QImage& image)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates `out` as it writes and gives its size at the end; it is released with free
    // after copying.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    static jpeg_scan_info scans[3];
    for (int c = 0; c < 3; ++c)
        scans[c] = jpeg_scan_info{1, {c, 0, 0, 0}, 0, 63, 0, 0};
    info.scan_info = scans;
    info.num_scans = 3;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(image.width()) * 3);
    while (info.next_scanline < info.image_height) {
        // Reads each line as 32-bit pixels, as noisePicture's RGB32 format stores them.
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(int(info.next_scanline)));
        for (int x = 0; x < image.width(); ++x) {
            row[std::size_t(3 * x)] = static_cast<unsigned char>(qRed(pixels[x]));
            row[std::size_t(3 * x + 1)] = static_cast<unsigned char>(qGreen(pixels[x]));
            row[std::size_t(3 * x + 2)] = static_cast<unsigned char>(qBlue(pixels[x]));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

} // namespace

QString PictureFixtures::progressiveJpegWithoutItsLaterScans() const
{
    const QByteArray whole = progressive(noisePicture(160, 120, 9), 95);
    // The first two scans and an end mark; a file with fewer than three scans is kept whole, with
    // a second end mark after it.
    return raw("twoscans.jpg", whole.left(startOfScan(whole, 3)) + QByteArray("\xFF\xD9", 2));
}

QString PictureFixtures::sequentialJpegWithoutItsLaterComponents() const
{
    const QByteArray whole = oneScanPerComponent(noisePicture(160, 120, 10));
    const qsizetype second = startOfScan(whole, 2);
    // No second scan means no file and an empty string.
    if (second >= whole.size())
        return {};
    return raw("onecomponent.jpg", whole.left(second) + QByteArray("\xFF\xD9", 2));
}

QString PictureFixtures::twelveBitJpeg() const
{
    QByteArray bytes = encoded(plainPicture(32, 24, 200, 100, 50), "JPG");
    // Its segment starts at the marker: 0xFF, 0xC0, two length bytes, then precision at +4.
    const qsizetype sof = segmentOf(bytes, 0xC0);
    if (sof < 0)
        return {};
    // Only the header changes; the scan data is still coded from 8-bit samples.
    bytes[sof + 1] = char(0xC1); // extended sequential
    bytes[sof + 4] = 12;         // bits a sample
    return raw("twelve.jpg", bytes);
}

QString PictureFixtures::gifWhoseCodesStopEarly() const
{
    const QByteArray whole = gifBytes(120, 90, {qRgb(200, 30, 30), qRgb(30, 200, 30)},
                                      [](int x, int y) { return (x / 7 + y / 5) % 2; });
    // Header, 256 colours, the picture's descriptor and its code size; then
    // the blocks of codes.
    const qsizetype first = 13 + 256 * 3 + 10 + 1;
    std::vector<qsizetype> blocks;
    for (qsizetype at = first; static_cast<unsigned char>(whole[at]) != 0;
         at += 1 + static_cast<unsigned char>(whole[at]))
        blocks.push_back(at);
    return raw("shortcodes.gif", whole.left(blocks[blocks.size() / 3]) + QByteArray("\x00\x3B", 2));
}

QString PictureFixtures::jpegCutInHeader() const
{
    const QByteArray whole = encoded(plainPicture(200, 150, 10, 20, 30), "JPG");
    // Keeps only the first 300 bytes of a 200×150 JPEG.
    return raw("cuthead.jpg", whole.left(300));
}

QString PictureFixtures::truncatedBmp() const
{
    const QByteArray whole = encoded(plainPicture(40, 30, 200, 100, 50), "BMP");
    return raw("cut.bmp", whole.left(whole.size() / 2));
}

// A 32-bit BMP with a version-4 header and an alpha mask: Qt's writer drops
// alpha, so the file is put together by hand.
QString PictureFixtures::alphaBmp() const
{
    const int w = 4, h = 3;
    QByteArray b;
    // A version-4 information header of 108 bytes, 32 bits per pixel, with bit-field masks.
    putBmpHeaders(b, {14 + 108 + w * h * 4, 14 + 108, 108, w, h, 32, 3 /* bit fields */, w * h * 4, 0});
    // The red, green, blue and alpha masks, in that order.
    put32(b, 0x00FF0000);
    put32(b, 0x0000FF00);
    put32(b, 0x000000FF);
    put32(b, 0xFF000000);
    put32(b, 0x73524742); // sRGB
    // Colour endpoints (36 bytes) and gamma values (12 bytes), all zero, completing the 108 bytes.
    b.append(QByteArray(36 + 12, '\0'));
    for (int i = 0; i < w * h; ++i)
        put32(b, 0x80C86432); // half transparent (200, 100, 50)
    return raw("alpha.bmp", b);
}

QString PictureFixtures::hugeBmp(int side) const
{
    QByteArray b;
    // Claims side × side at 24 bits but holds only 16 bytes of pixels; an image size of 0 is
    // allowed when there is no compression.
    putBmpHeaders(b, {14 + 40 + 16, 14 + 40, 40, side, side, 24, 0, 0, 0});
    b.append(QByteArray(16, '\x7F'));
    return raw(QStringLiteral("huge%1.bmp").arg(side), b);
}

QString PictureFixtures::vanishedFile() const
{
    // The file is written, then removed, so the returned name points at nothing.
    const QString name = bmp("gone.bmp", plainPicture(8, 8, 1, 2, 3));
    QFile::remove(name);
    return name;
}

} // namespace images_test
