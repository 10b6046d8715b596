#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QtEndian>

// Pictures and PCX files of them for the benchmarks, written by hand so that any size and
// depth can be had.
namespace lumadash::bench {

// A cockpit-like picture: smooth shading over most of it, a band of fine detail (dials, text)
// across the middle that run-length encoding cannot shorten; `noise` makes all of it detail.
inline QImage samplePicture(int width, int height, bool noise = false)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 12345;
    const auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return int(seed >> 24);
    };
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool detail = noise || (y > height * 5 / 12 && y < height * 5 / 8 && x > width / 6);
            const int base = y / 3 + (x / 40) * 16;
            line[x] = detail ? qRgb(random(), random(), random())
                             : qRgb(base & 0xFF, (base + 50) & 0xFF, (base + 100) & 0xFF);
        }
    }
    return image;
}

// One scan line plane, run-length encoded on its own as the format asks.
inline void appendRunLength(QByteArray &out, const uchar *line, qsizetype size)
{
    for (qsizetype i = 0; i < size;) {
        const uchar value = line[i];
        qsizetype run = 1;
        while (i + run < size && line[i + run] == value && run < 63)
            ++run;
        if (run > 1 || value >= 0xC0)
            out += char(0xC0 | run);
        out += char(value);
        i += run;
    }
}

inline QByteArray pcxHeader(int width, int height, int bitsPerPixel, int planes, int bytesPerLine,
                            const QList<QRgb> &headerPalette = {})
{
    QByteArray bytes(128, '\0');
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    data[0] = 10;
    data[1] = 5;
    data[2] = 1;
    data[3] = uchar(bitsPerPixel);
    qToLittleEndian<quint16>(quint16(width - 1), data + 8);
    qToLittleEndian<quint16>(quint16(height - 1), data + 10);
    for (int i = 0; i < headerPalette.size() && i < 16; ++i) {
        data[16 + 3 * i] = uchar(qRed(headerPalette[i]));
        data[17 + 3 * i] = uchar(qGreen(headerPalette[i]));
        data[18 + 3 * i] = uchar(qBlue(headerPalette[i]));
    }
    data[65] = uchar(planes);
    qToLittleEndian<quint16>(quint16(bytesPerLine), data + 66);
    qToLittleEndian<quint16>(1, data + 68);
    return bytes;
}

// 8 bits x 3 planes.
inline QByteArray pcx24(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    QByteArray bytes = pcxHeader(width, image.height(), 8, 3, width);
    QByteArray plane(width, '\0');
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int channel = 0; channel < 3; ++channel) {
            for (int x = 0; x < width; ++x)
                plane[x] = char(channel == 0 ? qRed(line[x]) : channel == 1 ? qGreen(line[x])
                                                                            : qBlue(line[x]));
            appendRunLength(bytes, reinterpret_cast<const uchar *>(plane.constData()), width);
        }
    }
    return bytes;
}

// 8 bits x 1 plane with the 256-colour palette at the end, of an Indexed8 picture.
inline QByteArray pcx8(const QImage &image)
{
    const int width = image.width();
    QByteArray bytes = pcxHeader(width, image.height(), 8, 1, width);
    for (int y = 0; y < image.height(); ++y)
        appendRunLength(bytes, image.constScanLine(y), width);
    bytes += char(0x0C);
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < image.colorCount() ? image.color(i) : 0;
        bytes += char(qRed(colour));
        bytes += char(qGreen(colour));
        bytes += char(qBlue(colour));
    }
    return bytes;
}

// 1 bit x `planes` planes with the header palette, of an Indexed8 picture of at most
// 2^planes colours.
inline QByteArray pcxPlanar(const QImage &image, int planes)
{
    const int width = image.width();
    const int bytesPerLine = (width + 15) / 16 * 2;
    QByteArray bytes = pcxHeader(width, image.height(), 1, planes, bytesPerLine, image.colorTable());
    QByteArray plane(bytesPerLine, '\0');
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int p = 0; p < planes; ++p) {
            plane.fill('\0');
            for (int x = 0; x < width; ++x) {
                if ((line[x] >> p) & 1)
                    plane[x / 8] = char(plane[x / 8] | (0x80 >> (x % 8)));
            }
            appendRunLength(bytes, reinterpret_cast<const uchar *>(plane.constData()), bytesPerLine);
        }
    }
    return bytes;
}

} // namespace lumadash::bench
