// Pixel passes of the picture windows on a 12-megapixel photograph-sized
// picture (4000 × 3000): the negative, the RGB component split (seven
// pictures) and the four-colour separation (fifteen plates). The result
// pictures are allocated once before timing and reused, as a window reuses
// them from pass to pass; the *FreshResults variants include allocating them
// (on this sandbox the first touch of fresh memory dominates that figure).
// A window works on a picture fitted into its slide, a few hundred pixels
// each way: the *InWindow variants run a 640 × 480 pass through the window's
// own pass code (progress bar, events let run), read against the same pass
// run bare, and the *FreshResults variant at that size shows what a resize,
// which makes the result pictures anew, adds to a pass. The BMP decoder is
// timed on the same photograph stored at 24, 32 and 16 bits a pixel.

#include "GuiBenchmarkMain.h"
#include "ReferenceBenchmarks.h"
#include "lessons/images/CadreImage.h"
#include "lessons/images/Decomposition_RVB.h"
#include "platform/formats/PictureDecoding.h"
#include "lessons/images/Quadrichromie_CMJN.h"
#include "lessons/images/frmQuadri.h"

#include "BenchPictures.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QtEndian>

namespace {

const QImage& photo()
{
    return bench_pictures::photo12MP();
}

void BM_Negative12MP(benchmark::State& state)
{
    QImage negative;
    CadreImage::CalculNegatif(photo(), negative);
    for (auto _ : state) {
        CadreImage::CalculNegatif(photo(), negative);
        benchmark::DoNotOptimize(negative.constBits());
    }
    state.SetItemsProcessed(state.iterations() * photo().width() * photo().height());
}
BENCHMARK(BM_Negative12MP)->Unit(benchmark::kMillisecond);

void BM_ComponentSplit12MP(benchmark::State& state)
{
    std::array<QImage, 7> parts;
    Decomposition_RVB::CalculComposantesRVB(photo(), parts);
    for (auto _ : state) {
        Decomposition_RVB::CalculComposantesRVB(photo(), parts);
        benchmark::DoNotOptimize(parts[6].constBits());
    }
    state.SetItemsProcessed(state.iterations() * photo().width() * photo().height());
}
BENCHMARK(BM_ComponentSplit12MP)->Unit(benchmark::kMillisecond);

void BM_FifteenPlates12MP(benchmark::State& state)
{
    std::array<QImage, 15> plates;
    Quadrichromie_CMJN::CalculCMJN(photo(), plates);
    for (auto _ : state) {
        Quadrichromie_CMJN::CalculCMJN(photo(), plates);
        benchmark::DoNotOptimize(plates[14].constBits());
    }
    state.SetItemsProcessed(state.iterations() * photo().width() * photo().height());
}
BENCHMARK(BM_FifteenPlates12MP)->Unit(benchmark::kMillisecond);

// The same pass with a per-row callback, as the window runs it (progress and
// a cancel check at every row).
void BM_FifteenPlates12MPWithRowCallback(benchmark::State& state)
{
    std::array<QImage, 15> plates;
    Quadrichromie_CMJN::CalculCMJN(photo(), plates);
    int last = 0;
    for (auto _ : state) {
        Quadrichromie_CMJN::CalculCMJN(photo(), plates, [&](int y) {
            last = y;
            return true;
        });
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_FifteenPlates12MPWithRowCallback)->Unit(benchmark::kMillisecond);

void BM_ComponentSplit12MPFreshResults(benchmark::State& state)
{
    photo();
    for (auto _ : state) {
        std::array<QImage, 7> parts;
        Decomposition_RVB::CalculComposantesRVB(photo(), parts);
        benchmark::DoNotOptimize(parts[6].constBits());
    }
}
BENCHMARK(BM_ComponentSplit12MPFreshResults)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FifteenPlates12MPFreshResults(benchmark::State& state)
{
    photo();
    for (auto _ : state) {
        std::array<QImage, 15> plates;
        Quadrichromie_CMJN::CalculCMJN(photo(), plates);
        benchmark::DoNotOptimize(plates[14].constBits());
    }
}
BENCHMARK(BM_FifteenPlates12MPFreshResults)->Unit(benchmark::kMillisecond)->Iterations(2);

// Reducing the loaded photograph to the working picture of the left slide.
void BM_StretchToSlide(benchmark::State& state)
{
    for (auto _ : state) {
        QImage small = CadreImage::stretchPicture(photo(), QSize(600, 450));
        benchmark::DoNotOptimize(small.constBits());
    }
}
BENCHMARK(BM_StretchToSlide)->Unit(benchmark::kMillisecond);

// ---- Reading a BMP -------------------------------------------------------------

// The photograph as a BMP file of `bits` a pixel: 24 (plain rows), 32 or 16
// (bit fields 8-8-8 and 5-6-5), bottom row first.
QByteArray photoBmp(int bits)
{
    const QImage& image = photo();
    const int w = image.width(), h = image.height();
    const int rowBytes = (w * bits + 31) / 32 * 4;
    const bool fields = bits != 24;
    const int offset = 14 + 40 + (fields ? 12 : 0);
    QByteArray b;
    const auto put = [&b](quint32 v, int bytes) {
        const quint32 le = qToLittleEndian(v);
        b.append(reinterpret_cast<const char*>(&le), bytes);
    };
    b.append("BM");
    for (quint32 v : {quint32(offset + rowBytes * h), 0u, quint32(offset), 40u, quint32(w), quint32(h)})
        put(v, 4);
    put(1, 2);
    put(quint32(bits), 2);
    for (quint32 v : {fields ? 3u : 0u, quint32(rowBytes * h), 2835u, 2835u, 0u, 0u})
        put(v, 4);
    if (bits == 32)
        for (quint32 v : {0xFF0000u, 0x00FF00u, 0x0000FFu})
            put(v, 4);
    if (bits == 16)
        for (quint32 v : {0xF800u, 0x07E0u, 0x001Fu})
            put(v, 4);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const qsizetype start = b.size();
        for (int x = 0; x < w; ++x) {
            const QRgb p = row[x];
            if (bits == 24)
                put(p & 0xFFFFFFu, 3);
            else if (bits == 32)
                put(p & 0xFFFFFFu, 4);
            else
                put((qRed(p) >> 3) << 11 | (qGreen(p) >> 2) << 5 | qBlue(p) >> 3, 2);
        }
        b.append(QByteArray(rowBytes - (b.size() - start), '\0'));
    }
    return b;
}

// Takes every row and keeps nothing.
class DiscardingSink final : public CadreImage::PictureSink {
public:
    int accept(const CadreImage::PictureHeader&) override { return 1; }
    void begin(QSize) override {}
    void row(int, const QRgb* pixels, int width) override { last = pixels[width - 1]; }
    QRgb last = 0;
};

void BM_DecodeBmp12MP(benchmark::State& state)
{
    QByteArray bytes = photoBmp(int(state.range(0)));
    for (auto _ : state) {
        QBuffer file(&bytes);
        file.open(QIODevice::ReadOnly);
        DiscardingSink sink;
        if (CadreImage::decodeBmp(file, sink) != CadreImage::DecodeStatus::Done)
            state.SkipWithError("the BMP was not decoded");
        benchmark::DoNotOptimize(sink.last);
    }
    state.SetItemsProcessed(state.iterations() * photo().width() * photo().height());
}
BENCHMARK(BM_DecodeBmp12MP)->Arg(24)->Arg(32)->Arg(16)->Unit(benchmark::kMillisecond);

// ---- A slide-sized picture, bare and through the window ---------------------

const QImage& vgaPicture()
{
    static const QImage image = CadreImage::stretchPicture(photo(), QSize(640, 480));
    return image;
}

// The four-colour window, shown, with its pass runner reachable.
class PassWindow : public frmQuadri {
public:
    using frmCadreImage::runPass;
};

PassWindow& passWindow()
{
    static PassWindow* window = [] {
        auto* w = new PassWindow;
        w->resize(1200, 800);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }();
    return *window;
}

// Argument 0: the negative; 1: the fifteen plates.
void runVgaPass(int kind, QImage& negative, std::array<QImage, 15>& plates,
                const CadreImage::RowProgress& onRow)
{
    if (kind == 0)
        CadreImage::CalculNegatif(vgaPicture(), negative, onRow);
    else
        Quadrichromie_CMJN::CalculCMJN(vgaPicture(), plates, onRow);
}

void BM_Pass640x480(benchmark::State& state)
{
    QImage negative;
    std::array<QImage, 15> plates;
    runVgaPass(int(state.range(0)), negative, plates, {});
    for (auto _ : state) {
        runVgaPass(int(state.range(0)), negative, plates, {});
        benchmark::DoNotOptimize(negative.constBits());
        benchmark::DoNotOptimize(plates[14].constBits());
    }
}
BENCHMARK(BM_Pass640x480)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same with result pictures made anew at every pass, as after a resize.
void BM_Pass640x480FreshResults(benchmark::State& state)
{
    vgaPicture();
    for (auto _ : state) {
        QImage negative;
        std::array<QImage, 15> plates;
        runVgaPass(int(state.range(0)), negative, plates, {});
        benchmark::DoNotOptimize(negative.constBits());
        benchmark::DoNotOptimize(plates[14].constBits());
    }
}
BENCHMARK(BM_Pass640x480FreshResults)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Pass640x480InWindow(benchmark::State& state)
{
    PassWindow& window = passWindow();
    QImage negative;
    std::array<QImage, 15> plates;
    runVgaPass(int(state.range(0)), negative, plates, {});
    const int rows = vgaPicture().height();
    for (auto _ : state) {
        window.runPass(rows, [&](const CadreImage::RowProgress& onRow) {
            runVgaPass(int(state.range(0)), negative, plates, onRow);
            return true;
        });
        benchmark::DoNotOptimize(negative.constBits());
        benchmark::DoNotOptimize(plates[14].constBits());
    }
}
BENCHMARK(BM_Pass640x480InWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK(BM_ReferenceCopy12MP)->Unit(benchmark::kMillisecond);

VESPAL_GUI_BENCHMARK_MAIN();
