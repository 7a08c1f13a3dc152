#include "MemoryPeak.h"
#include "PictureFixtures.h"
#include "PixelChecks.h"

#include "lessons/images/CadreImage.h"
#include "lessons/images/Decomposition_RVB.h"
#include "lessons/images/Quadrichromie_CMJN.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace images_test;

// ---- four-colour separation -------------------------------------------------

TEST(Quadrichromie, InkFractionsAndLevelsOfTheWorkedPixel)
{
    using namespace Quadrichromie_CMJN;
    const Inks inks = RVBToCMJN(200, 100, 50);
    EXPECT_DOUBLE_EQ(inks.C, 0);
    EXPECT_NEAR(inks.M, 100 / 255.0, 1e-12);
    EXPECT_NEAR(inks.J, 150 / 255.0, 1e-12);
    EXPECT_NEAR(inks.N, 55 / 255.0, 1e-12);
    const Levels l = levelsOf(inks);
    EXPECT_NEAR(l.C, 200, 1e-9);
    EXPECT_NEAR(l.M, 121.57, 0.005);
    EXPECT_NEAR(l.J, 82.35, 0.005);
    EXPECT_NEAR(l.N, 200, 1e-9);

    // Pure black: no colour ink at all, full black.
    const Inks black = RVBToCMJN(0, 0, 0);
    EXPECT_EQ(black.C, 0);
    EXPECT_EQ(black.M, 0);
    EXPECT_EQ(black.J, 0);
    EXPECT_EQ(black.N, 1);
}

TEST(Quadrichromie, PlatesOfTheWorkedColours)
{
    using Quadrichromie_CMJN::plateColour;
    const struct {
        Rgb pixel;
        int plate;
        Rgb expected;
    } cases[] = {
        {{200, 100, 50}, 0, {200, 255, 255}},  {{200, 100, 50}, 1, {255, 122, 255}},
        {{200, 100, 50}, 2, {255, 255, 82}},   {{200, 100, 50}, 3, {200, 200, 200}},
        {{200, 100, 50}, 10, {200, 122, 82}},  {{200, 100, 50}, 14, {200, 100, 50}},
        {{0, 0, 0}, 0, {0, 255, 255}},         {{0, 0, 0}, 1, {255, 0, 255}},
        {{0, 0, 0}, 2, {255, 255, 0}},         {{0, 0, 0}, 4, {0, 0, 255}},
        {{0, 0, 0}, 5, {0, 255, 0}},           {{0, 0, 0}, 7, {255, 0, 0}},
        {{255, 0, 0}, 0, {255, 255, 255}},     {{255, 0, 0}, 3, {255, 255, 255}},
        {{255, 0, 0}, 7, {255, 0, 0}},         {{255, 0, 0}, 10, {255, 0, 0}},
        {{128, 128, 128}, 0, {128, 255, 255}}, {{128, 128, 128}, 3, {128, 128, 128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixel << " plate " << c.plate);
        EXPECT_EQ(rgbOf(plateColour(c.plate, c.pixel.r, c.pixel.g, c.pixel.b)), c.expected);
    }
    // Black: every plate but the six two-colour and one-colour ones is black;
    // white: every plate is white.
    for (int plate = 0; plate < 15; ++plate) {
        SCOPED_TRACE(plate);
        if (plate == 3 || plate == 6 || plate == 8 || plate == 9 || plate >= 10) {
            EXPECT_EQ(rgbOf(plateColour(plate, 0, 0, 0)), (Rgb{0, 0, 0}));
        }
        EXPECT_EQ(rgbOf(plateColour(plate, 255, 255, 255)), (Rgb{255, 255, 255}));
    }
}

TEST(Quadrichromie, PlateOfEachSetOfInks)
{
    using namespace Quadrichromie_CMJN;
    EXPECT_EQ(plateOfInks(0), -1);
    EXPECT_EQ(plateOfInks(kCyan), 0);
    EXPECT_EQ(plateOfInks(kNoir), 3);
    EXPECT_EQ(plateOfInks(kCyan | kNoir), 6);
    EXPECT_EQ(plateOfInks(kMagenta | kJaune | kNoir), 12);
    EXPECT_EQ(plateOfInks(kCyan | kJaune | kNoir), 13);
    EXPECT_EQ(plateOfInks(kCyan | kMagenta | kJaune | kNoir), 14);
    // Every non-empty set has its own plate.
    std::vector<bool> seen(15, false);
    for (int inks = 1; inks < 16; ++inks) {
        const int plate = plateOfInks(inks);
        ASSERT_GE(plate, 0);
        EXPECT_FALSE(seen[std::size_t(plate)]);
        seen[std::size_t(plate)] = true;
    }
}

// The pass computes the levels in whole numbers, in pieces of a row; it must
// give what the per-pixel formula gives on a grid through the whole colour
// cube and its edges, on every pair (largest channel, channel value) in each
// channel, and on random pixels, with widths that leave a piece short.
TEST(Quadrichromie, PassMatchesThePixelFormula)
{
    const int steps[] = {0, 1, 2, 50, 64, 100, 127, 128, 129, 200, 254, 255};
    const int n = int(std::size(steps));
    QImage grid(n * n, n, QImage::Format_RGB32);
    for (int r = 0; r < n; ++r)
        for (int g = 0; g < n; ++g)
            for (int b = 0; b < n; ++b)
                grid.setPixel(r * n + g, b, qRgb(steps[r], steps[g], steps[b]));

    // 3 × 32896 pairs fill 257 × 384 pixels.
    QImage pairs(257, 384, QImage::Format_RGB32);
    int at = 0;
    for (int channel = 0; channel < 3; ++channel)
        for (int mx = 0; mx < 256; ++mx)
            for (int v = 0; v <= mx; ++v, ++at) {
                int rgb[3] = {mx, mx, mx};
                rgb[channel] = v;
                pairs.setPixel(at % pairs.width(), at / pairs.width(), qRgb(rgb[0], rgb[1], rgb[2]));
            }
    ASSERT_EQ(at, pairs.width() * pairs.height());

    std::mt19937 random(20261214);
    QImage noise(131, 9, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random() | 0xFF000000u);

    for (const QImage& source : {grid, pairs, noise}) {
        std::array<QImage, 15> plates;
        ASSERT_TRUE(Quadrichromie_CMJN::CalculCMJN(source, plates));
        for (int plate = 0; plate < 15; ++plate) {
            ASSERT_EQ(plates[std::size_t(plate)].size(), source.size());
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x) {
                    const QRgb p = source.pixel(x, y);
                    ASSERT_EQ(plates[std::size_t(plate)].pixel(x, y),
                              Quadrichromie_CMJN::plateColour(plate, qRed(p), qGreen(p), qBlue(p)) |
                                  0xFF000000u)
                        << "plate " << plate << " pixel " << rgbOf(p);
                }
        }
    }
}

