// One export and one import of both item groups on a GP2.EXE of the real length, through the
// main window's layout and coordinate panel as the windows run them.
#include "app/initwindow.h"
#include "app/mainwindow.h"
#include "ui/windowopener.h"
#include "formats/itemtable.h"
#include "gp2exe/exporttogp2exe.h"
#include "gp2exe/importfromgp2exe.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace lumadash;

namespace {

constexpr qint64 gp2ExeLength = 5702937;

// A running main window whose GP2 path names a GP2.EXE of the real length.
struct Program {
    WindowOpener windows;
    QTemporaryDir dir;
    MainWindow *main = nullptr;

    explicit Program(qint64 length = gp2ExeLength)
    {
        const QString path = dir.filePath(QStringLiteral("GP2.EXE"));
        QByteArray content(gp2ExeLength, Qt::Uninitialized);
        for (qint64 i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>(i * 37 + 5);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        file.resize(length); // past the game's bytes a hole, which takes no room on the disk
        file.close();
        main = openMainWindow(windows);
        main->setGp2Path(path);
    }
    ~Program() { windows.closeAll(); }
};

void BM_ExportBothGroups(benchmark::State &state)
{
    Program program;
    for (auto _ : state) {
        if (!exportDataGroup(*program.main) || !exportLedGroup(*program.main)) {
            state.SkipWithError("export failed");
            break;
        }
    }
}
BENCHMARK(BM_ExportBothGroups)->Unit(benchmark::kMicrosecond);

// The same on a GP2.EXE of 2 GiB, sparse past the game's bytes: the longest that one group
// keeps the window from answering, the peak memory of the process and the room the file takes.
void BM_ExportBothGroupsSparse2GiB(benchmark::State &state)
{
    Program program(qint64(2) << 30);
    const QByteArray path = QFile::encodeName(program.main->gp2Path());
    qint64 longestGroupNs = 0;
    for (auto _ : state) {
        for (bool (*group)(Workbench &) : {exportDataGroup, exportLedGroup}) {
            QElapsedTimer timer;
            timer.start();
            const bool written = group(*program.main);
            longestGroupNs = std::max(longestGroupNs, timer.nsecsElapsed());
            if (!written) {
                state.SkipWithError("export failed");
                return;
            }
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    struct stat status {};
    stat(path.constData(), &status);
    state.counters["longest_group_ms"] = double(longestGroupNs) / 1e6;
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024;
    state.counters["file_on_disk_MB"] = double(status.st_blocks) * 512 / (1 << 20);
}
BENCHMARK(BM_ExportBothGroupsSparse2GiB)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ImportBothGroups(benchmark::State &state)
{
    Program program;
    for (auto _ : state) {
        importDataGroup(*program.main);
        importLedGroup(*program.main, ledTransferOrder);
    }
}
BENCHMARK(BM_ImportBothGroups)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
