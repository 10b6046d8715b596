// The largest picture the program loads, 4096 x 4096, at 8 and 24 bits: the time of a load and
// its peak memory, through the image library alone and through the program's load path (the
// library, the cockpit picture taking the picture's size, the copy). The files hold detail
// everywhere, so that run-length encoding shortens nothing: the slowest such files.
// Counters: peak_MB is the process's peak resident memory during one load (VmHWM, reset
// before it), rise_MB what the load added to the memory resident before it.
#include "editor/cockpitpicture.h"
#include "files/loadcockpitpicture.h"
#include "formats/imagelibrary.h"
#include "pcxsamples.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace lumadash;
using namespace lumadash::bench;

namespace {

constexpr int side = 4096;

// A field of /proc/self/status in megabytes.
double statusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : -1;
}

// Sets the peak resident memory back to what is resident now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QByteArray noisyPcx8()
{
    QImage indexed(side, side, QImage::Format_Indexed8);
    quint32 seed = 99;
    for (int y = 0; y < side; ++y) {
        uchar *line = indexed.scanLine(y);
        for (int x = 0; x < side; ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = uchar(seed >> 24);
        }
    }
    QList<QRgb> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[i] = qRgb(i, 255 - i, i / 2);
    indexed.setColorTable(colours);
    return pcx8(indexed);
}

QString writeSample(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::fprintf(stderr, "%s: %lld bytes\n", qPrintable(name), qlonglong(bytes.size()));
    return path;
}

void measure(benchmark::State &state, const std::function<bool()> &load)
{
    for (auto _ : state) {
        if (!load()) {
            state.SkipWithError("load failed");
            return;
        }
    }
    resetPeak();
    const double before = statusMegabytes("VmRSS");
    load();
    const double peak = statusMegabytes("VmHWM");
    state.counters["peak_MB"] = peak;
    state.counters["rise_MB"] = peak - before;
}

void libraryLoad(benchmark::State &state, const QString &path)
{
    measure(state, [&path] {
        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(path, 1);
        benchmark::DoNotOptimize(library.bitmap(handle));
        return handle != 0 && library.width() == side;
    });
}

void programLoad(benchmark::State &state, const QString &path)
{
    measure(state, [&path] {
        CockpitPicture picture(nullptr);
        drawCockpitPicture(picture, path);
        benchmark::DoNotOptimize(picture.surface().constBits());
        return picture.size() == QSize(side, side);
    });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const QTemporaryDir dir;
    static const QString pcx8bit = writeSample(dir, "4096x4096-8bit.pcx", noisyPcx8());
    static const QString pcx24bit =
        writeSample(dir, "4096x4096-24bit.pcx", pcx24(samplePicture(side, side, true)));
    for (const auto &[name, path] : {std::pair{"8bit", pcx8bit}, std::pair{"24bit", pcx24bit}}) {
        benchmark::RegisterBenchmark((std::string("LibraryLoad/") + name).c_str(), libraryLoad,
                                     path)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("ProgramLoad/") + name).c_str(), programLoad,
                                     path)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
