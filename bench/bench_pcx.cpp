// Our PCX decoder beside ImageMagick's and SDL2_image's, on the same 640 x 480 files at every
// depth the program reads: 1 bit, 2 and 4 bits (1 bit x 2 and 4 planes, the EGA kinds), 8 bits
// with a palette and 24 bits. ImageMagick writes the 1-, 8- and 24-bit files itself where
// Magick++ is found; it writes no 2- or 4-bit PCX, so those are written by hand from its
// quantisation. Each decoder gives its own kind of picture: ours the 32-bit pixels the program
// draws, ImageMagick its pixel cache, SDL2_image an indexed or 24-bit surface ("SDL2_image") and
// the same turned into 32-bit pixels ("SDL2_image+ARGB8888").
#include "formats/pcxdecoder.h"
#include "pcxsamples.h"

#include <benchmark/benchmark.h>

#ifdef LUMADASH_HAVE_MAGICK
#include <Magick++.h>
#endif
#ifdef LUMADASH_HAVE_SDL2_IMAGE
#include <SDL_image.h>
#endif

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

using namespace lumadash;
using namespace lumadash::bench;

namespace {

constexpr int width = 640;
constexpr int height = 480;

// The program's default cockpit: flat areas and lines, as the game's own pictures are.
QImage cockpitPicture()
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QSvgRenderer renderer(QStringLiteral(":/cockpit.svg"));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, width, height));
    return image;
}

// A picture reduced to at most `colours` colours, as an indexed picture of exactly those.
QImage withColours(const QImage &rgb, int colours)
{
#ifdef LUMADASH_HAVE_MAGICK
    const QImage source = rgb.convertToFormat(QImage::Format_RGB888);
    Magick::Image image(size_t(width), size_t(height), "RGB", Magick::CharPixel,
                        source.constBits());
    image.quantizeColors(size_t(colours));
    image.quantize();
    QImage quantised(width, height, QImage::Format_RGB888);
    image.write(0, 0, size_t(width), size_t(height), "RGB", Magick::CharPixel,
                quantised.bits());
#else
    const QImage quantised = rgb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
#endif
    QList<QRgb> table;
    QHash<QRgb, int> index;
    QImage indexed(width, height, QImage::Format_Indexed8);
    for (int y = 0; y < height; ++y) {
        uchar *line = indexed.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const QRgb colour = quantised.pixel(x, y);
            auto found = index.find(colour);
            if (found == index.end()) {
                found = index.insert(colour, int(table.size()));
                table.append(colour);
            }
            line[x] = uchar(found.value() % colours);
        }
    }
    table.resize(colours);
    indexed.setColorTable(table);
    return indexed;
}

#ifdef LUMADASH_HAVE_MAGICK
// The PCX file ImageMagick writes of a picture: true colour, 256 colours or black and white.
QByteArray magickPcx(const QImage &picture, int colours)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB888);
    Magick::Image image(size_t(width), size_t(height), "RGB", Magick::CharPixel,
                        source.constBits());
    if (colours == 2) {
        // As "-monochrome -set colorspace sRGB -type Palette": black and white, 1 bit.
        image.modifyImage();
        MagickCore::SetImageType(image.image(), MagickCore::BilevelType);
        MagickCore::SetImageColorspace(image.image(), MagickCore::sRGBColorspace);
        MagickCore::SetImageType(image.image(), MagickCore::PaletteType);
    } else if (colours > 0) {
        image.quantizeColors(size_t(colours));
        image.quantize();
    } else {
        image.type(Magick::TrueColorType);
    }
    image.magick("PCX");
    Magick::Blob blob;
    image.write(&blob);
    return QByteArray(static_cast<const char *>(blob.data()), qsizetype(blob.length()));
}
#endif

struct Sample
{
    std::string name;
    QByteArray bytes;
};

