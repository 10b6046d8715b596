#pragma once

#include "formats/pcxdecoder.h"

#include <cstring>
#include <vector>

namespace lumadash {

// The plain byte-by-byte reading of a run-length stream, to hold the decoder's fast one to.
inline std::vector<uchar> plainRunLength(const uchar *data, const uchar *end, size_t wanted)
{
    std::vector<uchar> out;
    while (out.size() < wanted && data < end) {
        const uchar byte = *data++;
        if (byte < 0xC0) {
            out.push_back(byte);
        } else if (data < end) {
            out.insert(out.end(), byte & 0x3F, *data++);
        } else {
            break;
        }
    }
    return out;
}

// What every decode must satisfy, whatever the input: a failure has no picture, a picture keeps
// within the size limit in the 32-bit pixels it is drawn with, opaque but for one with alpha;
// an 8-bit one holds the colours that the plain reading of its data looks up in the palette at
// the end of the file, and a 24- or 32-bit one the colours of its planes, less the padding of
// each scan line.
inline bool pcxDecodeIsSound(QByteArrayView input, const PcxResult &result)
{
    if (result.ok() == result.image.isNull())
        return false;
    if (!result.ok())
        return true;
    const QImage &image = result.image;
    if (image.width() > pcxMaxSide || image.height() > pcxMaxSide)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(input.data());
    const int planes = data[65];
    const bool alpha = data[3] == 8 && planes == 4;
    if (image.format() != (alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32))
        return false;
    for (int y = 0; y < image.height() && !alpha; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0xFF)
                return false;
        }
    }
    if (data[3] != 8)
        return true;
    const size_t bytesPerLine = size_t(data[66] | data[67] << 8);
    const size_t lineSize = bytesPerLine * size_t(planes);
    const size_t wanted = lineSize * size_t(image.height());
    const uchar *end = data + input.size() - (planes == 1 ? 769 : 0);
    const std::vector<uchar> plain = plainRunLength(data + 128, end, wanted);
    if (plain.size() < wanted)
        return false;
    const uchar *palette = data + input.size() - 768;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *bytes = plain.data() + size_t(y) * lineSize;
        for (int x = 0; x < image.width(); ++x) {
            QRgb expected = 0;
            if (planes == 1) {
                const uchar *rgb = palette + 3 * bytes[x];
                expected = qRgb(rgb[0], rgb[1], rgb[2]);
            } else {
                const uchar *plane = bytes + x;
                expected = qRgba(plane[0], plane[bytesPerLine], plane[2 * bytesPerLine],
                                 alpha ? plane[3 * bytesPerLine] : 0xFF);
            }
            if (image.pixel(x, y) != expected)
                return false;
        }
    }
    return true;
}

} // namespace lumadash
