#include "GuiBenchmarkMain.h"
#include "ReferenceBenchmarks.h"
#include "lessons/spectrum/Decomposition_Prisme_Dessin.h"
#include "lessons/spectrum/frmPrisme.h"

#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/surface/Surface.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// One step of the incidence sweep: the whole picture redrawn at the next
// angle, as every 50 ms timer tick does. The picture is the size the window
// gives it when maximised on a 1920 x 1080 screen.
namespace {

constexpr int kWidth = 1620;
constexpr int kHeight = 940;

// The next angle of a sweep back and forth between -90 and 90.
int nextAngle(int angle, int& direction)
{
    if (angle == 90)
        direction = -1;
    else if (angle == -90)
        direction = 1;
    return angle + direction;
}

} // namespace

// Prism, white light: argument 1 a ray every nanometre (401), 0 every 25 nm;
// second argument 1 with every construction and the angle values.
static void BM_PrismTimerStep(benchmark::State& state)
{
    vb::Surface pic(kWidth, kHeight);
    vb::Surface copy(kWidth, kHeight);
    Decomposition_Prisme::PrismSettings s;
    s.continuous = state.range(0) == 1;
    if (state.range(1) == 1)
        s.chkOption = {true, true, true, true};
    int direction = 1;
    for (auto _ : state) {
        s.incidenceDegrees = nextAngle(s.incidenceDegrees, direction);
        Decomposition_Prisme::DessinPrisme(pic, &copy, s, double(kWidth) / kHeight);
        benchmark::DoNotOptimize(pic.image().constBits());
    }
}
BENCHMARK(BM_PrismTimerStep)->Args({1, 0})->Args({1, 1})->Args({0, 0})->Unit(benchmark::kMillisecond);

// Grating, white light, by line density: 500 lines per mm has the most
// orders (up to five each side, about 6,000 front lines per side near normal
// incidence).
static void BM_GratingTimerStep(benchmark::State& state)
{
    vb::Surface pic(kWidth, kHeight);
    Decomposition_Prisme::GratingSettings s;
    s.linesPerMm = static_cast<int>(state.range(0));
    int direction = 1;
    for (auto _ : state) {
        s.incidenceDegrees = nextAngle(s.incidenceDegrees, direction);
        Decomposition_Prisme::DessinReseau(pic, s);
        benchmark::DoNotOptimize(pic.image().constBits());
    }
}
BENCHMARK(BM_GratingTimerStep)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// The grating's worst angle: normal incidence at 500 lines per mm, every time.
static void BM_GratingNormalIncidence500(benchmark::State& state)
{
    vb::Surface pic(kWidth, kHeight);
    Decomposition_Prisme::GratingSettings s;
    s.linesPerMm = 500;
    for (auto _ : state) {
        Decomposition_Prisme::DessinReseau(pic, s);
        benchmark::DoNotOptimize(pic.image().constBits());
    }
}
BENCHMARK(BM_GratingNormalIncidence500)->Unit(benchmark::kMillisecond);

// The window's own tick: the scroll bar moves, its label changes, the picture
// is redrawn (argument 0 prism, 1 grating).
static void BM_WindowTick(benchmark::State& state)
{
    frmPrisme w;
    w.resize(1920, 1000);
    w.runLoad();
    w.runResize();
    if (state.range(0) == 1)
        w.optDispersion[1]->setValue(true);
    w.chkAuto->setValue(1);
    for (auto _ : state) {
        emit w.tmrAuto->Tick();
        benchmark::DoNotOptimize(w.picPrisme->image().constBits());
    }
    w.chkAuto->setValue(0);
}
BENCHMARK(BM_WindowTick)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReferenceFullFrameFill)->Unit(benchmark::kMillisecond);

VESPAL_GUI_BENCHMARK_MAIN()