// For each picture, the files of every depth.
std::vector<Sample> samples()
{
    std::vector<Sample> all;
    const std::pair<const char *, QImage> pictures[] = {
        {"cockpit", cockpitPicture()},
        {"detailed", samplePicture(width, height)},
    };
    for (const auto &[name, picture] : pictures) {
        const std::string suffix = std::string("/") + name;
#ifdef LUMADASH_HAVE_MAGICK
        all.push_back({"1bit" + suffix, magickPcx(picture, 2)});
#else
        all.push_back({"1bit" + suffix, pcxPlanar(withColours(picture, 2), 1)});
#endif
        all.push_back({"2bit" + suffix, pcxPlanar(withColours(picture, 4), 2)});
        all.push_back({"4bit" + suffix, pcxPlanar(withColours(picture, 16), 4)});
#ifdef LUMADASH_HAVE_MAGICK
        all.push_back({"8bit" + suffix, magickPcx(picture, 256)});
        all.push_back({"24bit" + suffix, magickPcx(picture, 0)});
#else
        all.push_back({"8bit" + suffix, pcx8(withColours(picture, 256))});
        all.push_back({"24bit" + suffix, pcx24(picture)});
#endif
    }
    return all;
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
#endif

#ifdef LUMADASH_HAVE_SDL2_IMAGE
SDL_Surface *sdlDecode(const QByteArray &bytes)
{
    SDL_RWops *source = SDL_RWFromConstMem(bytes.constData(), int(bytes.size()));
    SDL_Surface *surface = IMG_LoadPCX_RW(source);
    SDL_RWclose(source);
    return surface;
}

void sdlDecoder(benchmark::State &state, const QByteArray &bytes, bool to32Bits)
{
    for (auto _ : state) {
        SDL_Surface *surface = sdlDecode(bytes);
        if (!surface || surface->w != width || surface->h != height) {
            state.SkipWithError("decode failed");
            break;
        }
        if (to32Bits) {
            SDL_Surface *pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            benchmark::DoNotOptimize(pixels->pixels);
            SDL_FreeSurface(pixels);
        }
        benchmark::DoNotOptimize(surface->pixels);
        SDL_FreeSurface(surface);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// How many pixels our decoder and SDL2_image's give differently: they must agree.
int differingPixels(const QByteArray &bytes)
{
    const PcxResult ours = decodePcx(bytes);
    SDL_Surface *surface = sdlDecode(bytes);
    if (!ours.ok() || !surface)
        return -1;
    SDL_Surface *pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        const auto *theirs = reinterpret_cast<const quint32 *>(
            static_cast<const uchar *>(pixels->pixels) + y * pixels->pitch);
        const auto *line = reinterpret_cast<const QRgb *>(ours.image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            differing += (theirs[x] | 0xff000000) != line[x];
    }
    SDL_FreeSurface(pixels);
    SDL_FreeSurface(surface);
    return differing;
}
#endif

// The fastest of the repetitions as well: on a busy machine it is the one least disturbed.
void withMinimum(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", [](const std::vector<double> &v) {
        return *std::min_element(v.begin(), v.end());
    });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
#ifdef LUMADASH_HAVE_MAGICK
    Magick::InitializeMagick(*argv);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    static const std::vector<Sample> files = samples();
    for (const Sample &sample : files) {
        const QByteArray &bytes = sample.bytes;
        std::fprintf(stderr, "%s: %lld bytes, %d bits x %d planes\n", sample.name.c_str(),
                     qlonglong(bytes.size()), int(uchar(bytes[3])), int(uchar(bytes[65])));
        benchmark::RegisterBenchmark(("Ours/" + sample.name).c_str(), ourDecoder, bytes)
            ->Apply(withMinimum);
#ifdef LUMADASH_HAVE_MAGICK
        benchmark::RegisterBenchmark(("ImageMagick/" + sample.name).c_str(), magickDecoder, bytes)
            ->Apply(withMinimum);
#endif
#ifdef LUMADASH_HAVE_SDL2_IMAGE
        if (const int differing = differingPixels(bytes); differing != 0)
            std::fprintf(stderr, "  SDL2_image decodes %d pixels differently\n", differing);
        benchmark::RegisterBenchmark(("SDL2_image/" + sample.name).c_str(), sdlDecoder, bytes,
                                     false)
            ->Apply(withMinimum);
        benchmark::RegisterBenchmark(("SDL2_image+ARGB8888/" + sample.name).c_str(), sdlDecoder,
                                     bytes, true)
            ->Apply(withMinimum);
#endif
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