TEST(Quadrichromie, PassStopsWhenAskedAndReusesThePlates)
{
    const QImage source = plainPicture(5, 4, 200, 100, 50);
    std::array<QImage, 15> plates;
    int rows = 0;
    EXPECT_FALSE(Quadrichromie_CMJN::CalculCMJN(source, plates, [&](int y) {
        rows = y;
        return y < 2;
    }));
    EXPECT_EQ(rows, 2);
    // Rows done are written, the rest untouched (white).
    EXPECT_EQ(rgbOf(plates[1].pixel(0, 1)), (Rgb{255, 122, 255}));
    EXPECT_EQ(rgbOf(plates[1].pixel(0, 2)), (Rgb{255, 255, 255}));
    const uchar* buffer = plates[1].constBits();
    EXPECT_TRUE(Quadrichromie_CMJN::CalculCMJN(source, plates));
    EXPECT_EQ(plates[1].constBits(), buffer);
    EXPECT_EQ(rgbOf(plates[1].pixel(4, 3)), (Rgb{255, 122, 255}));
}

// ---- RGB components and negative --------------------------------------------

TEST(Decomposition, SevenComponentsOfAPixelAndOfItsNegative)
{
    const QImage source = plainPicture(3, 2, 200, 100, 50);
    std::array<QImage, 7> parts;
    ASSERT_TRUE(Decomposition_RVB::CalculComposantesRVB(source, parts));
    const Rgb expected[7] = {{200, 0, 0},  {0, 100, 0},  {0, 0, 50},    {200, 100, 0},
                             {200, 0, 50}, {0, 100, 50}, {200, 100, 50}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parts[std::size_t(i)].size(), source.size());
        EXPECT_EQ(rgbOf(parts[std::size_t(i)].pixel(2, 1)), expected[i]);
        EXPECT_EQ(qAlpha(parts[std::size_t(i)].pixel(2, 1)), 255);
    }

    QImage negative;
    ASSERT_TRUE(CadreImage::CalculNegatif(source, negative));
    EXPECT_EQ(rgbOf(negative.pixel(1, 1)), (Rgb{55, 155, 205}));
    EXPECT_EQ(qAlpha(negative.pixel(1, 1)), 255);
    ASSERT_TRUE(Decomposition_RVB::CalculComposantesRVB(negative, parts));
    EXPECT_EQ(rgbOf(parts[0].pixel(0, 0)), (Rgb{55, 0, 0}));

    // White gives the seven pure colours; its negative, seven blacks.
    const QImage white = plainPicture(2, 2, 255, 255, 255);
    ASSERT_TRUE(Decomposition_RVB::CalculComposantesRVB(white, parts));
    const Rgb pure[7] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},    {255, 255, 0},
                         {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rgbOf(parts[std::size_t(i)].pixel(0, 0)), pure[i]);
    ASSERT_TRUE(CadreImage::CalculNegatif(white, negative));
    ASSERT_TRUE(Decomposition_RVB::CalculComposantesRVB(negative, parts));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rgbOf(parts[std::size_t(i)].pixel(1, 1)), (Rgb{0, 0, 0}));
}

// The pass writes pieces of rows, the middle of a piece whole lines at a time:
// random pixels, with widths around a piece's length and rows that start off
// a line boundary, keep exactly their ticked channels.
TEST(Decomposition, ComponentsOfRandomPixelsKeepTheirChannels)
{
    std::mt19937 random(7);
    for (const int width : {1, 5, 63, 64, 65, 131}) {
        SCOPED_TRACE(width);
        QImage source(width, 3, QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < width; ++x)
                source.setPixel(x, y, random() | 0xFF000000u);
        std::array<QImage, 7> parts;
        ASSERT_TRUE(Decomposition_RVB::CalculComposantesRVB(source, parts));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const int kept = Decomposition_RVB::kChannels[i];
            const QRgb mask = 0xFF000000u | ((kept & Decomposition_RVB::kRed) ? 0xFF0000u : 0u) |
                              ((kept & Decomposition_RVB::kGreen) ? 0x00FF00u : 0u) |
                              ((kept & Decomposition_RVB::kBlue) ? 0x0000FFu : 0u);
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < width; ++x)
                    ASSERT_EQ(parts[i].pixel(x, y), source.pixel(x, y) & mask) << "picture " << i;
        }
    }
}

TEST(Decomposition, PictureOfEachSetOfBoxes)
{
    using Decomposition_RVB::componentIndex;
    EXPECT_EQ(componentIndex(false, false, false), -1);
    EXPECT_EQ(componentIndex(true, false, false), 0);
    EXPECT_EQ(componentIndex(false, true, false), 1);
    EXPECT_EQ(componentIndex(false, false, true), 2);
    EXPECT_EQ(componentIndex(true, true, false), 3);
    EXPECT_EQ(componentIndex(true, false, true), 4);
    EXPECT_EQ(componentIndex(false, true, true), 5);
    EXPECT_EQ(componentIndex(true, true, true), 6);
}

// ---- frame rules ------------------------------------------------------------

TEST(CadreImage, FittingRule)
{
    const struct {
        double sw, sh, pw, ph, w, h;
    } cases[] = {
        {2400, 2400, 3000, 1500, 2000, 1000}, {2400, 2400, 1500, 3000, 1000, 2000},
        {2400, 2400, 900, 900, 2000, 2000},   {120, 120, 640, 480, 100, 75},
        {120, 120, 480, 640, 75, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pw << " x " << c.ph);
        const QSizeF s = CadreImage::AjusteImageDiapo(c.sw, c.sh, c.pw, c.ph);
        EXPECT_NEAR(s.width(), c.w, 1e-9);
        EXPECT_NEAR(s.height(), c.h, 1e-9);
    }
}

TEST(CadreImage, ReadOutText)
{
    const struct {
        int byte, percent;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {127, 50}, {128, 50}, {254, 100}, {255, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(CadreImage::percentOf(c.byte), c.percent) << c.byte;
    EXPECT_EQ(CadreImage::TauxCouleurText(0x0080FF),
              QStringLiteral("Rouge : 100%\r\nVert : 50%\r\nBleu : 0%"));
    EXPECT_EQ(CadreImage::TauxCouleurText(-1), QStringLiteral("Rouge : 100%\r\nVert : 0%\r\nBleu : 0%"));
}

TEST(CadreImage, StretchIsNearestNeighbour)
{
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 255, 0));
    source.setPixel(0, 1, qRgb(0, 0, 255));
    source.setPixel(1, 1, qRgb(9, 9, 9));
    const QImage big = CadreImage::stretchPicture(source, QSize(4, 6));
    ASSERT_EQ(big.size(), QSize(4, 6));
    EXPECT_EQ(rgbOf(big.pixel(1, 2)), (Rgb{255, 0, 0}));
    EXPECT_EQ(rgbOf(big.pixel(2, 2)), (Rgb{0, 255, 0}));
    EXPECT_EQ(rgbOf(big.pixel(1, 3)), (Rgb{0, 0, 255}));
    EXPECT_EQ(rgbOf(big.pixel(3, 5)), (Rgb{9, 9, 9}));
    const QImage small = CadreImage::stretchPicture(plainPicture(1200, 900, 1, 2, 3), QSize(40, 30));
    EXPECT_EQ(rgbOf(small.pixel(39, 29)), (Rgb{1, 2, 3}));
}

// ---- loading ----------------------------------------------------------------

