#include "platform/pcxdecoder.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <vector>

namespace lumadash {

namespace {

constexpr qsizetype headerSize = 128;
constexpr uchar manufacturerByte = 10;
constexpr uchar runLengthEncoding = 1;
constexpr uchar runMarker = 0xC0; // a byte at or above it starts a run of (byte & 0x3F)
constexpr uchar vgaPaletteMarker = 0x0C;
constexpr qsizetype vgaPaletteSize = 1 + 256 * 3;
constexpr qsizetype headerPaletteOffset = 16;
constexpr int versionWithoutPalette = 3;

// A run of at most 63 bytes takes two bytes of data, a single byte one: no data expands more.
constexpr qint64 maxRunBytesPerTwoDataBytes = 63;

enum class Layout {
    Mono,           // 1 bit x 1 plane, black and white
    PackedIndexed,  // 2 or 4 bits x 1 plane, header palette
    PlanarIndexed,  // 1 bit x 2..4 planes, header palette
    VgaIndexed,     // 8 bits x 1 plane, palette at the end of the file
    Rgb,            // 8 bits x 3 planes
    Rgba,           // 8 bits x 4 planes
};

constexpr struct Depth {
    int bitsPerPixel;
    int planes;
    Layout layout;
} depths[] = {
    { 1, 1, Layout::Mono          },
    { 1, 2, Layout::PlanarIndexed },
    { 1, 3, Layout::PlanarIndexed },
    { 1, 4, Layout::PlanarIndexed },
    { 2, 1, Layout::PackedIndexed },
    { 4, 1, Layout::PackedIndexed },
    { 8, 1, Layout::VgaIndexed    },
    { 8, 3, Layout::Rgb           },
    { 8, 4, Layout::Rgba          },
};
static_assert(std::size(depths) == 9);

// What a version 3 file means by its colours: it carries no palette of its own.
constexpr QRgb egaPalette[] = {
    0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
    0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff, 0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff,
};
static_assert(std::size(egaPalette) == 16);

struct Header
{
    int version = 0;
    int bitsPerPixel = 0;
    int planes = 0;
    qsizetype bytesPerLine = 0;
    int width = 0;
    int height = 0;
    Layout layout = Layout::Mono;
};

quint16 littleEndian16(const uchar *p)
{
    return quint16(p[0] | p[1] << 8);
}

// Decodes the run-length stream of all scan lines, one scan line after another; a run left over
// at the end of a scan line goes on into the next.
class RunLengthReader
{
public:
    // Bytes past the end of a read that read() may overwrite: a run of 63 from its last byte.
    static constexpr qsizetype slack = 64;

    RunLengthReader(const uchar *begin, const uchar *end) : m_pos(begin), m_end(end) {}

    // Fills out[0, n); false when the data ends first. out[n, n + slack) must be writable.
    bool read(uchar *out, qsizetype n)
    {
        uchar *const outEnd = out + n;
        const qsizetype carried = std::min<qsizetype>(m_runLeft, n);
        std::memset(out, m_runValue, size_t(carried));
        out += carried;
        m_runLeft -= carried;
        // Local copies: stores through `out` could alias the members and force reloads.
        const uchar *pos = m_pos;
        const uchar *const end = m_end;
        // Eight bytes at a time: the single bytes before the next run are copied at once, as
        // photographs mix single bytes and runs too irregularly for a branch per byte.
        while (out < outEnd && end - pos >= 9) {
            const quint64 word = qFromLittleEndian<quint64>(pos);
            std::memcpy(out, pos, 8);
            const quint64 runMarkers = word & (word << 1) & 0x8080808080808080ULL;
            const qsizetype singles =
                std::min<qsizetype>(std::countr_zero(runMarkers) / 8, outEnd - out);
            out += singles;
            pos += singles;
            if (singles < 8 && out < outEnd) {
                fillRun(out, outEnd, pos[0] & 0x3F, pos[1]);
                pos += 2;
            }
        }
        while (out < outEnd) {
            if (pos == end)
                break;
            if (*pos < runMarker) {
                *out++ = *pos++;
                continue;
            }
            if (end - pos < 2)
                break;
            fillRun(out, outEnd, pos[0] & 0x3F, pos[1]);
            pos += 2;
        }
        m_pos = pos;
        return out >= outEnd;
    }

private:
    // Writes a run; what reaches past outEnd is kept for the next scan line.
    void fillRun(uchar *&out, uchar *outEnd, qsizetype count, uchar value)
    {
        const quint64 pattern = value * 0x0101010101010101ULL;
        std::memcpy(out, &pattern, 8);
        std::memcpy(out + 8, &pattern, 8);
        if (count > 16)
            std::memset(out + 16, value, size_t(count - 16));
        out += count;
        if (out > outEnd) {
            m_runLeft = out - outEnd;
            m_runValue = value;
        }
    }

