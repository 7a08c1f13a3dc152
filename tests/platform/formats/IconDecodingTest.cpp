// Icons as help pages show them, and the pictures of a page held to the
// page's bounds on what is decoded, whatever a file states.

#include "platform/formats/PageResources.h"
#include "platform/formats/PictureDecoding.h"
#include "support/FormatCorpus.h"
#include "support/HostilePictures.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using test_support::iconFile;

// Writes `value` as `bytes` little-endian bytes.
void put(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i) & 0xff);
}

// A bitmap entry of `bits` a pixel of `picture` (palette: its colours in
// order of first appearance), with its mask set where `picture` is transparent.
QByteArray bitmapEntry(const QImage& picture, int bits, bool alphaOfItsOwn = true)
{
    const int w = picture.width(), h = picture.height();
    QList<QRgb> palette;
    if (bits <= 8)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!palette.contains(picture.pixel(x, y) | 0xff000000))
                    palette << (picture.pixel(x, y) | 0xff000000);
    QByteArray out;
    put(out, 40, 4);
    put(out, quint32(w), 4);
    put(out, quint32(2 * h), 4);
    put(out, 1, 2);
    put(out, quint32(bits), 2);
    out += QByteArray(4 * 4, '\0');
    put(out, quint32(palette.size()), 4);
    put(out, 0, 4);
    for (QRgb c : palette)
        put(out, c & 0xffffff, 4);
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row;
        quint32 acc = 0;
        int filled = 0;
        for (int x = 0; x < w; ++x) {
            const QRgb p = picture.pixel(x, y);
            if (bits == 32) {
                put(row, alphaOfItsOwn ? p : p & 0xffffff, 4);
            } else if (bits == 24) {
                put(row, p & 0xffffff, 3);
            } else {
                acc = acc << bits | quint32(palette.indexOf(p | 0xff000000));
                if ((filled += bits) == 8) {
                    row += char(acc);
                    acc = 0;
                    filled = 0;
                }
            }
        }
        if (filled)
            row += char(acc << (8 - filled));
        out += row + QByteArray((4 - row.size() % 4) % 4, '\0');
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row((w + 31) / 32 * 4, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(picture.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | 0x80 >> (x % 8));
        out += row;
    }
    return out;
}

QByteArray pngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The icon `file` read by decodeIco.
vb::DecodeStatus decodeIcon(const QByteArray& file, vb::PictureSink& sink)
{
    QByteArray bytes = file;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return vb::decodeIco(buffer, sink);
}

// Takes the rows of a picture as they come.
class Rows : public vb::PictureSink {
public:
    int accept(const vb::PictureHeader& header) override
    {
        stated = header.size;
        return 1;
    }
    void begin(QSize decoded) override
    {
        image = QImage(decoded, QImage::Format_ARGB32);
        image.fill(0);
    }
    void row(int y, const QRgb* pixels, int width) override
    {
        std::copy(pixels, pixels + width, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    void pixels(int y, int x0, int step, const QRgb* pixels, int count) override
    {
        for (int i = 0; i < count; ++i)
            image.setPixel(x0 + i * step, y, pixels[i]);
    }
    bool keepsAlpha() const override { return true; }
    QSize stated;
    QImage image;
};

// Three colours, a transparent pixel and a half transparent one, 5 × 3.
QImage sample(bool halfTransparent)
{
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 128, 0));
    image.setPixel(4, 2, qRgb(0, 0, 255));
    image.setPixel(2, 1, qRgba(0, 0, 0, 0));
    if (halfTransparent)
        image.setPixel(3, 1, qRgba(10, 20, 30, 128));
    return image;
}

// A GIF whose 2 × 2 screen holds a picture of `frame`, all of one colour:
// a small file whose codes stand for every pixel of the picture.
QByteArray gifFrameOnASmallScreen(QSize frame)
{
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(
        &bytes,
        [](GifFileType* g, const GifByteType* data, int length) {
            static_cast<QByteArray*>(g->UserData)->append(reinterpret_cast<const char*>(data), length);
            return length;
        },
        &error);
    ColorMapObject* colours = GifMakeMapObject(2, nullptr);
    colours->Colors[0] = {0, 0, 255};
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 2, 2, 1, 0, colours);
    EGifPutImageDesc(gif, 0, 0, frame.width(), frame.height(), false, nullptr);
    std::vector<GifPixelType> line(std::size_t(frame.width()), 0);
    for (int y = 0; y < frame.height(); ++y)
        EGifPutLine(gif, line.data(), frame.width());
    EGifCloseFile(gif, &error);
    GifFreeMapObject(colours);
    return bytes;
}

} // namespace

