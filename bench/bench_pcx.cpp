#include "platform/pcxdecoder.h"

#include <benchmark/benchmark.h>

#ifdef LUMADASH_HAVE_MAGICK
#include <Magick++.h>
#endif

#include <QtEndian>

using namespace lumadash;

namespace {

constexpr int width = 640;
constexpr int height = 480;

// A cockpit-like picture: smooth shading over most of it, a band of fine detail (dials, text)
// across the middle that run-length encoding cannot shorten.
uchar sample(int x, int y, int channel)
{
    static quint32 noise = 12345;
    if (y > 200 && y < 300 && x > 100) {
        noise = noise * 1664525u + 1013904223u;
        return uchar(noise >> 24);
    }
    return uchar((y / 3 + (x / 40) * 16 + channel * 50) & 0xFF);
}

// One scan line, encoded on its own as the format asks.
QByteArray runLength(const QByteArray &line)
{
    QByteArray out;
    for (qsizetype i = 0; i < line.size();) {
        const char value = line[i];
        qsizetype run = 1;
        while (i + run < line.size() && line[i + run] == value && run < 63)
            ++run;
        if (run > 1 || uchar(value) >= 0xC0)
            out += char(0xC0 | run);
        out += value;
        i += run;
    }
    return out;
}

QByteArray header(int planes)
{
    QByteArray bytes(128, '\0');
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    data[0] = 10;
    data[1] = 5;
    data[2] = 1;
    data[3] = 8;
    qToLittleEndian<quint16>(width - 1, data + 8);
    qToLittleEndian<quint16>(height - 1, data + 10);
    data[65] = uchar(planes);
    qToLittleEndian<quint16>(width, data + 66);
    return bytes;
}

QByteArray makePcx(int planes)
{
    QByteArray bytes = header(planes);
    for (int y = 0; y < height; ++y) {
        QByteArray line;
        for (int plane = 0; plane < planes; ++plane) {
            for (int x = 0; x < width; ++x)
                line += char(sample(x, y, plane));
        }
        bytes += runLength(line);
    }
    if (planes == 1) {
        bytes += char(0x0C);
        for (int i = 0; i < 256; ++i)
            bytes += QByteArray(3, char(i));
    }
    return bytes;
}

const QByteArray &pcx8bit()
{
    static const QByteArray bytes = makePcx(1);
    return bytes;
}

const QByteArray &pcx24bit()
{
    static const QByteArray bytes = makePcx(3);
    return bytes;
}

void ourDecoder(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        const PcxResult result = decodePcx(bytes);
        if (!result.ok())
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(result.image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_OurDecoder_8bit(benchmark::State &state)
{
    ourDecoder(state, pcx8bit());
}
BENCHMARK(BM_OurDecoder_8bit)->Unit(benchmark::kMicrosecond);

void BM_OurDecoder_24bit(benchmark::State &state)
{
    ourDecoder(state, pcx24bit());
}
BENCHMARK(BM_OurDecoder_24bit)->Unit(benchmark::kMicrosecond);

#ifdef LUMADASH_HAVE_MAGICK
void magickDecoder(benchmark::State &state, const QByteArray &bytes)
{
    const Magick::Blob blob(bytes.constData(), size_t(bytes.size()));
    for (auto _ : state) {
        Magick::Image image;
        image.magick("PCX");
        image.read(blob);
        if (image.columns() != width || image.rows() != height)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.getConstPixels(0, 0, 1, 1));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_Magick_8bit(benchmark::State &state)
{
    magickDecoder(state, pcx8bit());
}
BENCHMARK(BM_Magick_8bit)->Unit(benchmark::kMicrosecond);

void BM_Magick_24bit(benchmark::State &state)
{
    magickDecoder(state, pcx24bit());
}
BENCHMARK(BM_Magick_24bit)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

int main(int argc, char **argv)
{
#ifdef LUMADASH_HAVE_MAGICK
    Magick::InitializeMagick(*argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
