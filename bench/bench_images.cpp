// Pixel passes of the picture windows on a 12-megapixel photograph-sized
// picture (4000 × 3000): the negative, the RGB component split (seven
// pictures) and the four-colour separation (fifteen plates). The result
// pictures are allocated once before timing and reused, as a window reuses
// them from pass to pass; the *FreshResults variants include allocating them
// (on this sandbox the first touch of fresh memory dominates that figure).

#include "ReferenceBenchmarks.h"
#include "lessons/images/CadreImage.h"
#include "lessons/images/Decomposition_RVB.h"
#include "lessons/images/Quadrichromie_CMJN.h"

#include "BenchPictures.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(BM_ReferenceCopy12MP)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
