// Writes the pictures that found faults in the decoders into the format
// readers' corpus (see support/FormatCorpus.h), made as the tests that found
// them make them.

#include "support/FormatCorpus.h"
#include "PictureFixtures.h"

#include <gtest/gtest.h>

using namespace images_test;

TEST(PictureCorpus, DISABLED_WriteFormatCorpus)
{
    PictureFixtures files;
    const QList<QRgb> four{qRgb(10, 20, 30), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    const QByteArray fullRow("\x08\x01\x00\x00", 4);
    const QByteArray gif = files.gifBytes(40, 30, four, [](int, int y) { return y < 15 ? 1 : 3; });
    QByteArray claimsTooMuch = files.gifBytes(8, 8, {qRgb(9, 9, 9)}, [](int, int) { return 0; });
    claimsTooMuch[6] = char(20000 & 0xFF), claimsTooMuch[7] = char(20000 >> 8);
    claimsTooMuch[8] = char(3000 & 0xFF), claimsTooMuch[9] = char(3000 >> 8);
    QList<QRgb> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.append(qRgb(i * 16, 255 - i * 8, (i * 37) & 0xFF));
    const auto bands = [](int x, int y) { return (x / 10 + y) % 5 + 1; };
    QImage topDown = plainPicture(16, 12, 0, 0, 255);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 16; ++x)
            topDown.setPixel(x, y, qRgb(255, 0, 0));
    PngSpec plainPng;
    plainPng.width = plainPng.height = 4000;
    plainPng.colourType = 0;
    plainPng.depth = 1;
    plainPng.plain = true;
    plainPng.compression = 9;
    PngSpec interlacedPng;
    interlacedPng.interlaced = true;
    interlacedPng.colourType = 6;
    GifSpec interlacedGif;
    interlacedGif.interlaced = true;
    interlacedGif.localColours = true;
    interlacedGif.transparent = 3;

    const struct {
        const char* name;
        QString path;
    } pictures[] = {
        {"refused-progressive-jpeg-claiming-40000-square.jpg", files.lyingProgressiveJpeg(40000, 40000)},
        {"refused-progressive-jpeg-claiming-12000-square.jpg", files.lyingProgressiveJpeg(12000, 12000)},
        {"refused-rle8-bmp-claiming-16384-square.bmp", files.lyingRleBmp(16384)},
        {"refused-gif-claiming-20000x3000.gif", files.raw("claims.gif", claimsTooMuch)},
        {"corrupt-jpeg-scan-stopping-early.jpg", files.shortScanJpeg()},
        {"incomplete-rle8-bmp-ending-early.bmp",
         files.rleBmp("short8.bmp", 8, 8, 6, four, fullRow + fullRow)},
        {"corrupt-rle8-bmp-jumping-below.bmp",
         files.rleBmp("below.bmp", 8, 8, 6, four, fullRow + QByteArray("\x00\x02\x00\x07\x00\x01", 6))},
        {"corrupt-rle8-bmp-run-past-the-padding.bmp",
         files.rleBmp("long.bmp", 8, 6, 6, four, QByteArray("\x09\x01\x00\x01", 4))},
        {"corrupt-rle8-bmp-jumping-from-the-padding.bmp",
         files.rleBmp("padjump.bmp", 8, 6, 6, four, QByteArray("\x08\x01\x00\x02\x01\x00\x00\x01", 8))},
        {"incomplete-rle4-bmp-ending-early.bmp",
         files.rleBmp("short4.bmp", 4, 8, 6, four, QByteArray("\x08\x12\x00\x00", 4))},
        {"done-rle8-bmp-rows-padded-width-97.bmp",
         files.rleBmp("p97.bmp", 8, 97, 7, sixteen, wholeRowRleData(8, 97, 7, bands, 15, 0))},
        {"done-rle8-bmp-rows-padded-width-99-literal.bmp",
         files.rleBmp("p99.bmp", 8, 99, 7, sixteen, wholeRowRleData(8, 99, 7, bands, 15, 5))},
        {"done-rle4-bmp-rows-padded-width-101.bmp",
         files.rleBmp("p101.bmp", 4, 101, 7, sixteen, wholeRowRleData(4, 101, 7, bands, 15, 0))},
        {"done-top-down.bmp", files.topDownBmp("topdown.bmp", topDown)},
        {"incomplete-gif-cut-short.gif", files.raw("cut.gif", gif.left(gif.size() * 6 / 10))},
        {"incomplete-gif-codes-stopping-early.gif", files.gifWhoseCodesStopEarly()},
        {"incomplete-progressive-jpeg-without-its-later-scans.jpg",
         files.progressiveJpegWithoutItsLaterScans()},
        {"incomplete-jpeg-without-its-later-components.jpg", files.sequentialJpegWithoutItsLaterComponents()},
        {"unsupported-twelve-bit.jpg", files.twelveBitJpeg()},
        {"done-png-4000-square-one-grey.png", files.craftedPng("plain.png", plainPng)},
        {"done-png-interlaced-with-alpha.png", files.craftedPng("interlaced.png", interlacedPng)},
        {"done-gif-interlaced-local-colours.gif", files.craftedGif("interlaced.gif", interlacedGif)},
    };
    for (const auto& p : pictures)
        EXPECT_TRUE(
            test_support::keepFileInCorpus(QStringLiteral("picture"), QString::fromLatin1(p.name), p.path))
            << p.name;
}