TEST(CadreImage, LoadsTrueColourBmpAndJpeg)
{
    PictureFixtures files;
    const auto bmp = CadreImage::loadPicture(files.bmp("ok.bmp", plainPicture(64, 48, 200, 100, 50)));
    ASSERT_TRUE(bmp.ok()) << bmp.description.toStdString();
    EXPECT_EQ(bmp.image.size(), QSize(64, 48));
    EXPECT_EQ(bmp.image.format(), QImage::Format_RGB32);
    EXPECT_EQ(rgbOf(bmp.image.pixel(10, 10)), (Rgb{200, 100, 50}));

    const auto jpg = CadreImage::loadPicture(files.jpeg("ok.jpg", plainPicture(64, 48, 200, 100, 50)));
    ASSERT_TRUE(jpg.ok()) << jpg.description.toStdString();
    EXPECT_EQ(jpg.image.size(), QSize(64, 48));
    EXPECT_NEAR(qRed(jpg.image.pixel(10, 10)), 200, 3);

    // The smallest picture accepted.
    EXPECT_TRUE(CadreImage::loadPicture(files.bmp("two.bmp", plainPicture(2, 2, 0, 0, 0))).ok());
}

TEST(CadreImage, GreyPalettedAndAlphaPicturesLoadAsColourPictures)
{
    PictureFixtures files;
    const QList<QRgb> two{qRgb(0, 0, 0), qRgb(200, 100, 50)};
    const QList<QRgb> sixteen = [] {
        QList<QRgb> p;
        for (int i = 0; i < 16; ++i)
            p.append(qRgb(i * 16, 255 - i * 16, (i * 37) & 0xFF));
        return p;
    }();
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i)
        greys.append(qRgb(i, i, i));
    const auto checker = [](int x, int y) { return (x + y) % 2; };
    const auto ramp16 = [](int x, int y) { return (x + 3 * y) % 16; };
    const auto ramp256 = [](int x, int y) { return (x * 7 + y * 13) % 256; };
    const struct {
        const char* what;
        QString path;
        QList<QRgb> palette;
        std::function<int(int, int)> index;
    } cases[] = {
        {"1-bit BMP", files.palettedBmp("p1.bmp", 1, 13, 5, two, checker), two, checker},
        {"4-bit BMP", files.palettedBmp("p4.bmp", 4, 11, 6, sixteen, ramp16), sixteen, ramp16},
        {"8-bit colour BMP", files.palettedBmp("p8.bmp", 8, 9, 7, sixteen, ramp16), sixteen, ramp16},
        {"8-bit grey BMP", files.palettedBmp("g8.bmp", 8, 17, 9, greys, ramp256), greys, ramp256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto load = CadreImage::loadPicture(c.path);
        ASSERT_TRUE(load.ok()) << load.description.toStdString();
        EXPECT_EQ(load.image.format(), QImage::Format_RGB32);
        for (int y = 0; y < load.image.height(); ++y)
            for (int x = 0; x < load.image.width(); ++x)
                ASSERT_EQ(load.image.pixel(x, y), c.palette[c.index(x, y)] | 0xFF000000u)
                    << "at " << x << ", " << y;
    }

    // A greyscale JPEG reads back its greys.
    QImage grey(32, 16, QImage::Format_Grayscale8);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 16; ++y)
            grey.setPixel(x, y, x < 16 ? qRgb(60, 60, 60) : qRgb(190, 190, 190));
    const auto jpg = CadreImage::loadPicture(files.jpeg("grey.jpg", grey));
    ASSERT_TRUE(jpg.ok()) << jpg.description.toStdString();
    EXPECT_EQ(jpg.image.format(), QImage::Format_RGB32);
    for (QPoint p : {QPoint(4, 8), QPoint(27, 8)}) {
        const QRgb c = jpg.image.pixel(p);
        EXPECT_NEAR(qRed(c), p.x() < 16 ? 60 : 190, 3);
        EXPECT_EQ(qRed(c), qGreen(c));
        EXPECT_EQ(qRed(c), qBlue(c));
    }

    // A 32-bit BMP with an alpha byte loads opaque, its colours as they are.
    const auto alpha = CadreImage::loadPicture(files.alphaBmp());
    ASSERT_TRUE(alpha.ok()) << alpha.description.toStdString();
    EXPECT_EQ(alpha.image.format(), QImage::Format_RGB32);
    EXPECT_EQ(alpha.image.pixel(1, 1), qRgb(200, 100, 50));
}

// 16- and 32-bit BMPs: each channel read through its mask and scaled from
// its own range to 0–255, rounded to the nearest (a channel of 5, 6 or 10
// bits is not a byte's top bits); a mask wider than 16 bits too.
TEST(CadreImage, MaskedBmpsScaleEachChannelToAByte)
{
    PictureFixtures files;
    const struct {
        const char* what;
        int bits;
        QList<quint32> masks;
        quint32 stored[4];
        QRgb expected[4];
    } cases[] = {
        {"16 bits, 5-5-5",
         16,
         {},
         {0x7C00, 0x03E0, 0x0010, 0x4210},
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 132), qRgb(132, 132, 132)}},
        {"16 bits, 5-6-5",
         16,
         {0xF800, 0x07E0, 0x001F},
         {0xF800, 0x0400, 0x001F, 0x0821},
         {qRgb(255, 0, 0), qRgb(0, 130, 0), qRgb(0, 0, 255), qRgb(8, 4, 8)}},
        {"32 bits, 8-8-8",
         32,
         {0x00FF0000, 0x0000FF00, 0x000000FF},
         {0x00C86432, 0x00010203, 0xFFFFFFFF, 0},
         {qRgb(200, 100, 50), qRgb(1, 2, 3), qRgb(255, 255, 255), qRgb(0, 0, 0)}},
        {"32 bits, 10-10-10",
         32,
         {0x3FF00000, 0x000FFC00, 0x000003FF},
         {0x20000000, 0x00080000, 0x00000001, 0x3FFFFFFF},
         {qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)}},
        {"32 bits, red on 20 bits",
         32,
         {0xFFFFF000, 0x00000F00, 0x000000FF},
         {0x80000000, 0x00001800, 0x00000080, 0x00000FFF},
         {qRgb(128, 0, 0), qRgb(0, 136, 0), qRgb(0, 0, 128), qRgb(0, 255, 255)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto load = CadreImage::loadPicture(files.maskedBmp(
            QStringLiteral("m.bmp"), c.bits, 4, 2, c.masks, [&c](int x, int) { return c.stored[x]; }));
        ASSERT_TRUE(load.ok()) << load.description.toStdString();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(rgbOf(load.image.pixel(x, y)), rgbOf(c.expected[x])) << "at " << x << ", " << y;
    }
}

TEST(CadreImage, AppliesThePhotographsOrientation)
{
    PictureFixtures files;
    const auto load = CadreImage::loadPicture(files.rotatedJpeg());
    ASSERT_TRUE(load.ok()) << load.description.toStdString();
    // The left (red) half turned a quarter clockwise is the top half.
    ASSERT_EQ(load.image.size(), QSize(20, 40));
    EXPECT_GT(qRed(load.image.pixel(10, 5)), 200);
    EXPECT_GT(qBlue(load.image.pixel(10, 35)), 200);
}

