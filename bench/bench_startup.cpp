// Start-up: the main window built, loaded (menus, maximised) and painted for
// the first time, against a bare Qt main window shown and painted in the same
// run. Lessons, fonts and the application are set up once, as main() does
// before building the window.

#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "platform/resources/Resources.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <benchmark/benchmark.h>

namespace {

// Counts the paint events of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Lets events run until `widget` has been painted once.
void waitForFirstPaint(QWidget* widget)
{
    PaintCounter counter(widget);
    for (int round = 0; round < 1000 && counter.paints == 0; ++round)
        QApplication::processEvents();
}

void BM_StartUpMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        MDIVespal window;
        window.MDIForm_Load();
        waitForFirstPaint(window.findChild<QMdiArea*>()->viewport());
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_StartUpMainWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The reference: a bare main window with a menu bar and a central area.
void BM_StartUpBareQMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Fichier"));
        auto* area = new QMdiArea(&window);
        window.setCentralWidget(area);
        window.showMaximized();
        waitForFirstPaint(area->viewport());
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_StartUpBareQMainWindow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    // The tests' screen: large enough for the main window to load without
    // its small-screen notice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VESPAL_SCREEN_CONFIG);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vespal"));
    vb::registerPlatformFonts();
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    registerAllLessons();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
