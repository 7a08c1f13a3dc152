#include <benchmark/benchmark.h>

#include <QImage>

// A row-wise pass over a 12-megapixel picture, the pattern every pixel
// transform of the program follows.
static void BM_RowPass12MP(benchmark::State& state)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(qRgb(200, 100, 50));
    for (auto _ : state) {
        for (int y = 0; y < image.height(); ++y) {
            auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                px[x] = ~px[x] | 0xFF000000u;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RowPass12MP)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
