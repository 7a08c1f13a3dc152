// Pixel passes of the grey-scale, dichromat and hue-histogram windows on a
// 12-megapixel picture (4000 × 3000). Each figure also comes as a ratio
// "x_memcpy" against one memcpy of the picture's bytes timed between its
// iterations (BM_MemcpyReference is the memcpy against itself, about 1).

#include "lessons/images/SynthColor.h"

#include "BenchPictures.h"
#include "ReferenceBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const QImage& photo()
{
    return bench_pictures::photo12MP();
}

// Runs `pass` per iteration, each followed by one memcpy of the picture's
// bytes into a buffer already touched (outside the benchmark's timing), and
// reports the pass's time as a ratio against the memcpy: both are timed under
// the same conditions, on a machine that may be shared.
template <class Pass> void timed(benchmark::State& state, Pass pass)
{
    const std::size_t bytes = std::size_t(photo().sizeInBytes());
    static std::vector<unsigned char> target(bytes, 1);
    const SecondsBeside seconds = timedBeside(state, pass, [bytes] {
        std::memcpy(target.data(), photo().constBits(), bytes);
        benchmark::DoNotOptimize(target.data());
    });
    state.counters["x_memcpy"] = seconds.runs / seconds.references;
    state.SetItemsProcessed(state.iterations() * photo().width() * photo().height());
}

void BM_MemcpyReference(benchmark::State& state)
{
    const std::size_t bytes = std::size_t(photo().sizeInBytes());
    std::vector<unsigned char> target(bytes, 1);
    timed(state, [&] {
        std::memcpy(target.data(), photo().constBits(), bytes);
        benchmark::DoNotOptimize(target.data());
    });
}
BENCHMARK(BM_MemcpyReference)->Unit(benchmark::kMillisecond);

void BM_GrayScale12MP(benchmark::State& state)
{
    const auto kind = static_cast<images::SynthColor::GrayKind>(state.range(0));
    QImage gray;
    images::SynthColor::GrayScale(photo(), gray, kind);
    timed(state, [&] {
        images::SynthColor::GrayScale(photo(), gray, kind);
        benchmark::DoNotOptimize(gray.constBits());
    });
}
// 0 weighted, 1 from red, 2 from green, 3 from blue.
BENCHMARK(BM_GrayScale12MP)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The window's pass: the four versions at once.
void BM_FourGrayScales12MP(benchmark::State& state)
{
    std::array<QImage, 4> grays;
    images::SynthColor::CalculGris(photo(), grays);
    timed(state, [&] {
        images::SynthColor::CalculGris(photo(), grays);
        benchmark::DoNotOptimize(grays[3].constBits());
    });
}
BENCHMARK(BM_FourGrayScales12MP)->Unit(benchmark::kMillisecond);

void BM_Dichromat12MP(benchmark::State& state)
{
    QImage protanope, deuteranope;
    images::SynthColor::SimulationDichromatisme(photo(), protanope, deuteranope);
    timed(state, [&] {
        images::SynthColor::SimulationDichromatisme(photo(), protanope, deuteranope);
        benchmark::DoNotOptimize(deuteranope.constBits());
    });
}
BENCHMARK(BM_Dichromat12MP)->Unit(benchmark::kMillisecond);

void BM_HueCount12MP(benchmark::State& state)
{
    images::SynthColor::HueCounts counts{};
    timed(state, [&] {
        images::SynthColor::CalculHisto(photo(), counts);
        benchmark::DoNotOptimize(counts.data());
    });
}
BENCHMARK(BM_HueCount12MP)->Unit(benchmark::kMillisecond);

// A photograph-like picture: large areas of one colour (a plain sky and
// ground), where neighbouring pixels repeat.
void BM_HueCountPlainAreas12MP(benchmark::State& state)
{
    static const QImage plain = [] {
        QImage img(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                row[x] = y < 1500 ? qRgb(90, 150, 230) : qRgb(60 + (x / 200), 120, 40);
        }
        return img;
    }();
    images::SynthColor::HueCounts counts{};
    timed(state, [&] {
        images::SynthColor::CalculHisto(plain, counts);
        benchmark::DoNotOptimize(counts.data());
    });
}
BENCHMARK(BM_HueCountPlainAreas12MP)->Unit(benchmark::kMillisecond);

void BM_HueCountOfNegative12MP(benchmark::State& state)
{
    images::SynthColor::HueCounts counts{};
    QImage negative;
    images::SynthColor::CalculHistoNegatif(photo(), negative, counts);
    timed(state, [&] {
        images::SynthColor::CalculHistoNegatif(photo(), negative, counts);
        benchmark::DoNotOptimize(negative.constBits());
    });
}
BENCHMARK(BM_HueCountOfNegative12MP)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
