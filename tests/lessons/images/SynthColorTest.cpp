#include "lessons/images/SynthColor.h"
#include "PixelChecks.h"

#include "colour/RGBHSV.h"
#include "platform/surface/Surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

using namespace images_test;

// ---- grey scales ----------------------------------------------------------------

TEST(GreyScale, GrayLevelOfTheListedColours)
{
    const struct {
        Rgb in;
        int level;
    } cases[] = {{{0, 0, 0}, 1},    {{255, 255, 255}, 255}, {{255, 0, 0}, 77},     {{0, 255, 0}, 150},
                 {{0, 0, 255}, 28}, {{128, 128, 128}, 128}, {{200, 100, 50}, 125}, {{55, 155, 205}, 130}};
    for (const auto& c : cases)
        EXPECT_EQ(rgbOfColour(images::SynthColor::GrayLevel(vb::RGB(c.in.r, c.in.g, c.in.b))),
                  (Rgb{c.level, c.level, c.level}))
            << c.in;
}

// The pass writes, for every pixel, the weighted grey and the grey of each
// channel; each single version is the same picture as the pass's.
TEST(GreyScale, FourVersionsOfEveryPixel)
{
    QImage picture(17, 5, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 15, y * 60, (x * y * 37) & 0xFF));
    picture.setPixel(0, 0, qRgb(200, 100, 50));

    std::array<QImage, 4> grays;
    ASSERT_TRUE(images::SynthColor::CalculGris(picture, grays));
    EXPECT_EQ(rgbOf(grays[0].pixel(0, 0)), (Rgb{125, 125, 125}));
    EXPECT_EQ(rgbOf(grays[1].pixel(0, 0)), (Rgb{200, 200, 200}));
    EXPECT_EQ(rgbOf(grays[2].pixel(0, 0)), (Rgb{100, 100, 100}));
    EXPECT_EQ(rgbOf(grays[3].pixel(0, 0)), (Rgb{50, 50, 50}));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const vb::Color c = images::SynthColor::GrayLevel(vb::RGB(qRed(p), qGreen(p), qBlue(p)));
            ASSERT_EQ(rgbOf(grays[0].pixel(x, y)), rgbOfColour(c));
            ASSERT_EQ(qRed(grays[1].pixel(x, y)), qRed(p));
            ASSERT_EQ(qGreen(grays[2].pixel(x, y)), qGreen(p));
            ASSERT_EQ(qBlue(grays[3].pixel(x, y)), qBlue(p));
        }
    for (int k = 0; k < 4; ++k) {
        QImage one;
        ASSERT_TRUE(images::SynthColor::GrayScale(picture, one, images::SynthColor::GrayKind(k)));
        EXPECT_EQ(one, grays[std::size_t(k)]) << k;
    }
}

// ---- dichromat simulation --------------------------------------------------------

TEST(Dichromat, TableOfTheListedColours)
{
    const struct {
        Rgb in, protanope, deuteranope;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{255, 255, 255}, {253, 253, 253}, {244, 244, 244}},
        {{128, 128, 128}, {127, 127, 127}, {123, 123, 123}},
        {{255, 0, 0}, {28, 28, 1}, {71, 71, 0}},
        {{0, 255, 0}, {225, 225, 0}, {173, 173, 5}},
        {{0, 0, 255}, {0, 0, 253}, {0, 0, 244}},
        {{255, 255, 0}, {253, 253, 0}, {244, 244, 0}},
        {{0, 255, 255}, {225, 225, 252}, {173, 173, 250}},
        {{255, 0, 255}, {28, 28, 254}, {71, 71, 239}},
        {{200, 100, 50}, {110, 110, 50}, {124, 124, 46}},
    };
    for (const auto& c : cases) {
        Rgb p, d;
        images::SynthColor::SimulProtanopie(c.in.r, c.in.g, c.in.b, p.r, p.g, p.b);
        images::SynthColor::SimulDeuteranopie(c.in.r, c.in.g, c.in.b, d.r, d.g, d.b);
        EXPECT_EQ(p, c.protanope) << c.in;
        EXPECT_EQ(d, c.deuteranope) << c.in;
    }

    // The pass gives every pixel both versions.
    QImage picture(static_cast<int>(std::size(cases)), 2, QImage::Format_RGB32);
    for (int x = 0; x < picture.width(); ++x) {
        const Rgb in = cases[std::size_t(x)].in;
        picture.setPixel(x, 0, qRgb(in.r, in.g, in.b));
        picture.setPixel(x, 1, qRgb(in.b, in.g, in.r));
    }
    QImage prot, deut;
    ASSERT_TRUE(images::SynthColor::SimulationDichromatisme(picture, prot, deut));
    for (int x = 0; x < picture.width(); ++x) {
        EXPECT_EQ(rgbOf(prot.pixel(x, 0)), cases[std::size_t(x)].protanope);
        EXPECT_EQ(rgbOf(deut.pixel(x, 0)), cases[std::size_t(x)].deuteranope);
        const QRgb q = picture.pixel(x, 1);
        Rgb d;
        images::SynthColor::SimulDeuteranopie(qRed(q), qGreen(q), qBlue(q), d.r, d.g, d.b);
        EXPECT_EQ(rgbOf(deut.pixel(x, 1)), d);
    }
}

