// Start-up, measured two ways, each against a bare Qt main window in the same
// run.
// - In this process: the main window built, loaded (menus, maximised) and
//   painted for the first time. The application is set up once, by the
//   program's own set-up, before the window is built.
// - Whole process: a child process started and waited for, which runs the
//   program's start-up sequence up to the first paint of its main window, or a
//   bare main window up to its first paint. This counts what both pay in a
//   real start too (Qt's platform, fonts, translations, process set-up).
// With --benchmark_enable_random_interleaving=true the rounds of the program
// and of its reference alternate, so that a change of load on the machine
// falls on both alike.

#include "app/MDIVespal.h"
#include "app/StartUp.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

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

// The environment of the child processes: this one's, with the tests' screen
// whatever platform this process was given (a smaller screen would stop the
// program on its screen-size notice).
std::vector<std::string> childEnvironment()
{
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v)
        if (std::strncmp(*v, "QT_QPA_PLATFORM=", 16) != 0)
            variables.emplace_back(*v);
    variables.emplace_back("QT_QPA_PLATFORM=offscreen:configfile=" VESPAL_SCREEN_CONFIG);
    return variables;
}

// Starts `program` (its output discarded) and waits for it to end; adds the
// processor time it used to `cpuSeconds`. The exit status, or -1 when it could
// not be started or did not end normally.
int runChild(const char* program, const std::vector<char*>& envp, double& cpuSeconds)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return -1;
    cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return WEXITSTATUS(status);
}

// A program built beside this one.
std::string besideThisProgram(const char* name)
{
    return (QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name)).toStdString();
}

// The time is the wall-clock time from start to end of the child; the
// counter child_cpu_ms is the processor time the child used, which the other
// work on the machine disturbs less.
void runProcessBenchmark(benchmark::State& state, const char* name)
{
    const std::string program = besideThisProgram(name);
    std::vector<std::string> variables = childEnvironment();
    std::vector<char*> envp;
    for (std::string& v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    double cpuSeconds = 0;
    for (auto _ : state) {
        const int status = runChild(program.c_str(), envp, cpuSeconds);
        if (status != 0) {
            state.SkipWithError(("the child program ended with status " + std::to_string(status)).c_str());
            break;
        }
    }
    state.counters["child_cpu_ms"] = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_ProcessStartUpProgram(benchmark::State& state)
{
    runProcessBenchmark(state, "startup_program_first_paint");
}
BENCHMARK(BM_ProcessStartUpProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The reference: the bare main window's program.
void BM_ProcessStartUpBareQMainWindow(benchmark::State& state)
{
    runProcessBenchmark(state, "startup_bare_window");
}
BENCHMARK(BM_ProcessStartUpBareQMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // The tests' screen: large enough for the main window to load without
    // its small-screen notice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VESPAL_SCREEN_CONFIG);
    QApplication app(argc, argv);
    app::setUpApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
