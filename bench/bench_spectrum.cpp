#include "GuiBenchmarkMain.h"
#include "ReferenceBenchmarks.h"
#include "lessons/spectrum/SpectColor.h"

#include "platform/surface/Surface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// One redraw of the spectrum window's strip at the width of a maximised window
// on a 1920-pixel screen: the strip (1,400 lines, widened into bands because
// the strip has more columns than lines) and both scales at an interval of 50,
// as every move of a wavelength bar does. Argument: the mode.
static void BM_StripRedraw1920(benchmark::State& state)
{
    vb::Surface pic(1920, 300);
    vb::Surface copy(1920, 300);
    const int mode = static_cast<int>(state.range(0));
    const spectrum::SpectColor::SpectrumWindow window{&pic, &copy, mode == 0, QStringLiteral("Calcium")};
    for (auto _ : state) {
        spectrum::SpectColor::DessinSpectre(window, 1, 1, 1, mode, 380, 780);
        spectrum::SpectColor::DessinGraduations(pic, {}, 380, 780);
        benchmark::DoNotOptimize(pic.image().constBits());
    }
}
BENCHMARK(BM_StripRedraw1920)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The scales alone at their densest: an interval of 1 gives 401 ticks and labels each.
static void BM_DensestScales1920(benchmark::State& state)
{
    vb::Surface pic(1920, 300);
    spectrum::SpectColor::DessinSpectre({&pic, nullptr, false, {}}, 1, 1, 1, 0, 380, 780);
    const QImage strip = pic.image().copy();
    for (auto _ : state) {
        pic.image() = strip;
        spectrum::SpectColor::DessinGraduations(pic, {true, 1, true, 1}, 380, 780);
        benchmark::DoNotOptimize(pic.image().constBits());
    }
}
BENCHMARK(BM_DensestScales1920)->Unit(benchmark::kMillisecond);

// The same scales on a surface that has drawn no label yet, so that every
// label is laid out and drawn for the first time (a new interval, a new window).
static void BM_DensestScalesFirstDraw1920(benchmark::State& state)
{
    vb::Surface pic(1920, 300);
    spectrum::SpectColor::DessinSpectre({&pic, nullptr, false, {}}, 1, 1, 1, 0, 380, 780);
    const QImage strip = pic.image().copy();
    for (auto _ : state) {
        vb::Surface fresh(1920, 300);
        fresh.image() = strip;
        spectrum::SpectColor::DessinGraduations(fresh, {true, 1, true, 1}, 380, 780);
        benchmark::DoNotOptimize(fresh.image().constBits());
    }
}
BENCHMARK(BM_DensestScalesFirstDraw1920)->Unit(benchmark::kMillisecond);

// The filters window's strip (no scales), through the blue filter.
static void BM_FilterStrip1920(benchmark::State& state)
{
    vb::Surface pic(1920, 300);
    vb::Surface copy(1920, 300);
    for (auto _ : state) {
        spectrum::SpectColor::DessinSpectre({&pic, &copy, false, {}}, 0, 0, 1, 0, 380, 780);
        benchmark::DoNotOptimize(pic.image().constBits());
    }
}
BENCHMARK(BM_FilterStrip1920)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReferenceFullFrameFill)->Unit(benchmark::kMillisecond);

VESPAL_GUI_BENCHMARK_MAIN()