// The pass computes each channel as a linear form of the pixel; for every
// 24-bit colour it gives the step-by-step routines' results.
TEST(DichromatSweep, PassAgreesWithTheRoutinesForEveryColour)
{
    QImage picture(256, 256, QImage::Format_RGB32);
    QImage prot, deut;
    int mismatches = 0;
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(g));
            for (int b = 0; b < 256; ++b)
                row[b] = qRgb(r, g, b);
        }
        ASSERT_TRUE(images::SynthColor::SimulationDichromatisme(picture, prot, deut));
        for (int g = 0; g < 256; ++g) {
            const auto* p = reinterpret_cast<const QRgb*>(prot.constScanLine(g));
            const auto* d = reinterpret_cast<const QRgb*>(deut.constScanLine(g));
            for (int b = 0; b < 256; ++b) {
                Rgb ep, ed;
                images::SynthColor::SimulProtanopie(r, g, b, ep.r, ep.g, ep.b);
                images::SynthColor::SimulDeuteranopie(r, g, b, ed.r, ed.g, ed.b);
                if ((rgbOf(p[b]) != ep || rgbOf(d[b]) != ed) && ++mismatches < 5)
                    ADD_FAILURE() << Rgb{r, g, b} << ": " << rgbOf(p[b]) << " " << rgbOf(d[b]);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// ---- hue histogram ----------------------------------------------------------------

// The fast bin is the hue of RGBHSV::ToHsv rounded halves to even, for every
// 24-bit colour: ties at k + 0.5 degrees are where a shortcut would differ.
TEST(HueHistogramSweep, BinIsTheRoundedHueOfEveryColour)
{
    EXPECT_EQ(images::SynthColor::hueBin(255, 0, 0), 0);
    EXPECT_EQ(images::SynthColor::hueBin(255, 0, 1), 360);
    EXPECT_EQ(images::SynthColor::hueBin(128, 128, 128), 0);
    EXPECT_EQ(images::SynthColor::hueBin(0, 255, 0), 120);
    // Rows of 65536 colours each, so that the row loop runs as it does on a picture.
    int mismatches = 0;
    RGBHSV c;
    std::vector<QRgb> row(65536);
    std::vector<std::int32_t> bins(row.size());
    for (int r = 0; r < 256; ++r) {
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = qRgb(r, int(i >> 8), int(i & 0xFF));
        images::SynthColor::hueBins(row.data(), bins.data(), int(row.size()));
        for (std::size_t i = 0; i < row.size(); ++i) {
            c.Red = std::int16_t(r), c.Green = std::int16_t(i >> 8), c.Blue = std::int16_t(i & 0xFF);
            c.ToHsv();
            const int expected = static_cast<int>(std::nearbyint(static_cast<double>(c.Hue)));
            if (bins[i] != expected && ++mismatches < 5)
                ADD_FAILURE() << r << ", " << c.Green << ", " << c.Blue << ": " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Counts add up to the pixel count, for the picture and for its negative; the
// negative pass also gives the negative picture.
TEST(HueHistogram, CountsOfAPictureAndOfItsNegative)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(128, 128, 128));
    for (int x = 0; x < 40; ++x)
        picture.setPixel(x, 0, qRgb(255, 0, 0));
    for (int x = 0; x < 10; ++x)
        picture.setPixel(x, 1, qRgb(255, 0, 1));
    picture.setPixel(5, 5, qRgb(0, 255, 0));

    images::SynthColor::HueCounts counts{};
    counts[7] = 99; // cleared by the pass
    ASSERT_TRUE(images::SynthColor::CalculHisto(picture, counts));
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}), 40 * 30);
    EXPECT_EQ(counts[0], 40 * 30 - 10 - 1);
    EXPECT_EQ(counts[360], 10);
    EXPECT_EQ(counts[120], 1);
    EXPECT_EQ(counts[7], 0);

    QImage negative;
    ASSERT_TRUE(images::SynthColor::CalculHistoNegatif(picture, negative, counts));
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}), 40 * 30);
    EXPECT_EQ(rgbOf(negative.pixel(5, 5)), (Rgb{255, 0, 255}));
    EXPECT_EQ(rgbOf(negative.pixel(0, 0)), (Rgb{0, 255, 255}));
    EXPECT_EQ(counts[180], 40 + 10); // cyan, and (0, 255, 254) rounds to 180
    EXPECT_EQ(counts[300], 1);
    EXPECT_EQ(counts[0], 40 * 30 - 40 - 10 - 1); // the grey 127

    // A stopped pass says so.
    EXPECT_FALSE(images::SynthColor::CalculHisto(picture, counts, [](int y) { return y < 3; }));
}