TEST(IconDecoding, EachKindOfBitmapGivesItsColoursAndTransparency)
{
    const struct {
        int bits;
        bool ownAlpha;
    } kinds[] = {{1, false}, {4, false}, {8, false}, {24, false}, {32, false}, {32, true}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.bits);
        // One bit a pixel holds two colours, the transparent one aside.
        QImage picture = sample(k.ownAlpha);
        if (k.bits == 1) {
            picture.setPixel(1, 0, qRgb(255, 0, 0));
            picture.setPixel(4, 2, qRgb(255, 0, 0));
        }
        Rows rows;
        ASSERT_EQ(decodeIcon(iconFile(bitmapEntry(picture, k.bits, k.ownAlpha), 5, k.bits), rows),
                  vb::DecodeStatus::Done);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb want = picture.pixel(x, y), got = rows.image.pixel(x, y);
                EXPECT_EQ(qAlpha(got), qAlpha(want)) << x << "," << y;
                if (qAlpha(want) != 0) {
                    EXPECT_EQ(got & 0xffffff, want & 0xffffff) << x << "," << y;
                }
            }
    }
    // An icon Qt writes reads back the same.
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(sample(true).save(&buffer, "ICO"));
    Rows rows;
    ASSERT_EQ(decodeIcon(written, rows), vb::DecodeStatus::Done);
    EXPECT_EQ(rows.image, sample(true));
}

TEST(IconDecoding, WhatIsDecodedIsJudgedNotWhatTheDirectoryStates)
{
    // A directory stating 256 × 256 for a PNG picture far larger.
    const QByteArray large = iconFile(pngOf(QImage(5000, 5000, QImage::Format_Mono)), 0, 32);
    Rows rows;
    rows.image = QImage();
    decodeIcon(large, rows);
    EXPECT_EQ(rows.stated, QSize(5000, 5000));
    vb::PageResources page;
    EXPECT_EQ(page.picture(large).size(), QSize(1, 1));
    // One stated smaller than it is, within the bounds, is drawn as it is.
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(qRgb(0, 0, 255));
    const QImage shown = page.picture(iconFile(pngOf(small), 16, 32));
    EXPECT_EQ(shown.size(), QSize(40, 30));
    EXPECT_EQ(shown.pixel(20, 15), qRgb(0, 0, 255));
}

TEST(IconDecoding, DamagedIconsAreRefused)
{
    const QByteArray good = iconFile(bitmapEntry(sample(false), 8), 5, 8);
    QByteArray pastTheEnd = good;
    qToLittleEndian<quint32>(quint32(good.size() + 10), pastTheEnd.data() + 18);
    QByteArray noMask = good;
    noMask.chop(4);
    QByteArray compressed = good;
    compressed[22 + 16] = 1;
    QByteArray noPictures = good;
    noPictures[4] = 0;
    const struct {
        const char* what;
        QByteArray file;
        vb::DecodeStatus status;
    } cases[] = {
        {"a picture past the file's end", pastTheEnd, vb::DecodeStatus::Corrupt},
        {"a mask cut short", noMask, vb::DecodeStatus::Incomplete},
        {"a compressed bitmap", compressed, vb::DecodeStatus::Unsupported},
        {"no picture", noPictures, vb::DecodeStatus::Corrupt},
        {"a directory cut short", good.left(12), vb::DecodeStatus::Incomplete},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows;
        EXPECT_EQ(decodeIcon(c.file, rows), c.status);
        EXPECT_EQ(vb::PageResources().picture(c.file).size(), QSize(1, 1));
    }
}

TEST(PagePictures, APageDecodesNoMoreThanItsBoundWhateverBecomesOfEachPicture)
{
    // Over half of a page's room once decoded, in each format.
    QImage half(2900, 2900, QImage::Format_RGB32);
    half.fill(qRgb(0, 200, 0));
    const auto encoded = [&half](const char* format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        half.save(&buffer, format);
        return bytes;
    };
    for (const char* format : {"PNG", "JPEG", "BMP"}) {
        SCOPED_TRACE(format);
        const QByteArray file = encoded(format);
        // One is drawn; a second finds too little room left, a small one enough.
        vb::PageResources page;
        const QImage shown = page.picture(file);
        EXPECT_EQ(shown.size(), half.size());
        EXPECT_EQ(page.picture(file).size(), QSize(1, 1));
        EXPECT_EQ(page.picture(pngOf(sample(false))).size(), QSize(5, 3));
        // A picture cut short spends the page's room all the same: its decoding was done.
        vb::PageResources cut;
        EXPECT_EQ(cut.picture(file.left(file.size() - 20)).size(), QSize(1, 1));
        EXPECT_EQ(cut.picture(file).size(), QSize(1, 1));
    }
    // Past the pixels of a picture, or 64 MB of 16-bit samples, nothing is decoded.
    QImage deep(4096, 4096, QImage::Format_RGBA64);
    deep.fill(QColor(0, 0, 255));
    QImage wide(4097, 4096, QImage::Format_Mono);
    wide.fill(1);
    EXPECT_EQ(vb::PageResources().picture(pngOf(deep)).size(), QSize(1, 1));
    EXPECT_EQ(vb::PageResources().picture(pngOf(wide)).size(), QSize(1, 1));
}

