#include "PictureFixtures.h"
#include "PixelChecks.h"

#include "lessons/images/CadreImage.h"
#include "lessons/images/Decomposition_RVB.h"
#include "lessons/images/Quadrichromie_CMJN.h"

#include <gtest/gtest.h>

#include <cmath>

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

// The pass uses a table of levels; it must give what the per-pixel formula
// gives, on a grid through the whole colour cube and its edges.
TEST(Quadrichromie, PassMatchesThePixelFormula)
{
    const int steps[] = {0, 1, 2, 50, 64, 100, 127, 128, 129, 200, 254, 255};
    const int n = int(std::size(steps));
    QImage source(n * n, n, QImage::Format_RGB32);
    for (int r = 0; r < n; ++r)
        for (int g = 0; g < n; ++g)
            for (int b = 0; b < n; ++b)
                source.setPixel(r * n + g, b, qRgb(steps[r], steps[g], steps[b]));
    std::array<QImage, 15> plates;
    ASSERT_TRUE(Quadrichromie_CMJN::CalculCMJN(source, plates));
    for (int plate = 0; plate < 15; ++plate) {
        ASSERT_EQ(plates[std::size_t(plate)].size(), source.size());
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QRgb p = source.pixel(x, y);
                ASSERT_EQ(rgbOf(plates[std::size_t(plate)].pixel(x, y)),
                          rgbOf(Quadrichromie_CMJN::plateColour(plate, qRed(p), qGreen(p), qBlue(p))))
                    << "plate " << plate << " pixel " << rgbOf(p);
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
        {"text named .bmp", files.textNamedBmp(), 481, "Image incorrecte"},
        {"empty file", files.emptyFile(), 481, "vide"},
        {"1 x 1 picture", files.onePixel(), 481, "trop petite"},
        {"greyscale BMP", files.greyBmp(), 481, "niveaux de gris"},
        {"paletted BMP", files.palettedBmp(), 481, "palette"},
        {"alpha BMP", files.alphaBmp(), 481, "transparence"},
        {"20000 x 20000 JPEG", files.hugeJpeg(), 7, "20000 × 20000"},
        {"10000 x 10000 BMP", files.hugeBmp(10000), 7, "10000 × 10000"},
        // Qt's BMP reader itself refuses more than 16384² pixels.
        {"20000 x 20000 BMP", files.hugeBmp(20000), 481, "Image incorrecte"},
        {"vanished file", files.vanishedFile(), 53, "introuvable"},
        {"a folder", files.path(""), 481, "Image incorrecte"},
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