TEST(CadreImage, CompleteJpegWithDataAfterItsEnd)
{
    PictureFixtures files;
    const auto load = CadreImage::loadPicture(files.jpegWithTrailer());
    ASSERT_TRUE(load.ok()) << load.description.toStdString();
    EXPECT_EQ(load.image.size(), QSize(32, 24));
    EXPECT_NEAR(qRed(load.image.pixel(10, 10)), 200, 3);
}

TEST(CadreImage, LargePicturesAreKeptAtAWorkingSize)
{
    PictureFixtures files;
    // A 48-megapixel photograph: past what Qt's default decoding limit allows.
    const auto photo = CadreImage::loadPicture(files.plainGreyJpeg(8000, 6000));
    ASSERT_TRUE(photo.ok()) << photo.description.toStdString();
    EXPECT_EQ(photo.image.size(), QSize(4096, 3072));
    EXPECT_EQ(photo.image.pixel(2000, 1500), qRgb(128, 128, 128));

    // The size kept, and the same rule for a format decoded whole first.
    EXPECT_EQ(CadreImage::keptSize(QSize(4096, 100), 4096), QSize(4096, 100));
    EXPECT_EQ(CadreImage::keptSize(QSize(8000, 6000), 4096), QSize(4096, 3072));
    EXPECT_EQ(CadreImage::keptSize(QSize(100000, 10), 4096), QSize(4096, 2));
    CadreImage::LoadLimits small;
    small.maxKeptSide = 16;
    const auto bmp = CadreImage::loadPicture(files.bmp("big.bmp", plainPicture(64, 48, 200, 100, 50)), small);
    ASSERT_TRUE(bmp.ok()) << bmp.description.toStdString();
    EXPECT_EQ(bmp.image.size(), QSize(16, 12));
    EXPECT_EQ(bmp.image.pixel(8, 6), qRgb(200, 100, 50));

    // What could only be decoded whole past the limit is refused before
    // decoding: a format Qt reads whole (a portable pixmap) and a progressive
    // JPEG, whose every DCT coefficient is held until its last scan; a BMP, a
    // PNG, an interlaced PNG (kept as its passes come) and a baseline JPEG
    // are decoded a row at a time and pass.
    const QString ppm = files.ppm("big.ppm", plainPicture(64, 48, 200, 100, 50));
    small.decodeBytes = 64 * 48 * 4 - 1;
    const auto refused = CadreImage::loadPicture(ppm, small);
    EXPECT_EQ(refused.errorNumber, CadreImage::kErrOutOfMemory);
    EXPECT_TRUE(refused.description.contains(QStringLiteral("64 × 48"))) << refused.description.toStdString();
    EXPECT_TRUE(refused.image.isNull());
    small.decodeBytes = 1024 * 1024;
    EXPECT_TRUE(CadreImage::loadPicture(ppm, small).ok());

    // 640 × 480 with its colours at half resolution: 4800 blocks of
    // brightness and 1200 of each colour, 128 bytes a block, about 0.9 MB.
    CadreImage::LoadLimits tight;
    tight.maxKeptSide = 64;
    tight.decodeBytes = 512 * 1024;
    const QImage noise = noisePicture(640, 480, 3);
    const auto progressive = CadreImage::loadPicture(files.progressiveJpeg("p.jpg", noise), tight);
    EXPECT_EQ(progressive.errorNumber, CadreImage::kErrOutOfMemory) << progressive.description.toStdString();
    EXPECT_TRUE(progressive.image.isNull());
    EXPECT_TRUE(CadreImage::loadPicture(files.jpeg("b.jpg", noise), tight).ok());
    EXPECT_TRUE(CadreImage::loadPicture(files.bmp("b.bmp", noise), tight).ok());
    EXPECT_TRUE(CadreImage::loadPicture(files.png("b.png", noise), tight).ok());
    EXPECT_TRUE(
        CadreImage::loadPicture(
            files.craftedPng("i.png", {.colourType = 2, .interlaced = true, .width = 640, .height = 480}),
            tight)
            .ok());
    tight.decodeBytes = 8 * 1024 * 1024;
    const auto roomy = CadreImage::loadPicture(files.path("p.jpg"), tight);
    ASSERT_TRUE(roomy.ok()) << roomy.description.toStdString();
    EXPECT_EQ(roomy.fullSize, QSize(640, 480));
}