    const uchar *m_pos;
    const uchar *m_end;
    uchar m_runValue = 0;
    qsizetype m_runLeft = 0;
};

PcxFailure readHeader(const uchar *data, qsizetype size, Header &header)
{
    if (size < headerSize)
        return PcxFailure::TruncatedHeader;
    if (data[0] != manufacturerByte)
        return PcxFailure::NotPcx;
    if (data[2] != runLengthEncoding)
        return PcxFailure::UnknownEncoding;
    header.version = data[1];
    header.bitsPerPixel = data[3];
    header.planes = data[65];
    const auto depth = std::find_if(std::begin(depths), std::end(depths), [&](const Depth &d) {
        return d.bitsPerPixel == header.bitsPerPixel && d.planes == header.planes;
    });
    if (depth == std::end(depths))
        return PcxFailure::UnsupportedDepth;
    header.layout = depth->layout;

    header.width = int(littleEndian16(data + 8)) - int(littleEndian16(data + 4)) + 1;
    header.height = int(littleEndian16(data + 10)) - int(littleEndian16(data + 6)) + 1;
    if (header.width <= 0 || header.height <= 0)
        return PcxFailure::NoPixels;
    if (header.width > pcxMaxSide || header.height > pcxMaxSide)
        return PcxFailure::TooLarge;
    header.bytesPerLine = littleEndian16(data + 66);
    if (qint64(header.bytesPerLine) * 8 < qint64(header.width) * header.bitsPerPixel)
        return PcxFailure::BadLineLength;
    return PcxFailure::None;
}

QList<QRgb> headerColours(const uchar *data, const Header &header, int count)
{
    QList<QRgb> colours(count);
    for (int i = 0; i < count; ++i) {
        const uchar *rgb = data + headerPaletteOffset + 3 * i;
        colours[i] = header.version == versionWithoutPalette ? egaPalette[i]
                                                             : qRgb(rgb[0], rgb[1], rgb[2]);
    }
    return colours;
}

// The colours of an indexed picture; empty when the file lacks its 256-colour palette.
QList<QRgb> colourTable(const uchar *data, qsizetype size, const Header &header)
{
    switch (header.layout) {
    case Layout::Mono:
        return { qRgb(0, 0, 0), qRgb(255, 255, 255) };
    case Layout::PackedIndexed:
        return headerColours(data, header, 1 << header.bitsPerPixel);
    case Layout::PlanarIndexed:
        return headerColours(data, header, 1 << header.planes);
    case Layout::VgaIndexed: {
        if (size < headerSize + vgaPaletteSize || data[size - vgaPaletteSize] != vgaPaletteMarker)
            return {};
        const uchar *rgb = data + size - vgaPaletteSize + 1;
        QList<QRgb> colours(256);
        for (QRgb &colour : colours) {
            colour = qRgb(rgb[0], rgb[1], rgb[2]);
            rgb += 3;
        }
        return colours;
    }
    case Layout::Rgb:
    case Layout::Rgba:
        break;
    }
    return {};
}

void unpackBits(const uchar *line, uchar *pixels, int width, int bitsPerPixel)
{
    const int mask = (1 << bitsPerPixel) - 1;
    const int perByte = 8 / bitsPerPixel;
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - bitsPerPixel * (x % perByte + 1);
        pixels[x] = uchar((line[x / perByte] >> shift) & mask);
    }
}

void combineBitPlanes(const uchar *line, qsizetype bytesPerLine, int planes, uchar *pixels,
                      int width)
{
    for (int x = 0; x < width; ++x) {
        const int shift = 7 - x % 8;
        uchar index = 0;
        for (int plane = 0; plane < planes; ++plane)
            index |= uchar(((line[plane * bytesPerLine + x / 8] >> shift) & 1) << plane);
        pixels[x] = index;
    }
}

void combineColourPlanes(const uchar *line, qsizetype bytesPerLine, bool alpha, QRgb *pixels,
                         int width)
{
    const uchar *red = line;
    const uchar *green = line + bytesPerLine;
    const uchar *blue = line + 2 * bytesPerLine;
    if (alpha) {
        const uchar *opacity = line + 3 * bytesPerLine;
        for (int x = 0; x < width; ++x)
            pixels[x] = qRgba(red[x], green[x], blue[x], opacity[x]);
    } else {
        for (int x = 0; x < width; ++x)
            pixels[x] = qRgb(red[x], green[x], blue[x]);
    }
}

void writeScanLine(const Header &header, const uchar *line, uchar *scanLine)
{
    switch (header.layout) {
    case Layout::Mono:
    case Layout::PackedIndexed:
        unpackBits(line, scanLine, header.width, header.bitsPerPixel);
        break;
    case Layout::PlanarIndexed:
        combineBitPlanes(line, header.bytesPerLine, header.planes, scanLine, header.width);
        break;
    case Layout::VgaIndexed:
        std::memcpy(scanLine, line, size_t(header.width));
        break;
    case Layout::Rgb:
    case Layout::Rgba:
        combineColourPlanes(line, header.bytesPerLine, header.layout == Layout::Rgba,
                            reinterpret_cast<QRgb *>(scanLine), header.width);
        break;
    }
}

QImage::Format imageFormat(Layout layout)
{
    switch (layout) {
    case Layout::Rgb:
        return QImage::Format_RGB32;
    case Layout::Rgba:
        return QImage::Format_ARGB32;
    default:
        return QImage::Format_Indexed8;
    }
}

PcxResult failed(PcxFailure failure)
{
    return { QImage(), failure };
}

} // namespace