TEST(HueHistogram, ScaleTop)
{
    // t itself (zoom 1000) to T.
    const std::pair<std::int64_t, std::int64_t> steps[] = {{347, 400},   {400, 500}, {95, 100}, {999, 1000},
                                                           {1000, 2000}, {5, 6},     {0, 1},    {1, 2}};
    for (const auto& [t, T] : steps)
        EXPECT_EQ(images::SynthColor::scaleTop(t, 1000), T) << t;
    // Halves to even: 5 × 100 / 1000 = 0.5 gives t = 0; 15 × 100 / 1000 = 1.5 gives 2.
    EXPECT_EQ(images::SynthColor::scaleTop(5, 100), 1);
    EXPECT_EQ(images::SynthColor::scaleTop(15, 100), 3);
    // 2.3 megapixels of one hue at the top zoom: past 32 bits while scaling.
    EXPECT_EQ(images::SynthColor::scaleTop(2'304'000, 1000), 3'000'000);
    EXPECT_EQ(images::SynthColor::scaleTop(2'304'000, 200), 500'000);
}

// The chart: with one pixel counted and the zoom at the top (T = 2) the bar of
// its hue reaches half the height; a huge count of one hue stays below the top
// line at the top zoom and is cut at the top line at the default zoom. Hues
// and heights are picked off the dotted grids.
TEST(HueHistogram, ChartBars)
{
    const auto hueColour = [](int h) {
        RGBHSV c;
        c.Hue = float(h), c.Saturation = 100, c.Value = 100;
        c.ToRgb();
        return Rgb{c.Red, c.Green, c.Blue};
    };
    vb::Surface chart(425, 300);
    const auto colourAt = [&](double x, double y) { return rgbOfColour(chart.Point(x, y)); };
    images::SynthColor::HueCounts counts{};
    counts[130] = 1;
    images::SynthColor::DessinHisto(chart, counts, 1000);
    EXPECT_EQ(colourAt(130, 450), hueColour(130));
    EXPECT_NE(colourAt(130, 550), hueColour(130));

    counts.fill(0);
    counts[70] = 5'000'000;
    counts[250] = 2'000'000;
    images::SynthColor::DessinHisto(chart, counts, 1000);
    EXPECT_EQ(colourAt(70, 820), hueColour(70)); // 5/6 of the height
    EXPECT_NE(colourAt(70, 850), hueColour(70));
    EXPECT_EQ(colourAt(250, 320), hueColour(250)); // 2/6
    EXPECT_NE(colourAt(250, 350), hueColour(250));
    images::SynthColor::DessinHisto(chart, counts, 200);
    EXPECT_EQ(colourAt(70, 990), hueColour(70));
    EXPECT_EQ(colourAt(250, 990), hueColour(250));
}