TEST(CadreImage, RefusesEachBadInput)
{
    PictureFixtures files;
    const struct {
        const char* what;
        QString path;
        int number;
        const char* describes;
    } cases[] = {
        {"truncated JPEG", files.truncatedJpeg(), 481, "incomplet"},
        {"JPEG cut inside its header", files.jpegCutInHeader(), 481, "incomplet"},
        {"truncated BMP", files.truncatedBmp(), 481, "incomplet"},
        {"BMP header only", files.hugeBmp(100), 481, "incomplet"},
        {"text named .bmp", files.textNamedBmp(), 481, "Image incorrecte"},
        {"empty file", files.emptyFile(), 481, "vide"},
        {"1 x 1 picture", files.onePixel(), 481, "trop petite"},
        {"20000 x 20000 BMP header", files.hugeBmp(20000), 481, "Image incorrecte"},
        {"vanished file", files.vanishedFile(), 53, "introuvable"},
        {"a folder", files.path(""), 481, "Image incorrecte"},
        // Its codes would be decoded whatever the screen shows of them.
        {"GIF picture of 65535 x 65535 on a 2 x 2 screen", files.gifFrameLargerThanScreen(65535), 481,
         "65535 × 65535 pixels, plus de 200 mégapixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto load = CadreImage::loadPicture(c.path);
        EXPECT_FALSE(load.ok());
        EXPECT_TRUE(load.image.isNull());
        EXPECT_EQ(load.errorNumber, c.number);
        EXPECT_TRUE(load.description.contains(QString::fromUtf8(c.describes)))
            << load.description.toStdString();
    }
}

TEST(CadreImage, ErrorBoxText)
{
    EXPECT_EQ(CadreImage::loadErrorText(481, QStringLiteral("Image incorrecte"), QStringLiteral("frmQuadri")),
              QStringLiteral(
                  "Erreur n°481 : Image incorrecte\r\ndans la procédure cmdOpen_Clik du module frmQuadri."));
}

// ---- pictures from outside ------------------------------------------------------

// Every row of the file reaches the caller at full size, however small the
// picture is kept; the load tells the file's own size, upright.
TEST(CadreImage, EveryRowOfTheFileIsSeenWhateverSizeIsKept)
{
    PictureFixtures files;
    QList<QRgb> palette{qRgb(255, 0, 0), qRgb(0, 0, 255)};
    QByteArray stripes; // each row 2000 red then 4000 blue
    for (int y = 0; y < 4000; ++y) {
        appendRuns(stripes, 2000, 0);
        appendRuns(stripes, 4000, 1);
        stripes.append("\0\0", 2);
    }
    const struct {
        const char* what;
        QString path;
        QSize size;
    } cases[] = {
        {"baseline JPEG", files.plainGreyJpeg(6000, 4000), {6000, 4000}},
        {"run-length BMP", files.rleBmp("stripes.bmp", 8, 6000, 4000, palette, stripes), {6000, 4000}},
        {"turned JPEG", files.rotatedJpeg(), {20, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CadreImage::FullSizeRows rows;
        qint64 pixels = 0;
        qint64 red = 0;
        rows.each = [&](const QRgb* row, int width) {
            pixels += width;
            red += std::count(row, row + width, qRgb(255, 0, 0));
        };
        const auto load = CadreImage::loadPicture(c.path, {}, &rows);
        ASSERT_TRUE(load.ok()) << load.description.toStdString();
        EXPECT_EQ(load.fullSize, c.size);
        EXPECT_EQ(load.image.size(), CadreImage::keptSize(c.size, 4096));
        EXPECT_EQ(pixels, qint64(c.size.width()) * c.size.height());
        EXPECT_EQ(rows.done.load(), rows.rows.load());
        if (c.path.endsWith(QStringLiteral("stripes.bmp"))) {
            EXPECT_EQ(red, 8000000);
            // The kept picture is the file's reduced, red over a third of it.
            EXPECT_EQ(load.image.pixel(10, 10), qRgb(255, 0, 0));
            EXPECT_EQ(load.image.pixel(4000, 10), qRgb(0, 0, 255));
        }
    }
}

// A header that claims far more than its file can hold, or more than the
// program takes, is refused from the header alone.
TEST(CadreImage, RefusesHeadersClaimingTooMuch)
{
    PictureFixtures files;
    const struct {
        const char* what;
        QString path;
        const char* describes;
    } cases[] = {
        {"progressive JPEG of 40000 x 40000", files.lyingProgressiveJpeg(40000, 40000), "40000 × 40000"},
        {"progressive JPEG of 20000 x 20000", files.lyingProgressiveJpeg(20000, 20000), "20000 × 20000"},
        {"progressive JPEG of 12000 x 12000", files.lyingProgressiveJpeg(12000, 12000), "octets"},
        {"run-length BMP of 16384 x 16384", files.lyingRleBmp(16384), "16384 × 16384"},
        {"run-length BMP of 4000 x 4000", files.lyingRleBmp(4000), "octets"},
        {"GIF of 20000 x 3000", files.lyingGif(20000, 3000), "octets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.path.isEmpty());
        const auto load = CadreImage::loadPicture(c.path);
        EXPECT_EQ(load.errorNumber, CadreImage::kErrInvalidPicture);
        EXPECT_TRUE(load.image.isNull());
        EXPECT_TRUE(load.description.startsWith(QStringLiteral("Image incorrecte")))
            << load.description.toStdString();
        EXPECT_TRUE(load.description.contains(QString::fromUtf8(c.describes)))
            << load.description.toStdString();
    }
}

// A picture is shown only when its decoder read it whole: data cut short, or
// leading outside the picture, fail the load.
TEST(CadreImage, RefusesDataCutShortOrLeadingOutside)
{
    PictureFixtures files;
    const QList<QRgb> four = fourColours();
    const QByteArray gif = files.redAboveBlueGif();
    const struct {
        const char* what;
        QString path;
        const char* describes;
    } cases[] = {
        {"JPEG whose scan stops early", files.shortScanJpeg(), "corrompues"},
        {"run-length BMP ending early", files.rleBmpEndingEarly(8), "incomplet"},
        {"run-length BMP jumping below the picture", files.rleBmpJumpingBelow(), "corrompues"},
        {"run-length BMP jumping past the row's end",
         files.rleBmp("right.bmp", 8, 8, 6, four, QByteArray("\x00\x02\x09\x00\x00\x01", 6)), "corrompues"},
        {"run-length BMP with a run past the row's padding", files.rleBmpRunningPastThePadding(),
         "corrompues"},
        {"run-length BMP with pixels given past the row's padding",
         files.rleBmp("longer.bmp", 8, 6, 6, four, QByteArray("\x00\x09\1\1\1\1\1\1\1\1\1\0\x00\x01", 14)),
         "corrompues"},
        {"4-bit run-length BMP with a run past the row's padding",
         files.rleBmp("long4.bmp", 4, 7, 6, four, QByteArray("\x09\x11\x00\x01", 4)), "corrompues"},
        {"run-length BMP jumping from the padding", files.rleBmpJumpingFromThePadding(), "corrompues"},
        {"4-bit run-length BMP ending early", files.rleBmpEndingEarly(4), "incomplet"},
        {"GIF cut short, named .bmp", files.raw("cutgif.bmp", gif.left(gif.size() * 6 / 10)), "incomplet"},
        {"GIF whose codes stop after a third of their blocks", files.gifWhoseCodesStopEarly(),
         "(fichier GIF incomplet)"},
        {"progressive JPEG ending after two scans", files.progressiveJpegWithoutItsLaterScans(),
         "(fichier JPEG incomplet)"},
        {"JPEG of one scan per component ending after the first",
         files.sequentialJpegWithoutItsLaterComponents(), "(fichier JPEG incomplet)"},
        {"12-bit JPEG", files.twelveBitJpeg(), "(variante du format JPEG non prise en charge)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto load = CadreImage::loadPicture(c.path);
        EXPECT_EQ(load.errorNumber, CadreImage::kErrInvalidPicture);
        EXPECT_TRUE(load.image.isNull());
        EXPECT_TRUE(load.description.contains(QString::fromUtf8(c.describes)))
            << load.description.toStdString();
    }
    // The same GIF whole is a picture.
    const auto whole = CadreImage::loadPicture(files.raw("whole.gif", gif));
    ASSERT_TRUE(whole.ok()) << whole.description.toStdString();
    EXPECT_EQ(whole.image.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(whole.image.pixel(5, 25), qRgb(0, 0, 255));
}

// Run-length encoded BMPs: runs, pixels given one by one, jumps and early
// ends of rows and of the picture; what the file skips is palette entry 0,
// never what the memory held before.
TEST(CadreImage, RunLengthBmpsAndThePixelsTheySkip)
{
    PictureFixtures files;
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(i, 1, 2));
    palette[0] = qRgb(10, 20, 30);
    palette[1] = qRgb(255, 0, 0);
    palette[2] = qRgb(0, 255, 0);
    palette[3] = qRgb(0, 0, 255);
    const QRgb bg = palette[0], r = palette[1], g = palette[2], b = palette[3];

    // 8 bits, 100 × 50, bottom row first: a full red row; three pixels given
    // one by one then the end of the row; a jump of 2 right and 1 down; two
    // green; the end of the picture.
    QByteArray eight;
    eight.append("\x64\x01\x00\x00", 4);
    eight.append("\x00\x03\x02\x01\x02\x00\x00\x00", 8);
    eight.append("\x00\x02\x02\x01\x02\x02\x00\x01", 8);
    // Memory the picture may be given is filled with another entry first.
    for (int i = 0; i < 16; ++i) {
        std::vector<char*> blocks;
        for (int k = 0; k < 8; ++k) {
            blocks.push_back(static_cast<char*>(std::malloc(100 * 50)));
            std::memset(blocks.back(), 0xAB, 100 * 50);
        }
        for (char* block : blocks)
            std::free(block);
    }
    const auto load8 = CadreImage::loadPicture(files.rleBmp("rle8.bmp", 8, 100, 50, palette, eight));
    ASSERT_TRUE(load8.ok()) << load8.description.toStdString();
    const QImage& p = load8.image;
    ASSERT_EQ(p.size(), QSize(100, 50));
    EXPECT_EQ(p.pixel(0, 49), r);
    EXPECT_EQ(p.pixel(99, 49), r);
    EXPECT_EQ(p.pixel(0, 48), g);
    EXPECT_EQ(p.pixel(1, 48), r);
    EXPECT_EQ(p.pixel(2, 48), g);
    EXPECT_EQ(p.pixel(2, 46), g);
    EXPECT_EQ(p.pixel(3, 46), g);
    int skipped = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool set = y == 49 || (y == 48 && x < 3) || (y == 46 && (x == 2 || x == 3));
            if (!set) {
                ASSERT_EQ(p.pixel(x, y), bg) << x << ", " << y;
                ++skipped;
            }
        }
    EXPECT_EQ(skipped, 100 * 50 - 100 - 3 - 2);

    // 4 bits, 8 × 3: a run of alternating entries 1 and 2; five given one by
    // one (1, 2, 3, 1, 2, then a padding byte); the end of the picture.
    QByteArray four("\x08\x12\x00\x00\x00\x05\x12\x31\x20\x00\x00\x00\x00\x01", 14);
    const auto load4 = CadreImage::loadPicture(files.rleBmp("rle4.bmp", 4, 8, 3, palette.mid(0, 16), four));
    ASSERT_TRUE(load4.ok()) << load4.description.toStdString();
    const QRgb bottom[8] = {r, g, r, g, r, g, r, g};
    const QRgb middle[8] = {r, g, b, r, g, bg, bg, bg};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(load4.image.pixel(x, 2), bottom[x]) << x;
        EXPECT_EQ(load4.image.pixel(x, 1), middle[x]) << x;
        EXPECT_EQ(load4.image.pixel(x, 0), bg) << x;
    }
}

// Encoders that encode whole rows write each row at the width of an
// uncompressed row, so that its runs end in the padding past the picture's
// last column: the pixels there are dropped, whether the run is one value or
// pixels given one by one, at 8 bits and at 4.
TEST(CadreImage, RunLengthRowsMayEndInTheirPadding)
{
    PictureFixtures files;
    const QList<QRgb> palette = sixteenColours();
    const struct {
        int bits;
        int width;
        int literal;
    } cases[] = {
        {8, 97, 0}, {8, 98, 0}, {8, 99, 0},  {8, 100, 0}, {8, 97, 3}, {8, 99, 5},
        {4, 97, 0}, {4, 99, 0}, {4, 101, 0}, {4, 103, 0}, {4, 97, 7}, {4, 101, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.bits << " bits, " << c.width << " wide, " << c.literal << " given one by one");
        const int h = 7;
        const auto load = CadreImage::loadPicture(files.paddedRleBmp(c.bits, c.width, c.literal));
        ASSERT_TRUE(load.ok()) << load.description.toStdString();
        ASSERT_EQ(load.image.size(), QSize(c.width, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(load.image.pixel(x, y), palette[bandEntry(x, y)]) << "at " << x << ", " << y;
    }
}

namespace {

// A picture as the loader made it when Qt's readers decoded it: the reader's
// picture with the alpha byte dropped, the colour channels kept as they are.
QImage asQtReadIt(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return CadreImage::toRgb32(reader.read());
}

// The first pixel where two pictures differ, or an empty text.
std::string firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFFu) != (b.pixel(x, y) & 0xFFFFFFu)) {
                std::ostringstream text;
                text << "at " << x << ", " << y << ": " << rgbOf(a.pixel(x, y)) << " for "
                     << rgbOf(b.pixel(x, y));
                return text.str();
            }
    return {};
}

} // namespace

// PNG and GIF files decode to the pixels Qt's readers gave them, for every
// kind of pixel a PNG stores (grey, colour, palette, with alpha, of each bit
// depth, interlaced or not, with a transparent colour or a gamma), and for
// GIFs with the screen's colours, their own, both or none, a transparent
// entry, a picture smaller than the screen, interlaced, among several.
TEST(CadreImage, PngGifAndIconsDecodeToThePixelsQtGaveThem)
{
    PictureFixtures files;
    std::vector<std::pair<std::string, QString>> cases;
    std::map<QString, QString> references; // where the file Qt read is another
    std::map<QString, QRect> groundOf;     // where the picture leaves the screen black
    const struct {
        int type;
        std::vector<int> depths;
    } kinds[] = {{0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};
    int n = 0;
    for (const auto& kind : kinds)
        for (int depth : kind.depths)
            for (bool interlaced : {false, true})
                for (bool transparent : {false, true}) {
                    if (transparent && (kind.type == 4 || kind.type == 6))
                        continue;
                    PngSpec spec;
                    spec.colourType = kind.type;
                    spec.depth = depth;
                    spec.interlaced = interlaced;
                    spec.transparentColour = transparent;
                    std::ostringstream what;
                    what << "PNG type " << kind.type << ", " << depth << " bits"
                         << (interlaced ? ", interlaced" : "") << (transparent ? ", transparent colour" : "");
                    cases.emplace_back(what.str(),
                                       files.craftedPng(QStringLiteral("c%1.png").arg(n++), spec));
                    // Qt's reader shifts the samples of a 16-bit colour PNG
                    // with a transparent colour by one: the file reads as the
                    // same without its transparent colour.
                    if (transparent && kind.type == 2 && depth == 16) {
                        spec.transparentColour = false;
                        references[cases.back().second] =
                            files.craftedPng(QStringLiteral("c%1.png").arg(n++), spec);
                    }
                }
    const auto png = [&](const char* what, PngSpec spec) {
        cases.emplace_back(what, files.craftedPng(QStringLiteral("c%1.png").arg(n++), spec));
    };
    png("PNG of 3 x 2, interlaced", {.colourType = 2, .interlaced = true, .width = 3, .height = 2});
    png("PNG of 9 x 2, grey, interlaced",
        {.colourType = 0, .depth = 4, .interlaced = true, .width = 9, .height = 2});
    png("PNG with gamma 1/2.2", {.colourType = 2, .gamma = 1 / 2.2});
    png("PNG with gamma 1", {.colourType = 2, .gamma = 1.0});
    png("PNG grey with gamma 0.7", {.colourType = 0, .gamma = 0.7});
    png("PNG of 5 entries", {.colourType = 3, .depth = 4, .paletteSize = 5});
    png("PNG of 5 entries, transparent",
        {.colourType = 3, .depth = 8, .transparentColour = true, .paletteSize = 5});
    png("PNG with indices past its palette",
        {.colourType = 3, .depth = 8, .paletteSize = 20, .pastPalette = true});
    png("PNG with indices past its palette, 4 bits",
        {.colourType = 3, .depth = 4, .paletteSize = 5, .pastPalette = true});

    const auto gif = [&](const char* what, GifSpec spec) {
        cases.emplace_back(what, files.craftedGif(QStringLiteral("c%1.gif").arg(n++), spec));
    };
    gif("GIF with the screen's colours", {});
    gif("GIF with its own colours", {.globalColours = false, .localColours = true});
    gif("GIF with both tables", {.localColours = true});
    gif("GIF of 256 colours", {.colourBits = 8});
    gif("GIF of 2 colours", {.colourBits = 1, .background = 1});
    gif("GIF with a transparent entry", {.transparent = 3});
    gif("GIF interlaced", {.screenHeight = 23, .height = 23, .interlaced = true});
    gif("GIF of three pictures", {.frames = 3});
    gif("GIF of three pictures, own colours, transparent",
        {.localColours = true, .transparent = 1, .frames = 3});
    gif("GIF whose picture leaves part of the screen", {.left = 3, .top = 2, .width = 9, .height = 7});
    gif("GIF whose picture leaves part of the screen, transparent",
        {.left = 3, .top = 2, .width = 9, .height = 7, .transparent = 4});
    // Qt's reader fills the rest of the screen from a colour table it has not
    // read yet (whatever the memory held): black here, the picture as Qt's.
    const auto blackGround = [&](const char* what, GifSpec spec) {
        gif(what, spec);
        groundOf[cases.back().second] = QRect(spec.left, spec.top, spec.width, spec.height);
    };
    blackGround("GIF whose picture leaves part of the screen, own colours",
                {.left = 5, .top = 4, .width = 9, .height = 7, .localColours = true});
    gif("GIF whose picture leaves part of the screen, interlaced",
        {.left = 1, .top = 1, .width = 14, .height = 10, .interlaced = true});
    gif("GIF whose picture reaches past the screen", {.left = 10, .top = 8, .width = 9, .height = 7});
    blackGround("GIF whose picture leaves part of the screen, own colours, transparent",
                {.left = 5, .top = 4, .width = 9, .height = 7, .localColours = true, .transparent = 2});
    // Codes of 8 bits over a table of 4 colours: codes past the table.
    {
        QByteArray bytes =
            files.gifBytes(16, 8, {qRgb(200, 10, 10), qRgb(10, 200, 10), qRgb(10, 10, 200), qRgb(90, 90, 90)},
                           [](int x, int y) { return (x + y) % 8; });
        bytes[10] = char(0xF1);
        bytes.remove(13 + 4 * 3, 252 * 3);
        cases.emplace_back("GIF with codes past its colours", files.raw(QStringLiteral("past.gif"), bytes));
    }

    // Icons: one Qt writes (a 32-bit bitmap and its mask), and one whose
    // picture is a PNG file.
    {
        QImage picture(13, 9, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(20 * x, 25 * y, 90));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "ICO"));
        cases.emplace_back("icon of a bitmap", files.raw(QStringLiteral("bitmap.ico"), bytes));
        cases.emplace_back("icon of a PNG",
                           files.iconHolding(files.craftedPng(QStringLiteral("icon.png"), {})));
    }

    for (const auto& [what, path] : cases) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(path.isEmpty());
        const auto reference = references.find(path);
        QImage expected = asQtReadIt(reference == references.end() ? path : reference->second);
        ASSERT_FALSE(expected.isNull());
        if (const auto ground = groundOf.find(path); ground != groundOf.end()) {
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x)
                    if (!ground->second.contains(x, y))
                        expected.setPixel(x, y, qRgb(0, 0, 0));
        }
        const auto load = CadreImage::loadPicture(path);
        ASSERT_TRUE(load.ok()) << load.description.toStdString();
        EXPECT_EQ(load.image.format(), QImage::Format_RGB32);
        EXPECT_EQ(load.fullSize, expected.size());
        EXPECT_EQ(firstDifference(load.image, expected), "");
    }
}