bool looksLikePcx(QByteArrayView data)
{
    if (data.size() < 4)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(data.data());
    const uchar bits = bytes[3];
    return bytes[0] == manufacturerByte && bytes[2] == runLengthEncoding
           && (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

PcxResult decodePcx(QByteArrayView data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.data());
    const qsizetype size = data.size();
    Header header;
    if (const PcxFailure failure = readHeader(bytes, size, header); failure != PcxFailure::None)
        return failed(failure);

    const QImage::Format format = imageFormat(header.layout);
    QList<QRgb> colours;
    if (format == QImage::Format_Indexed8) {
        colours = colourTable(bytes, size, header);
        if (colours.isEmpty())
            return failed(PcxFailure::MissingPalette);
    }

    const uchar *dataBegin = bytes + headerSize;
    const uchar *dataEnd =
        bytes + (header.layout == Layout::VgaIndexed ? size - vgaPaletteSize : size);
    const qsizetype lineSize = header.planes * header.bytesPerLine;
    // At most 4 * 65535 * 16384 bytes: no overflow in 64 bits.
    const qint64 decodedSize = qint64(lineSize) * header.height;
    if (decodedSize * 2 > qint64(dataEnd - dataBegin) * maxRunBytesPerTwoDataBytes)
        return failed(PcxFailure::DataEndsEarly);

    QImage image(header.width, header.height, format);
    if (image.isNull())
        return failed(PcxFailure::OutOfMemory);
    if (!colours.isEmpty())
        image.setColorTable(colours);

    std::vector<uchar> line(static_cast<size_t>(lineSize + RunLengthReader::slack));
    RunLengthReader reader(dataBegin, dataEnd);
    uchar *const pixels = image.bits();
    for (int y = 0; y < header.height; ++y) {
        if (!reader.read(line.data(), lineSize))
            return failed(PcxFailure::DataEndsEarly);
        writeScanLine(header, line.data(), pixels + y * image.bytesPerLine());
    }
    return { image, PcxFailure::None };
}

} // namespace lumadash
