#include "GuiBenchmarkMain.h"
#include "ReferenceBenchmarks.h"
#include <benchmark/benchmark.h>

#include "lessons/radiation/Rayonnement_et_sources.h"
#include "lessons/radiation/Rayonnement_et_sources_Graph.h"

#include <QGuiApplication>

using namespace Rayonnement_et_sources;

namespace {

constexpr std::int32_t kOrdonneeMax = 160000;

// The black-body graph without its window: the surfaces and the options as the
// window opens (stripes, peak mark, temperature label), plus the Wien locus.
struct GraphWindow : BlackBodyGraphWindow {
    GraphWindow(int w, int h) : graph(w, h), copy(w, h) { graph.setBackColor(0); }
    vb::Surface& picBlackBody() override { return graph; }
    vb::Surface& picHidden() override { return hidden; }
    vb::Surface& picCopy() override { return copy; }
    void setPicColorBackColor(vb::Color c) override { swatch = c; }
    QString lblValTCaption() const override { return caption; }
    int chkOptionValue(int index) const override
    {
        (void)index;
        return 1;
    }
    bool optUnit0Value() const override { return true; }
    void setCmdRAZEnabled(bool) override {}

    vb::Surface graph, hidden, copy;
    vb::Color swatch = -1;
    QString caption = QStringLiteral("5000 K");
};

} // namespace

// A full redraw at 1920 x 1080: stripes, frame, ticks, titles, stored
// background, then the curve, its marks and the locus (a resize, a background
// or unit change).
static void BM_BlackBodyFullRedraw1080p(benchmark::State& state)
{
    GraphWindow w(1920, 1080);
    for (auto _ : state) {
        FullRedraw(w, kOrdonneeMax);
        benchmark::DoNotOptimize(w.graph.image().constBits());
    }
}
BENCHMARK(BM_BlackBodyFullRedraw1080p)->Unit(benchmark::kMillisecond);

// What one step of the temperature slider costs at 1920 x 1080: the stored
// background painted back, then the curve, its marks and the locus.
static void BM_BlackBodySliderStep1080p(benchmark::State& state)
{
    GraphWindow w(1920, 1080);
    FullRedraw(w, kOrdonneeMax);
    int T = 2000;
    for (auto _ : state) {
        T = T >= 40000 ? 2000 : T + 100;
        w.caption = QString::number(T) + QStringLiteral(" K");
        RedrawOverStoredBackground(w, kOrdonneeMax);
        benchmark::DoNotOptimize(w.graph.image().constBits());
    }
}
BENCHMARK(BM_BlackBodySliderStep1080p)->Unit(benchmark::kMillisecond);

// The physics alone: the 591 points of one curve.
static void BM_PlanckCurvePoints(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (int lambda = 20; lambda <= 1200; lambda += 2)
            sum += LuminancePlanck(lambda, 5000);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlanckCurvePoints)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ReferenceFullFrameFill)->Unit(benchmark::kMillisecond);

VESPAL_GUI_BENCHMARK_MAIN()
