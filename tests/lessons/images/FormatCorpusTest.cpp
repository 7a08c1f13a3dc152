// Writes the pictures that found faults in the decoders into the format
// readers' corpus (see support/FormatCorpus.h), made as the tests that found
// them make them.

#include "support/FormatCorpus.h"
#include "PictureFixtures.h"

#include <gtest/gtest.h>

using namespace images_test;

// Disabled, so gtest runs it only when disabled tests are asked for; each entry's file is made by
// the same fixture call the loader tests use and is then handed to the corpus under the group
// "picture".
TEST(PictureCorpus, DISABLED_WriteFormatCorpus)
{
    PictureFixtures files;
    // Kept whole so the cut entry can take its first six tenths: a 1000-byte GIF gives 600 bytes.
    const QByteArray gif = files.redAboveBlueGif();
    // A 16 x 12 blue picture with its top six rows painted red: a reader that takes the rows in
    // the wrong order shows blue on top.
    QImage topDown = plainPicture(16, 12, 0, 0, 255);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 16; ++x)
            topDown.setPixel(x, y, qRgb(255, 0, 0));
    // 4000 x 4000 one-bit grey at the highest compression: 16 million pixels in a small file.
    PngSpec plainPng;
    plainPng.width = plainPng.height = 4000;
    plainPng.colourType = 0;
    plainPng.depth = 1;
    plainPng.plain = true;
    plainPng.compression = 9;
    // Interlaced with colour type 6 and the spec's default size.
    PngSpec interlacedPng;
    interlacedPng.interlaced = true;
    interlacedPng.colourType = 6;
    // 97 pixels of 2 bits make 194 bits, so no row ends on a whole byte.
    PngSpec interlacedGreyPng;
    interlacedGreyPng.interlaced = true;
    interlacedGreyPng.colourType = 0;
    interlacedGreyPng.depth = 2;
    interlacedGreyPng.width = 97;
    interlacedGreyPng.height = 250;
    // Interlaced, with its own colour table and entry 3 transparent.
    GifSpec interlacedGif;
    interlacedGif.interlaced = true;
    interlacedGif.localColours = true;
    interlacedGif.transparent = 3;

    // Each name's first word (refused, corrupt, incomplete, unsupported or done) matches how the
    // loader tests expect the load of that file to end.
    const struct {
        const char* name;
        QString path;
    } pictures[] = {
        {"refused-progressive-jpeg-claiming-40000-square.jpg", files.lyingProgressiveJpeg(40000, 40000)},
        {"refused-progressive-jpeg-claiming-12000-square.jpg", files.lyingProgressiveJpeg(12000, 12000)},
        {"refused-rle8-bmp-claiming-16384-square.bmp", files.lyingRleBmp(16384)},
        {"refused-gif-claiming-20000x3000.gif", files.lyingGif(20000, 3000)},
        {"corrupt-jpeg-scan-stopping-early.jpg", files.shortScanJpeg()},
        {"incomplete-rle8-bmp-ending-early.bmp", files.rleBmpEndingEarly(8)},
        {"corrupt-rle8-bmp-jumping-below.bmp", files.rleBmpJumpingBelow()},
        {"corrupt-rle8-bmp-run-past-the-padding.bmp", files.rleBmpRunningPastThePadding()},
        {"corrupt-rle8-bmp-jumping-from-the-padding.bmp", files.rleBmpJumpingFromThePadding()},
        {"incomplete-rle4-bmp-ending-early.bmp", files.rleBmpEndingEarly(4)},
        {"done-rle8-bmp-rows-padded-width-97.bmp", files.paddedRleBmp(8, 97, 0)},
        {"done-rle8-bmp-rows-padded-width-99-literal.bmp", files.paddedRleBmp(8, 99, 5)},
        {"done-rle4-bmp-rows-padded-width-101.bmp", files.paddedRleBmp(4, 101, 0)},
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
        // Sixteen compressed texts of a megabyte each, which are not read:
        // a seed that leads the fuzzer through many chunks.
        {"done-png-2x2-holding-16-compressed-texts.png", files.pngWithTexts(16, 1'000'000)},
        {"done-ico-holding-a-png-of-16-compressed-texts.ico",
         files.iconHolding(files.pngWithTexts(16, 1'000'000))},
        {"refused-gif-picture-14143-square-on-a-2x2-screen.gif", files.gifFrameLargerThanScreen(14143)},
        {"done-png-interlaced-2-bit-grey-97x250.png",
         files.craftedPng("interlaced-grey.png", interlacedGreyPng)},
    };
    // EXPECT rather than ASSERT, so one file that fails to be kept is reported by name and the
    // rest are still written.
    for (const auto& p : pictures)
        EXPECT_TRUE(
            test_support::keepFileInCorpus(QStringLiteral("picture"), QString::fromLatin1(p.name), p.path))
            << p.name;
}
