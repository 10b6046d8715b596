// One export and one import of both item groups on a GP2.EXE of the real length, through the
// main window's layout and coordinate panel as the windows run them.
#include "app/initwindow.h"
#include "app/mainwindow.h"
#include "ui/windowopener.h"
#include "editor/itemtable.h"
#include "gp2exe/exporttogp2exe.h"
#include "gp2exe/importfromgp2exe.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace lumadash;

namespace {

constexpr qint64 gp2ExeLength = 5702937;

// A running main window whose GP2 path names a GP2.EXE of the real length.
struct Program {
    WindowOpener windows;
    QTemporaryDir dir;
    MainWindow *main = nullptr;

    Program()
    {
        const QString path = dir.filePath(QStringLiteral("GP2.EXE"));
        QByteArray content(gp2ExeLength, Qt::Uninitialized);
        for (qint64 i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>(i * 37 + 5);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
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
