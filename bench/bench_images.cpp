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
// which makes the result pictures anew, adds to a pass.

#include "GuiBenchmarkMain.h"
#include "ReferenceBenchmarks.h"
#include "lessons/images/CadreImage.h"
#include "lessons/images/Decomposition_RVB.h"
#include "lessons/images/Quadrichromie_CMJN.h"
#include "lessons/images/frmQuadri.h"

#include "BenchPictures.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>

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
