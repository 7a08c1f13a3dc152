#include "GuiBenchmarkMain.h"
#include "ReferenceBenchmarks.h"
#include <benchmark/benchmark.h>

#include "lessons/solutions/AbsorbanceDrawing.h"
#include "lessons/solutions/BeerLambertDrawing.h"
#include "lessons/solutions/Beer_Lambert.h"

#include <QGuiApplication>

namespace {

// A random service that never touches the clock, for repeatable timings.
class SteadyRandom final : public vb::RandomService {
public:
    void randomize() override {}
    float rnd() override { return 0.5f; }
};

} // namespace

// The absorbance graph at 1920 x 1080 with all twelve solutions, the spectral
// fill and the diagram: what a click on a solution's box redraws.
static void BM_AbsorbanceFullRedraw1080p(benchmark::State& state)
{
    vb::Surface graph(1920, 1080), copy(1920, 1080), montage(1920, 540);
    graph.setBackColor(vb::vbBlack);
    montage.setBackColor(vb::vbBlack);
    Absorbance::AbsorbanceView v;
    v.ticked.fill(true);
    v.diagram = true;
    for (auto _ : state) {
        Absorbance::DessinAxesAbsorbance(v, graph, copy);
        Absorbance::DessinSpectresAbsorption(v, graph);
        benchmark::DoNotOptimize(Absorbance::DessinSpectrophotometre(v, montage));
    }
}
BENCHMARK(BM_AbsorbanceFullRedraw1080p)->Unit(benchmark::kMillisecond);

// Both Beer-Lambert graphs with the fill: the window's "redraw all".
static void BM_BeerRedrawAll1080p(benchmark::State& state)
{
    vb::Surface spectra(1920, 540), plot(1920, 540), copy(1920, 540);
    spectra.setBackColor(vb::vbWhite);
    plot.setBackColor(vb::vbWhite);
    Beer_Lambert::BeerView v;
    v.ticked.fill(true);
    v.fill = true;
    SteadyRandom random;
    for (auto _ : state) {
        Beer_Lambert::DessinAxesSpectreBeer(v, spectra, copy);
        Beer_Lambert::DessinSpectresBeer(v, spectra, random);
        Beer_Lambert::DessinLoiBeer(v, plot, copy);
    }
}
BENCHMARK(BM_BeerRedrawAll1080p)->Unit(benchmark::kMillisecond);

// The plot alone, as the wavelength slider redraws it while dragged.
static void BM_BeerPlotOnly(benchmark::State& state)
{
    vb::Surface plot(1280, 480), copy(1280, 480);
    plot.setBackColor(vb::vbWhite);
    Beer_Lambert::BeerView v;
    v.ticked.fill(true);
    int lambda = 400;
    for (auto _ : state) {
        v.lambda = lambda;
        lambda = lambda == 780 ? 400 : lambda + 1;
        Beer_Lambert::DessinLoiBeer(v, plot, copy);
    }
}
BENCHMARK(BM_BeerPlotOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ReferenceFullFrameFill)->Unit(benchmark::kMillisecond);

VESPAL_GUI_BENCHMARK_MAIN()