// A PNG of 196 megapixels in one colour, a few hundred kilobytes, loads a row
// at a time: the process grows by the kept picture and a few rows, not by
// the picture at full size; its every row is seen at full size.
TEST(CadreImage, LargePngLoadsWithinTheKeptPicturesMemory)
{
    PictureFixtures files;
    {
        const QString path = files.craftedPng(
            QStringLiteral("large.png"),
            {.colourType = 2, .width = 14000, .height = 14000, .plain = true, .compression = 9});
        CadreImage::FullSizeRows rows;
        qint64 pixels = 0;
        rows.each = [&](const QRgb*, int width) { pixels += width; };
        CadreImage::PictureLoad load;
        const qint64 rise = memoryRiseDuring([&] { load = CadreImage::loadPicture(path, {}, &rows); });
        ASSERT_TRUE(load.ok()) << load.description.toStdString();
        std::cout << "[          ] " << QFileInfo(path).size() / 1024 << " KB, rise " << rise / (1024 * 1024)
                  << " MB\n";
        EXPECT_LT(rise, 200LL * 1024 * 1024);
        EXPECT_EQ(load.fullSize, QSize(14000, 14000));
        EXPECT_EQ(load.image.size(), QSize(4096, 4096));
        EXPECT_EQ(pixels, 14000LL * 14000);
        const QRgb expected = load.image.pixel(0, 0);
        EXPECT_EQ(load.image.pixel(4095, 4095), expected);
        EXPECT_EQ(load.image.pixel(2000, 3000), expected);
    }
}