TEST(PagePictures, AGifPictureIsJudgedByWhatIsDecodedPastItsScreen)
{
    // Its codes are decoded whole, though only the screen is shown: past the
    // pixels of a picture, nothing of it is.
    EXPECT_EQ(vb::PageResources().picture(gifFrameOnASmallScreen({5000, 5000})).size(), QSize(1, 1));
    const QImage shown = vb::PageResources().picture(gifFrameOnASmallScreen({300, 200}));
    EXPECT_EQ(shown.size(), QSize(2, 2));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32).pixel(1, 1), qRgb(0, 0, 255));
}

// Writes pages with the pictures that cost their readers most into the format
// readers' corpus (see support/FormatCorpus.h), as the help-page entry point
// reads them: the page, then each picture after a NUL byte, named "1", "2"...
TEST(PagePicturesCorpus, DISABLED_WriteFormatCorpus)
{
    QImage large(5000, 5000, QImage::Format_Mono);
    large.fill(1);
    const struct {
        const char* name;
        QByteArray picture;
    } pages[] = {
        {"fits-a-progressive-jpeg-whose-last-scan-comes-2000-times.html",
         test_support::jpegWithRepeatedScan({2048, 2048}, 2000)},
        {"fits-a-png-of-text-chunks-inflating-to-24-mb.html", test_support::pngWithTextChunks(3, 7'900'000)},
        {"fits-a-png-of-16-bit-samples-past-the-page-bound.html", test_support::png16({4096, 4096})},
        {"fits-an-icon-of-each-kind.html", iconFile(bitmapEntry(sample(true), 32), 5, 32) + '\0' +
                                               iconFile(bitmapEntry(sample(false), 4), 5, 4)},
        {"fits-an-icon-stating-256-for-5000-pixels.html", iconFile(pngOf(large), 0, 32)},
    };
    for (const auto& p : pages) {
        const QByteArray page =
            "<html><body><p>Image</p><img src=\"1\"><img src=\"2\" width=\"40\"></body></html>";
        EXPECT_FALSE(p.picture.isEmpty()) << p.name;
        EXPECT_TRUE(test_support::keepInCorpus(QStringLiteral("help-page"), QString::fromLatin1(p.name),
                                               page + '\0' + p.picture))
            << p.name;
    }
}

TEST(PagePictures, TransparencyIsKeptInEveryFormatThatHasIt)
{
    // RGBA, grey and alpha, paletted with alpha entries, and a GIF whose second entry is transparent.
    QImage rgba = sample(true);
    QImage paletted = sample(false).convertToFormat(QImage::Format_Indexed8);
    QImage greyAlpha(4, 2, QImage::Format_ARGB32);
    greyAlpha.fill(qRgba(90, 90, 90, 255));
    greyAlpha.setPixel(1, 1, qRgba(0, 0, 0, 0));
    const QByteArray gif = QByteArray("GIF89a\x02\x00\x01\x00\x80\x00\x00", 13) +
                           QByteArray("\xff\x00\x00\x00\x00\xff", 6) +
                           QByteArray("\x21\xf9\x04\x01\x00\x00\x01\x00", 8) +
                           QByteArray("\x2c\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10) +
                           QByteArray("\x02\x02\x44\x0a\x00\x3b", 6);
    const struct {
        const char* what;
        QByteArray file;
        QPoint clear, opaque;
        QRgb colour;
    } cases[] = {
        {"RGBA", pngOf(rgba), {2, 1}, {1, 0}, qRgb(0, 128, 0)},
        {"paletted", pngOf(paletted), {2, 1}, {4, 2}, qRgb(0, 0, 255)},
        {"grey",
         pngOf(greyAlpha.convertToFormat(QImage::Format_Grayscale16).convertToFormat(QImage::Format_ARGB32)),
         {-1, -1},
         {0, 0},
         qRgb(90, 90, 90)},
        {"GIF", gif, {1, 0}, {0, 0}, qRgb(255, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage shown = vb::PageResources().picture(c.file).convertToFormat(QImage::Format_ARGB32);
        ASSERT_GT(shown.width(), 1);
        if (c.clear.x() >= 0) {
            EXPECT_EQ(qAlpha(shown.pixel(c.clear)), 0);
        }
        EXPECT_EQ(shown.pixel(c.opaque), c.colour);
    }
    // Half transparent pixels keep their alpha.
    EXPECT_EQ(
        qAlpha(vb::PageResources().picture(pngOf(rgba)).convertToFormat(QImage::Format_ARGB32).pixel(3, 1)),
        128);
}
