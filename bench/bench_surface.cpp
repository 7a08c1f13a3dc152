/*
 * Times the surface's drawing calls, mostly on a 1920 x 1080 surface. The cases are a lesson-style
 * graph (clear, frame, dotted grid, curves of joined segments) under the copy and xor pens and at
 * two widths, long crossing lines, a strip of coloured vertical lines, circles, arcs and pies, two
 * flood fills, and a point-by-point set and read through a user scale. The three graph benchmarks
 * share one static surface from graphSurface, while every other benchmark builds its own. A floor
 * benchmark precomputes the rows of the filled circles with the raster helpers and times only the
 * row fills, to compare against the filled-circle time. Each loop hands the image bits to
 * DoNotOptimize so the drawing counts as used.
 */
#include "GuiBenchmarkMain.h"
#include "ReferenceBenchmarks.h"
#include <benchmark/benchmark.h>

#include "platform/surface/Raster.h"
#include "platform/surface/Surface.h"

#include <QGuiApplication>

#include <cmath>
#include <numbers>
#include <vector>

// A full-HD surface redrawn the way the lesson graphs are: clear, a frame, a
// grid, a few thousand segments of curves, a strip of one-pixel lines.

namespace {

// Every benchmark uses this size except the spectrum strip (1500 x 300) and the point pass (1000 x
// 1000).
constexpr int Width = 1920;
constexpr int Height = 1080;

// The surface is built on the first call and shared by the three graph benchmarks. Each call sets
// the background and the scale again before that benchmark's loop starts, so no iteration pays for
// them.
vb::Surface& graphSurface()
{
    static vb::Surface s(Width, Height);
    s.setBackColor(vb::vbWhite);
    // The plotted range 0 to 1 sits inside the scale's 1.1 to -0.05, which leaves a margin of 0.1
    // on one side and 0.05 on the other.
    s.Scale(300, 1.1, 830, -0.05); // nanometres across, values up
    return s;
}

// Cls at the start makes every call begin from the same blank surface, even under the xor pen.
void drawGraph(vb::Surface& s, int segments, int mode, int width)
{
    s.Cls();
    s.setDrawMode(mode);
    // The frame and grid are always one pixel wide, so only the curves differ between the width
    // benchmarks.
    s.setDrawWidth(1);
    s.Box(300, 1.0, 830, 0.0, vb::vbBlack);
    s.setDrawStyle(vb::vbDot);
    // Vertical grid lines at 300, 310, …, 830: 54 lines.
    for (int x = 300; x <= 830; x += 10)
        s.Line(x, 0, x, 1.0, vb::RGB(160, 160, 160));
    // Horizontal lines every 0.05 from 0 to 1: 21 lines.
    for (int i = 0; i <= 20; ++i)
        s.Line(300, i / 20.0, 830, i / 20.0, vb::RGB(160, 160, 160));
    s.setDrawStyle(vb::vbSolid);
    s.setDrawWidth(width);
    // Curves: segments joined end to end, as the curve loops draw them.
    const int curves = 8;
    // Integer division: 2000 gives 250 per curve and 8000 gives 1000. Any remainder is dropped,
    // and fewer than 8 segments draws no curve.
    const int perCurve = segments / curves;
    for (int c = 0; c < curves; ++c) {
        // With c from 0 to 7, red runs 0 to 210 and green 255 down to 45, so every component stays
        // within 0 to 255.
        const vb::Color colour = vb::RGB(30 * c, 255 - 30 * c, 128);
        // Each curve starts at (300, 0.5), and its first segment runs from there to the first
        // point on the sine.
        double px = 300, py = 0.5;
        for (int i = 1; i <= perCurve; ++i) {
            // The last step, i = perCurve, lands exactly on 830.
            const double x = 300 + 530.0 * i / perCurve;
            // The amplitude of 0.45 around 0.5 keeps every point between 0.05 and 0.95, inside the
            // frame.
            const double y = 0.5 + 0.45 * std::sin((x - 300) / (20.0 + 5 * c) + c);
            s.Line(px, py, x, y, colour);
            px = x;
            py = y;
        }
    }
}

void BM_GraphRedraw(benchmark::State& state)
{
    vb::Surface& s = graphSurface();
    const int segments = static_cast<int>(state.range(0));
    for (auto _ : state) {
        drawGraph(s, segments, vb::vbCopyPen, 1);
        benchmark::DoNotOptimize(s.image().constBits());
    }
    // Counts only the requested segments, not the frame or the 75 grid lines.
    state.SetItemsProcessed(state.iterations() * segments);
}
// Runs 250 and 1000 segments per curve.
BENCHMARK(BM_GraphRedraw)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_GraphRedrawWidth2(benchmark::State& state)
{
    vb::Surface& s = graphSurface();
    for (auto _ : state) {
        // Runs 4000 segments (500 per curve) drawn two wide.
        drawGraph(s, 4000, vb::vbCopyPen, 2);
        benchmark::DoNotOptimize(s.image().constBits());
    }
}
BENCHMARK(BM_GraphRedrawWidth2)->Unit(benchmark::kMillisecond);

void BM_GraphRedrawXor(benchmark::State& state)
{
    vb::Surface& s = graphSurface();
    for (auto _ : state) {
        // Runs the same 4000 segments under the xor pen.
        drawGraph(s, 4000, vb::vbXorPen, 1);
        benchmark::DoNotOptimize(s.image().constBits());
    }
}
BENCHMARK(BM_GraphRedrawXor)->Unit(benchmark::kMillisecond);

// Long lines corner to corner across the whole surface.
void BM_LongLines(benchmark::State& state)
{
    vb::Surface s(Width, Height);
    s.setBackColor(vb::vbWhite);
    const int lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        s.Cls();
        for (int i = 0; i < lines; ++i) {
            // The x start steps by 37 modulo the width, and the end mirrors it (Width - 1 - x).
            // For i = 1 the line runs from 37 on the top edge to 1882 on the bottom edge, so every
            // line crosses the middle.
            const int x = (i * 37) % Width;
            s.Line(x, 0, Width - 1 - x, Height - 1, vb::RGB(i % 256, 0, 0));
        }
        benchmark::DoNotOptimize(s.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_LongLines)->Arg(3000)->Unit(benchmark::kMillisecond);

// The continuous spectrum strip: 1,401 vertical lines, one colour each.
void BM_SpectrumStrip(benchmark::State& state)
{
    vb::Surface s(1500, 300);
    // x runs from 380 at the left to 780 at the right; y runs from 1 at the top to 0 at the
    // bottom.
    s.Scale(380, 1, 780, 0);
    for (auto _ : state) {
        for (int i = 0; i <= 1400; ++i) {
            // Step of 2/7 nm: i = 0 gives 380 and i = 1400 gives 780, which is 1401 lines over
            // 1500 columns.
            const double nm = 380 + i * (400.0 / 1400);
            s.Line(nm, 0, nm, 1, vb::RGB(i % 256, (i * 3) % 256, 255 - i % 256));
        }
        benchmark::DoNotOptimize(s.image().constBits());
    }
}
BENCHMARK(BM_SpectrumStrip)->Unit(benchmark::kMillisecond);

void BM_Circles(benchmark::State& state)
{
    vb::Surface s(Width, Height);
    s.setBackColor(vb::vbWhite);
    // Argument 0 draws outlines only; argument 1 fills the circles with solid yellow.
    const bool filled = state.range(0) != 0;
    s.setFillStyle(filled ? vb::vbFSSolid : vb::vbFSTransparent);
    s.setFillColor(vb::vbYellow);
    for (auto _ : state) {
        s.Cls();
        for (int i = 0; i < 500; ++i)
            s.Circle((i * 97) % Width, (i * 53) % Height, 5 + (i * 7) % 200, vb::vbBlue);
        benchmark::DoNotOptimize(s.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Circles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor under the filled circles: the clear and the same rows of pixels
// written by the wide fill alone, one run a row, with nothing worked out.
void BM_CircleRowsFloor(benchmark::State& state)
{
    vb::Surface s(Width, Height);
    s.setBackColor(vb::vbWhite);
    struct Run {
        qsizetype at;
        int count;
    };
    std::vector<Run> runs;
    std::vector<vb::raster::RingRow> rows;
    for (int i = 0; i < 500; ++i) {
        const int cx = (i * 97) % Width, cy = (i * 53) % Height;
        // The two limits are the offsets of the surface's first and last rows from the centre row
        // cy.
        vb::raster::ellipseRing(5 + (i * 7) % 200, 5 + (i * 7) % 200, 1, -cy, Height - 1 - cy, rows);
        for (const auto& row : rows) {
            // Each row's span is clamped to the surface's columns. A span that lies wholly outside
            // gives x0 > x1 and is skipped.
            const int x0 = std::max(cx - row.hi, 0), x1 = std::min(cx + row.hi, Width - 1);
            if (x0 <= x1)
                runs.push_back({static_cast<qsizetype>(cy + row.dy) * Width + x0, x1 - x0 + 1});
        }
    }
    // All runs are worked out before the loop, so each iteration only clears and writes pixels.
    for (auto _ : state) {
        s.Cls();
        QRgb* bits = reinterpret_cast<QRgb*>(s.image().bits());
        for (const Run& run : runs)
            vb::raster::fillRun(bits + run.at, run.count, 0xFFFFFF00u);
        benchmark::DoNotOptimize(s.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_CircleRowsFloor)->Unit(benchmark::kMillisecond);

// 500 arcs of two radians, or with `pies` the same arcs closed by both radius
// lines and filled.
void drawArcs(benchmark::State& state, bool pies)
{
    vb::Surface s(Width, Height);
    s.setBackColor(vb::vbWhite);
    s.setFillStyle(pies ? vb::vbFSSolid : vb::vbFSTransparent);
    s.setFillColor(vb::vbYellow);
    // A pie's start of exactly 0 would draw no radius line (-0 is not negative).
    const double sign = pies ? -1.0 : 1.0;
    // Twelve starts spaced 30 degrees apart, each arc spanning 2 radians. Pies negate both angles.
    // For i = 0 a pie runs from -0.01 to -2.0, and an arc from 0 to 2.0.
    const double lead = pies ? 0.01 : 0.0;
    for (auto _ : state) {
        s.Cls();
        for (int i = 0; i < 500; ++i) {
            const double a = (i % 12) * std::numbers::pi / 6;
            s.Circle((i * 97) % Width, (i * 53) % Height, 5 + (i * 7) % 200, vb::vbBlue, sign * (a + lead),
                     sign * (a + 2.0));
        }
        benchmark::DoNotOptimize(s.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}

void BM_Arcs(benchmark::State& state)
{
    drawArcs(state, false);
}
BENCHMARK(BM_Arcs)->Unit(benchmark::kMillisecond);

void BM_FilledPies(benchmark::State& state)
{
    drawArcs(state, true);
}
BENCHMARK(BM_FilledPies)->Unit(benchmark::kMillisecond);

void BM_FloodFillFullHD(benchmark::State& state)
{
    vb::Surface s(Width, Height);
    s.setBackColor(vb::vbWhite);
    s.setForeColor(vb::vbBlack);
    s.setFillStyle(vb::vbFSSolid);
    for (auto _ : state) {
        // The clear restores white, so both fills have the same area to cover in every iteration.
        s.Cls();
        // The black outline (the fore colour) splits the surface into an outside and an inside
        // region. Filling from the corner paints the outside red, then filling from the centre
        // paints the inside green.
        s.Circle(960, 540, 400);
        s.setFillColor(vb::vbRed);
        s.FloodFill(5, 5);
        s.setFillColor(vb::vbGreen);
        s.FloodFill(960, 540);
        benchmark::DoNotOptimize(s.image().constBits());
    }
}
BENCHMARK(BM_FloodFillFullHD)->Unit(benchmark::kMillisecond);

// Point-by-point drawing and reading through the user scale (a pass that
// should rather use image() rows, measured for comparison).
void BM_PSetPoint(benchmark::State& state)
{
    vb::Surface s(1000, 1000);
    // Scale with x from 0 to 1 across and y from 1 at the top to 0 at the bottom.
    s.Scale(0, 1, 1, 0);
    for (auto _ : state) {
        vb::Color sum = 0;
        for (int i = 0; i < 1000; ++i) {
            const double x = i / 1000.0;
            // 1000 x positions times 100 y positions gives 100,000 points, each set and then read
            // back.
            for (int j = 0; j < 100; ++j) {
                s.PSet(x, j / 100.0, vb::RGB(i % 256, j, 0));
                sum += s.Point(x, j / 100.0);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_PSetPoint)->Unit(benchmark::kMillisecond);

} // namespace

// The full-frame fill reference runs in the same binary, as a baseline in the same report.
BENCHMARK(BM_ReferenceFullFrameFill)->Unit(benchmark::kMillisecond);

VESPAL_GUI_BENCHMARK_MAIN()