// What a decoder inflates or gathers stays near the kept picture, whatever
// the file: a PNG's compressed texts are not inflated at all, and an
// interlaced PNG, of one bit or of 16-bit samples with alpha, or an interlaced
// GIF is reduced as its passes come; every pixel still reaches the caller at
// full size, and the picture is the one the file holds.
TEST(CadreImage, TextsAndInterlacedPicturesLoadWithinTheKeptPicturesMemory)
{
    PictureFixtures files;
    // The colour of each large picture, as a small one of the same kind sent
    // row by row gives it.
    const auto colourOf = [&](PngSpec spec) {
        spec.interlaced = false;
        spec.width = spec.height = 3;
        return CadreImage::loadPicture(files.craftedPng(QStringLiteral("small.png"), spec)).image.pixel(0, 0);
    };
    const struct {
        const char* what;
        QString path;
        QSize size;
        QRgb topLeft, bottomRight;
    } cases[] = {
        {"PNG of 100 compressed texts",
         files.pngWithTexts(100),
         {2, 2},
         qRgb(255, 0, 0),
         qRgb(255, 255, 255)},
        {"icon holding a PNG of 100 compressed texts",
         files.iconHolding(files.pngWithTexts(100)),
         {2, 2},
         qRgb(255, 0, 0),
         qRgb(255, 255, 255)},
        {"PNG of 990 compressed texts",
         files.pngWithTexts(990),
         {2, 2},
         qRgb(255, 0, 0),
         qRgb(255, 255, 255)},
        {"interlaced 1-bit grey PNG",
         files.largeInterlacedPng(0, 1),
         {14000, 14000},
         colourOf({.colourType = 0, .depth = 1, .plain = true}),
         colourOf({.colourType = 0, .depth = 1, .plain = true})},
        {"interlaced RGBA PNG of 16-bit samples",
         files.largeInterlacedPng(6, 16),
         {14000, 14000},
         colourOf({.colourType = 6, .depth = 16, .plain = true}),
         colourOf({.colourType = 6, .depth = 16, .plain = true})},
        // Entry 0 of the fixture's screen colours.
        {"interlaced GIF", files.largeInterlacedGif(), {14000, 14000}, qRgb(1, 255, 3), qRgb(1, 255, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.path.isEmpty());
        CadreImage::FullSizeRows rows;
        qint64 pixels = 0;
        rows.each = [&](const QRgb*, int count) { pixels += count; };
        CadreImage::PictureLoad load;
        const qint64 rise = memoryRiseDuring([&] { load = CadreImage::loadPicture(c.path, {}, &rows); });
        ASSERT_TRUE(load.ok()) << load.description.toStdString();
        std::cout << "[          ] " << c.what << ": " << QFileInfo(c.path).size() / 1024 << " KB, rise "
                  << rise / (1024 * 1024) << " MB\n";
        EXPECT_LT(rise, 200LL * 1024 * 1024);
        EXPECT_EQ(load.fullSize, c.size);
        EXPECT_EQ(pixels, qint64(c.size.width()) * c.size.height());
        EXPECT_EQ(rows.done.load(), c.size.height());
        const QSize kept = CadreImage::keptSize(c.size, 4096);
        ASSERT_EQ(load.image.size(), kept);
        EXPECT_EQ(load.image.pixel(0, 0), c.topLeft);
        EXPECT_EQ(load.image.pixel(kept.width() - 1, kept.height() - 1), c.bottomRight);
        if (c.topLeft == c.bottomRight) {
            EXPECT_EQ(load.image.pixel(kept.width() / 2, kept.height() / 3), c.topLeft);
        }
    }
}

// An interlaced PNG or GIF, whose pixels come pass by pass, is kept as the
// same picture sent row by row: at its own size, and averaged down where
// few or many of its pixels fall in each kept one.
TEST(CadreImage, InterlacedPicturesAreKeptAsTheSameSentRowByRow)
{
    PictureFixtures files;
    struct Picture {
        std::string what;
        QString interlaced, rowByRow;
    };
    std::vector<Picture> pictures;
    // The same picture written row by row and interlaced.
    const auto add = [&](const char* what, auto spec) {
        const auto write = [&](const char* way) {
            if constexpr (std::is_same_v<decltype(spec), PngSpec>)
                return files.craftedPng(QStringLiteral("%1%2.png").arg(way).arg(pictures.size()), spec);
            else
                return files.craftedGif(QStringLiteral("%1%2.gif").arg(way).arg(pictures.size()), spec);
        };
        spec.interlaced = false;
        const QString rowByRow = write("r");
        spec.interlaced = true;
        pictures.push_back({what, write("i"), rowByRow});
    };
    add("PNG", PngSpec{.width = 301, .height = 203});
    add("grey PNG of 2 bits", PngSpec{.colourType = 0, .depth = 2, .width = 97, .height = 250});
    add("GIF, picture inside its screen", GifSpec{.screenWidth = 300,
                                                  .screenHeight = 211,
                                                  .left = 7,
                                                  .top = 9,
                                                  .width = 250,
                                                  .height = 190,
                                                  .colourBits = 8});
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.what);
        // Own size; 4 to 12 pixels in each kept one; a thousand or more.
        for (const int side : {4096, 100, 5}) {
            SCOPED_TRACE(side);
            CadreImage::LoadLimits limits;
            limits.maxKeptSide = side;
            const auto interlaced = CadreImage::loadPicture(p.interlaced, limits);
            const auto rowByRow = CadreImage::loadPicture(p.rowByRow, limits);
            ASSERT_TRUE(interlaced.ok()) << interlaced.description.toStdString();
            ASSERT_TRUE(rowByRow.ok()) << rowByRow.description.toStdString();
            EXPECT_EQ(interlaced.image.size(), rowByRow.image.size());
            EXPECT_EQ(firstDifference(interlaced.image, rowByRow.image), "");
        }
    }
}

