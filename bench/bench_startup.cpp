// Start-up of the program against a bare Qt window of the same size, process against process, in
// one run: each iteration starts both, in turns, and times each from its spawn to its first
// window exposed (mapped and drawable). Counters: the medians of both, their ratio, and the peak
// resident memory of each process.
// The benchmark runs itself as the child: "--child bare FD" shows a plain QWidget, "--child
// lumadash FD" the program's start-up window; each writes the monotonic clock to FD once its
// window is exposed, then exits.
// Platforms: offscreen always, and X11 (xcb) where a display is set, e.g. under
// xvfb-run -s '-screen 0 1280x1024x24' build/bench/bench_startup
#include "app/initwindow.h"
#include "ui/windowopener.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

using namespace lumadash;

namespace {

const char *selfPath = nullptr;

std::int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

int runChild(int argc, char **argv, const char *kind, int reportFd)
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
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    const std::int64_t exposed = monotonicNs();
    return write(reportFd, &exposed, sizeof exposed) == sizeof exposed ? 0 : 1;
}

struct ChildRun {
    double milliseconds = 0;
    long maxRssKiB = 0;
    bool ok = false;
};

// Starts the child of that kind on `platform` and waits for it to end.
ChildRun runOnce(const char *kind, const char *platform)
{
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);

    std::vector<std::string> environment{std::string("QT_QPA_PLATFORM=") + platform};
    for (char **variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0)
            environment.emplace_back(*variable);
    }
    std::vector<char *> envp;
    for (std::string &variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::string child = "--child", which = kind, fd = "3";
    char *args[] = {const_cast<char *>(selfPath), child.data(), which.data(), fd.data(), nullptr};
    pid_t pid = 0;
    const std::int64_t spawned = monotonicNs();
    const int spawnError = posix_spawn(&pid, selfPath, &actions, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    ChildRun run;
    if (spawnError == 0) {
        std::int64_t exposed = 0;
        const bool reported = read(report[0], &exposed, sizeof exposed) == sizeof exposed;
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.ok = reported && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.milliseconds = double(exposed - spawned) / 1e6;
        run.maxRssKiB = usage.ru_maxrss;
    }
    close(report[0]);
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void startUpAgainstBareWindow(benchmark::State &state, const char *platform)
{
    std::vector<double> bare, lumadash;
    long bareRss = 0, lumadashRss = 0;
    bool lumadashFirst = false;
    for (auto _ : state) {
        // Alternate which one starts first, so neither always finds the caches warmer.
        ChildRun first = runOnce(lumadashFirst ? "lumadash" : "bare", platform);
        ChildRun second = runOnce(lumadashFirst ? "bare" : "lumadash", platform);
        if (lumadashFirst)
            std::swap(first, second);
        lumadashFirst = !lumadashFirst;
        if (!first.ok || !second.ok) {
            state.SkipWithError("a child failed");
            break;
        }
        bare.push_back(first.milliseconds);
        lumadash.push_back(second.milliseconds);
        bareRss = std::max(bareRss, first.maxRssKiB);
        lumadashRss = std::max(lumadashRss, second.maxRssKiB);
        state.SetIterationTime(second.milliseconds / 1e3);
    }
    if (bare.empty())
        return;
    state.counters["bareMs"] = median(bare);
    state.counters["lumadashMs"] = median(lumadash);
    state.counters["ratio"] = median(lumadash) / median(bare);
    state.counters["bareRssMiB"] = double(bareRss) / 1024;
    state.counters["lumadashRssMiB"] = double(lumadashRss) / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, argv[2], std::atoi(argv[3]));
    selfPath = argv[0];

    benchmark::RegisterBenchmark("BM_StartUpAgainstBareWindow/offscreen", startUpAgainstBareWindow, "offscreen")
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);
    if (std::getenv("DISPLAY") && *std::getenv("DISPLAY"))
        benchmark::RegisterBenchmark("BM_StartUpAgainstBareWindow/xcb", startUpAgainstBareWindow, "xcb")
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
