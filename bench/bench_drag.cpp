// One pointer move that drags an LCD data field, with its echo into the coordinate panel, as the
// window system delivers it to the main window.
#include "app/leftpanel.h"
#include "app/mainwindow.h"
#include "ui/windowopener.h"
#include "editor/layoutaccess.h"
#include "editor/layoutitem.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace lumadash;

static void BM_DragLcdFieldOneStep(benchmark::State &state)
{
    WindowOpener windows;
    auto *main = windows.open<MainWindow>("main", [&] { return new MainWindow(windows); });
    if (!QTest::qWaitForWindowExposed(main))
        state.SkipWithError("main window not exposed");
    LayoutItem *car = main->layout().item("car");
    QWindow *window = main->windowHandle();
    const QPoint start = car->mapTo(main, QPoint(1, 1));
    QTest::mousePress(window, Qt::LeftButton, {}, start);

    int step = 0;
    for (auto _ : state) {
        // Alternate one pixel right and back, so the field stays in place over the run.
        const QPoint at = car->mapTo(main, QPoint(1 + ((step++ & 1) ? -1 : 1), 1));
        QTest::mouseMove(window, at);
    }
    state.counters["left"] = car->left();
    benchmark::DoNotOptimize(main->panel().xd(1)->text());
    QTest::mouseRelease(window, Qt::LeftButton, {}, car->mapTo(main, QPoint(1, 1)));
    windows.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    auto *drag = benchmark::RegisterBenchmark("BM_DragLcdFieldOneStep", BM_DragLcdFieldOneStep)
                         ->Unit(benchmark::kMicrosecond);
    // A fixed count, for instruction counts under callgrind (two counts give the cost of a step).
    if (const int iterations = qEnvironmentVariableIntValue("LUMADASH_BENCH_ITERATIONS"))
        drag->Iterations(iterations);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