// libpng's memory running out at any of its allocations, those made before
// the decoder can catch an error among them, fails the load as out of
// memory and never ends the program.
TEST(CadreImage, PngOutOfMemoryAtAnyAllocationFailsTheLoad)
{
    PictureFixtures files;
    const QString path = files.craftedPng("a.png", {.colourType = 3,
                                                    .depth = 4,
                                                    .interlaced = true,
                                                    .transparentColour = true,
                                                    .gamma = 0.5,
                                                    .paletteSize = 5});
    int failing = 0;
    for (;; ++failing) {
        SCOPED_TRACE(failing);
        ASSERT_LT(failing, 1000);
        vb::failPngAllocationAfter(failing);
        const auto load = CadreImage::loadPicture(path);
        vb::failPngAllocationAfter(-1);
        if (load.ok())
            break;
        EXPECT_EQ(load.errorNumber, CadreImage::kErrOutOfMemory) << load.description.toStdString();
    }
    EXPECT_GE(failing, 3);
}

// A BMP stored top row first (a negative height) is an ordinary picture.
TEST(CadreImage, LoadsATopDownBmp)
{
    PictureFixtures files;
    QImage picture = plainPicture(160, 120, 0, 0, 255);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 160; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    picture.setPixel(159, 0, qRgb(0, 255, 0));
    const auto load = CadreImage::loadPicture(files.topDownBmp("topdown.bmp", picture));
    ASSERT_TRUE(load.ok()) << load.description.toStdString();
    EXPECT_EQ(load.fullSize, QSize(160, 120));
    ASSERT_EQ(load.image.size(), QSize(160, 120));
    EXPECT_EQ(load.image.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(load.image.pixel(159, 0), qRgb(0, 255, 0));
    EXPECT_EQ(load.image.pixel(5, 115), qRgb(0, 0, 255));
}

// Qt's reader limit is the program's, set once at start-up: reading a picture
// (on whichever thread) leaves it as it is, and a format Qt decodes is held
// to it before decoding.
TEST(CadreImage, ReadingLeavesQtsReaderLimitAsSet)
{
    PictureFixtures files;
    const int previous = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    const QString ppm = files.ppm("wide.ppm", plainPicture(600, 600, 1, 2, 3));
    const auto overLimit = CadreImage::loadPicture(ppm);
    const auto bmp = CadreImage::loadPicture(files.bmp("small.bmp", plainPicture(8, 8, 1, 2, 3)));
    const int after = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(previous);

    EXPECT_EQ(after, 1);
    EXPECT_TRUE(bmp.ok()) << bmp.description.toStdString();
    EXPECT_EQ(overLimit.errorNumber, CadreImage::kErrOutOfMemory) << overLimit.description.toStdString();
    EXPECT_TRUE(overLimit.image.isNull());
    const auto within = CadreImage::loadPicture(ppm);
    ASSERT_TRUE(within.ok()) << within.description.toStdString();
    EXPECT_EQ(within.image.pixel(300, 300), qRgb(1, 2, 3));
}
