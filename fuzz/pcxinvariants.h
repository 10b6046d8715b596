#pragma once

#include "platform/pcxdecoder.h"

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
// within the size limit, an indexed one uses only colours its table holds, and an 8-bit one
// holds what the plain reading of its data gives, less the padding of each scan line.
inline bool pcxDecodeIsSound(QByteArrayView input, const PcxResult &result)
{
    if (result.ok() == result.image.isNull())
        return false;
    if (!result.ok())
        return true;
    const QImage &image = result.image;
    if (image.width() > pcxMaxSide || image.height() > pcxMaxSide)
        return false;
    if (image.format() == QImage::Format_Indexed8) {
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] >= image.colorCount())
                    return false;
            }
        }
    }
    const auto *data = reinterpret_cast<const uchar *>(input.data());
    if (data[3] != 8 || data[65] != 1)
        return true;
    const size_t bytesPerLine = size_t(data[66] | data[67] << 8);
    const size_t wanted = bytesPerLine * size_t(image.height());
    const std::vector<uchar> plain =
        plainRunLength(data + 128, data + input.size() - 769, wanted);
    if (plain.size() < wanted)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        if (std::memcmp(image.constScanLine(y), plain.data() + y * bytesPerLine,
                        size_t(image.width()))
            != 0)
            return false;
    }
    return true;
}

} // namespace lumadash
