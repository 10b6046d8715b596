// Start-up of the program against a bare Qt window, process against process: from exec to the
// first window exposed, and the peak resident memory of the process (counter maxRssKiB).
// The benchmark runs itself as the child: "--child bare" shows a plain QWidget, "--child lumadash"
// the program's start-up window, and each exits as soon as its window is exposed.
#include "app/initwindow.h"
#include "app/windowopener.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstring>

extern char **environ;

using namespace lumadash;

namespace {

const char *selfPath = nullptr;

int runChild(int argc, char **argv, const char *kind)
{
    QApplication application(argc, argv);
    QWidget *window = nullptr;
    WindowOpener windows;
    if (std::strcmp(kind, "bare") == 0) {
        window = new QWidget;
        window->resize(473, 322);
        window->show();
    } else {
        window = openInitWindow(windows);
    }
    return QTest::qWaitForWindowExposed(window) ? 0 : 1;
}

void measureChild(benchmark::State &state, const char *kind)
{
    long maxRss = 0;
    for (auto _ : state) {
        char child[] = "--child";
        std::string which = kind;
        char *args[] = {const_cast<char *>(selfPath), child, which.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, selfPath, nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("cannot start the child");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the child failed");
            break;
        }
        maxRss = std::max(maxRss, usage.ru_maxrss);
    }
    state.counters["maxRssKiB"] = double(maxRss);
}

} // namespace

static void BM_BareQtWindowProcess(benchmark::State &state)
{
    measureChild(state, "bare");
}
BENCHMARK(BM_BareQtWindowProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LumadashStartUpProcess(benchmark::State &state)
{
    measureChild(state, "lumadash");
}
BENCHMARK(BM_LumadashStartUpProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, argv[2]);
    selfPath = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
