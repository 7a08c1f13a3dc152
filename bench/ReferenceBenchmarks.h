#pragma once

// The references the drawing benchmarks are read against, timed in the same
// run: one fill of a full-HD frame, and one copy of a 12-megapixel picture.
// Each program registers the ones it is read against. A benchmark may also
// time a reference between its own iterations, with timedBeside.

#include <benchmark/benchmark.h>

#include <QImage>

#include <chrono>
#include <cstring>
#include <vector>

// The seconds a benchmark's runs and the reference runs between them took, each summed.
struct SecondsBeside {
    double runs = 0;
    double references = 0;
};

// Runs `run` once per iteration, each followed by one `reference` outside the
// benchmark's timing: both are timed under the same conditions, on a machine
// that may be shared, for a figure read as the ratio of the two.
template <class Run, class Reference>
SecondsBeside timedBeside(benchmark::State& state, Run run, Reference reference)
{
    using Clock = std::chrono::steady_clock;
    SecondsBeside seconds;
    for (auto _ : state) {
        auto start = Clock::now();
        run();
        seconds.runs += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        start = Clock::now();
        reference();
        seconds.references += std::chrono::duration<double>(Clock::now() - start).count();
        state.ResumeTiming();
    }
    return seconds;
}

// One fill of a 1920 × 1080 RGB32 image: redraws are counted in these.
inline void BM_ReferenceFullFrameFill(benchmark::State& state)
{
    QImage frame(1920, 1080, QImage::Format_RGB32);
    frame.fill(qRgb(255, 255, 255));
    QRgb colour = qRgb(1, 2, 3);
    for (auto _ : state) {
        frame.fill(colour);
        colour ^= 0x010101u;
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// One copy of the 48 MB of a 4000 × 3000 picture into a buffer already
// allocated: the floor of any pass that writes one result picture.
inline void BM_ReferenceCopy12MP(benchmark::State& state)
{
    const std::size_t bytes = std::size_t(4000) * 3000 * 4;
    std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
