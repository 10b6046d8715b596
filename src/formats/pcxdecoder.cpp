#include "formats/pcxdecoder.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// How much of a device's data is held at a time.
constexpr qsizetype devicePieceSize = 64 * 1024;

enum class Layout {
    Packed,  // 1, 2 or 4 bits x 1 plane: black and white, or the header palette
    Planar,  // 1 bit x 2..4 planes, header palette
    Vga,     // 8 bits x 1 plane, palette at the end of the file
    Rgb,     // 8 bits x 3 planes
    Rgba,    // 8 bits x 4 planes
};

constexpr struct Depth {
    int bitsPerPixel;
    int planes;
    Layout layout;
} depths[] = {
    { 1, 1, Layout::Packed },
    { 1, 2, Layout::Planar },
    { 1, 3, Layout::Planar },
    { 1, 4, Layout::Planar },
    { 2, 1, Layout::Packed },
    { 4, 1, Layout::Packed },
    { 8, 1, Layout::Vga    },
    { 8, 3, Layout::Rgb    },
    { 8, 4, Layout::Rgba   },
};
static_assert(std::size(depths) == 9);

// What a version 3 file means by its colours: it carries no palette of its own.
constexpr QRgb egaPalette[] = {
    0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
    0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff, 0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff,
};
static_assert(std::size(egaPalette) == 16);

// For each byte of a bit plane, its eight bits spread into fields of `bits` bits, the first pixel
// (the top bit) in the top field: the planes of eight pixels then combine with a shift and an or
// into the bytes that the same pixels take in a packed scan line of `bits` bits a pixel, and are
// written as those are.
template <int bits>
constexpr std::array<quint32, 256> spreadBits = [] {
    std::array<quint32, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        for (int pixel = 0; pixel < 8; ++pixel) {
            if ((byte >> (7 - pixel)) & 1)
                table[byte] |= quint32(1) << (bits * (7 - pixel));
        }
    }
    return table;
}();

struct Header
{
    int version = 0;
    int bitsPerPixel = 0;
    int planes = 0;
    qsizetype bytesPerLine = 0;
    int width = 0;
    int height = 0;
    Layout layout = Layout::Packed;
};

quint16 littleEndian16(const uchar *p)
{
    return quint16(p[0] | p[1] << 8);
}

// Decodes the run-length stream of all scan lines, one scan line after another; a run left over
// at the end of a scan line goes on into the next. The stream lies in memory, or is read from a
// device a piece at a time.
class RunLengthReader
{
public:
    // Bytes past the end of a read that read() may overwrite: a run of 63 from its last byte.
    static constexpr qsizetype slack = 64;

    RunLengthReader(const uchar *begin, const uchar *end) : m_pos(begin), m_end(end) {}

    // The next `count` bytes of `device`, from where it stands.
    RunLengthReader(QIODevice &device, qint64 count)
        : m_device(&device), m_deviceLeft(count), m_piece(size_t(devicePieceSize + 1))
    {
        m_pos = m_end = m_piece.data();
    }

    // Fills out[0, n); false when the data ends first. out[n, n + slack) must be writable.
    bool read(uchar *out, qsizetype n)
    {
        uchar *const outEnd = out + n;
        const qsizetype carried = std::min<qsizetype>(m_runLeft, n);
        std::memset(out, m_runValue, size_t(carried));
        out += carried;
        m_runLeft -= carried;
        while (out < outEnd) {
            decode(out, outEnd);
            if (out < outEnd && !nextPiece())
                break;
        }
        return out >= outEnd;
    }

    bool deviceFailed() const { return m_deviceFailed; }

private:
    // Decodes what the stream holds now, up to outEnd; leaves at most a run marker whose value
    // has not come yet.
    void decode(uchar *&out, uchar *outEnd)
    {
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
        while (out < outEnd && pos != end) {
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
    }

    // Reads the next piece of the device after what is left of this one; false when no more
    // comes.
    bool nextPiece()
    {
        if (!m_device || m_deviceLeft == 0)
            return false;
        const qsizetype kept = m_end - m_pos;
        std::memmove(m_piece.data(), m_pos, size_t(kept));
        const qint64 got = m_device->read(reinterpret_cast<char *>(m_piece.data()) + kept,
                                          std::min<qint64>(m_deviceLeft, devicePieceSize));
        if (got <= 0) {
            m_deviceFailed = got < 0;
            m_deviceLeft = 0;
            return false;
        }
        m_deviceLeft -= got;
        m_pos = m_piece.data();
        m_end = m_pos + kept + got;
        return true;
    }

    // Writes a run; what reaches past outEnd is kept for the next scan line.
    // A run is at most 63 bytes: 64 are written whatever its length, without a branch; the
    // slack after the scan line holds what lies past the run.
    void fillRun(uchar *&out, uchar *outEnd, qsizetype count, uchar value)
    {
#if defined(__SSE2__)
        const __m128i pattern = _mm_set1_epi8(char(value));
        for (int i = 0; i < 64; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), pattern);
#else
        std::memset(out, value, 64);
#endif
        out += count;
        if (out > outEnd) {
            m_runLeft = out - outEnd;
            m_runValue = value;
        }
    }

    const uchar *m_pos = nullptr;
    const uchar *m_end = nullptr;
    uchar m_runValue = 0;
    qsizetype m_runLeft = 0;
    QIODevice *m_device = nullptr;
    qint64 m_deviceLeft = 0;
    bool m_deviceFailed = false;
    std::vector<uchar> m_piece;
};

PcxFailure readHeader(const uchar *data, qint64 size, Header &header)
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

// The 256 colours an indexed picture's pixel values look up; those the picture does not have
// are black, so that any value looks up a colour.
using Colours = std::array<QRgb, 256>;

void headerColours(const uchar *header, const Header &layout, int count, Colours &colours)
{
    for (int i = 0; i < count; ++i) {
        const uchar *rgb = header + headerPaletteOffset + 3 * i;
        colours[i] = layout.version == versionWithoutPalette ? egaPalette[i]
                                                             : qRgb(rgb[0], rgb[1], rgb[2]);
    }
}

// The colours of an indexed picture; false when the file lacks its 256-colour palette.
// `vgaPalette` is the file's last 769 bytes, nullptr when it is shorter than a header and those.
bool readColours(const uchar *header, const uchar *vgaPalette, const Header &layout,
                 Colours &colours)
{
    colours.fill(qRgb(0, 0, 0));
    switch (layout.layout) {
    case Layout::Packed:
        if (layout.bitsPerPixel == 1)
            colours[1] = qRgb(255, 255, 255);
        else
            headerColours(header, layout, 1 << layout.bitsPerPixel, colours);
        return true;
    case Layout::Planar:
        headerColours(header, layout, 1 << layout.planes, colours);
        return true;
    case Layout::Vga: {
        if (!vgaPalette || vgaPalette[0] != vgaPaletteMarker)
            return false;
        const uchar *rgb = vgaPalette + 1;
        for (QRgb &colour : colours) {
            colour = qRgb(rgb[0], rgb[1], rgb[2]);
            rgb += 3;
        }
        return true;
    }
    case Layout::Rgb:
    case Layout::Rgba:
        break;
    }
    return true;
}

// Turns scan lines of decoded bytes into 32-bit pixels.
class PixelWriter
{
public:
    PixelWriter(const Header &header, const Colours &colours) : m_header(header), m_colours(colours)
    {
        if (header.layout == Layout::Packed || header.layout == Layout::Planar)
            fillByteColours();
    }

    void write(const uchar *line, QRgb *pixels) const
    {
        switch (m_header.layout) {
        case Layout::Packed:
        case Layout::Planar:
            writeIndexed(line, pixels);
            break;
        case Layout::Vga:
            writeVga(line, pixels);
            break;
        case Layout::Rgb:
        case Layout::Rgba:
            writeColourPlanes(line, pixels);
            break;
        }
    }

private:
    // The bits of a pixel's index in a packed byte: bit planes are first combined into packed
    // bytes of 2 bits (2 planes) or 4 bits (3 or 4 planes) a pixel.
    int indexBits() const
    {
        if (m_header.layout == Layout::Packed)
            return m_header.bitsPerPixel;
        return m_header.planes == 2 ? 2 : 4;
    }

    // The colours of the pixels of each packed byte value, so that a byte becomes its pixels at
    // once.
    void fillByteColours()
    {
        const int bits = indexBits();
        const int perByte = 8 / bits;
        const int mask = (1 << bits) - 1;
        m_byteColours.resize(size_t(256 * perByte));
        for (int byte = 0; byte < 256; ++byte) {
            for (int pixel = 0; pixel < perByte; ++pixel)
                m_byteColours[size_t(byte * perByte + pixel)] =
                    m_colours[(byte >> (8 - bits * (pixel + 1))) & mask];
        }
    }

    void writeIndexed(const uchar *line, QRgb *pixels) const
    {
        if (m_header.layout == Layout::Packed) {
            switch (m_header.bitsPerPixel) {
            case 1:
                writeGroups<1>(pixels, [line](int group) { return packedGroup<1>(line, group); });
                break;
            case 2:
                writeGroups<2>(pixels, [line](int group) { return packedGroup<2>(line, group); });
                break;
            default:
                writeGroups<4>(pixels, [line](int group) { return packedGroup<4>(line, group); });
                break;
            }
            return;
        }
        const qsizetype stride = m_header.bytesPerLine;
        switch (m_header.planes) {
        case 2:
            writeGroups<2>(pixels, [=](int group) { return planarGroup<2, 2>(line, stride, group); });
            break;
        case 3:
            writeGroups<4>(pixels, [=](int group) { return planarGroup<4, 3>(line, stride, group); });
            break;
        default:
            writeGroups<4>(pixels, [=](int group) { return planarGroup<4, 4>(line, stride, group); });
            break;
        }
    }

    // The `bits` packed bytes of the eight pixels of a group, the first byte on top.
    template <int bits>
    static quint32 packedGroup(const uchar *line, int group)
    {
        quint32 word = 0;
        for (int byte = 0; byte < bits; ++byte)
            word = word << 8 | line[group * bits + byte];
        return word;
    }

    // The same made of one byte of each bit plane.
    template <int bits, int planes>
    static quint32 planarGroup(const uchar *line, qsizetype stride, int group)
    {
        quint32 word = 0;
        for (int plane = 0; plane < planes; ++plane)
            word |= spreadBits<bits>[line[plane * stride + group]] << plane;
        return word;
    }

    // Writes the pixels of a scan line eight at a time from the packed bytes `groupAt` gives;
    // a constant count of pixels a byte, so that a byte's pixels are copied without a call.
    // Reads the group of the last pixels whole: the line buffer's slack holds its bytes.
    template <int bits, typename GroupAt>
    void writeGroups(QRgb *pixels, GroupAt groupAt) const
    {
        constexpr int perByte = 8 / bits;
        const int width = m_header.width;
        const int wholeGroups = width / 8;
        const QRgb *table = m_byteColours.data();
        for (int group = 0; group < wholeGroups; ++group) {
            const quint32 word = groupAt(group);
            QRgb *out = pixels + 8 * group;
            if constexpr (perByte == 2) {
                // Two bytes' pixel pairs as one 16-byte store: fewer stores fill the picture
                // faster.
                for (int byte = 0; byte < bits; byte += 2) {
                    const quint32 first = (word >> (8 * (bits - 1 - byte))) & 0xFF;
                    const quint32 second = (word >> (8 * (bits - 2 - byte))) & 0xFF;
                    copyPairs(out + 2 * byte, table + 2 * first, table + 2 * second);
                }
            } else {
                for (int byte = 0; byte < bits; ++byte) {
                    const quint32 value = (word >> (8 * (bits - 1 - byte))) & 0xFF;
                    std::memcpy(out + byte * perByte, table + value * perByte,
                                perByte * sizeof(QRgb));
                }
            }
        }
        if (wholeGroups * 8 < width) {
            const quint32 word = groupAt(wholeGroups);
            for (int x = wholeGroups * 8; x < width; ++x)
                pixels[x] = m_colours[(word >> (bits * (7 - x % 8))) & ((1 << bits) - 1)];
        }
    }

    // Two pairs of pixels to out[0, 4).
    static void copyPairs(QRgb *out, const QRgb *first, const QRgb *second)
    {
#if defined(__SSE2__)
        const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(first));
        const __m128i high = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(second));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi64(low, high));
#else
        std::memcpy(out, first, 2 * sizeof(QRgb));
        std::memcpy(out + 2, second, 2 * sizeof(QRgb));
#endif
    }

    void writeVga(const uchar *line, QRgb *pixels) const
    {
        // Locals: the stores through `pixels` could alias the members and force reloads.
        const int width = m_header.width;
        const QRgb *colours = m_colours.data();
        int x = 0;
        // Four pixels a store, the values read four at a time: fewer and wider accesses.
        for (; x + 4 <= width; x += 4) {
            const quint32 values = qFromLittleEndian<quint32>(line + x);
            const QRgb four[4] = { colours[values & 0xFF], colours[(values >> 8) & 0xFF],
                                   colours[(values >> 16) & 0xFF], colours[values >> 24] };
            std::memcpy(pixels + x, four, sizeof(four));
        }
        for (; x < width; ++x)
            pixels[x] = colours[line[x]];
    }

    void writeColourPlanes(const uchar *line, QRgb *pixels) const
    {
        const qsizetype stride = m_header.bytesPerLine;
        const uchar *red = line;
        const uchar *green = line + stride;
        const uchar *blue = line + 2 * stride;
        const uchar *alpha = m_header.layout == Layout::Rgba ? line + 3 * stride : nullptr;
        int x = 0;
#if defined(__SSE2__)
        const __m128i opaque = _mm_set1_epi8(char(0xFF));
        for (; x + 16 <= m_header.width; x += 16) {
            const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i *>(red + x));
            const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i *>(green + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(blue + x));
            const __m128i a =
                alpha ? _mm_loadu_si128(reinterpret_cast<const __m128i *>(alpha + x)) : opaque;
            // Memory order of a 32-bit pixel on this little-endian machine: blue, green, red,
            // alpha.
            const __m128i blueGreenLow = _mm_unpacklo_epi8(b, g);
            const __m128i blueGreenHigh = _mm_unpackhi_epi8(b, g);
            const __m128i redAlphaLow = _mm_unpacklo_epi8(r, a);
            const __m128i redAlphaHigh = _mm_unpackhi_epi8(r, a);
            auto *out = reinterpret_cast<__m128i *>(pixels + x);
            _mm_storeu_si128(out, _mm_unpacklo_epi16(blueGreenLow, redAlphaLow));
            _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(blueGreenLow, redAlphaLow));
            _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(blueGreenHigh, redAlphaHigh));
            _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(blueGreenHigh, redAlphaHigh));
        }
#endif
        for (; x < m_header.width; ++x)
            pixels[x] = qRgba(red[x], green[x], blue[x], alpha ? alpha[x] : 0xFF);
    }

    const Header &m_header;
    const Colours &m_colours;
    std::vector<QRgb> m_byteColours;
};

PcxResult failed(PcxFailure failure)
{
    return { QImage(), failure };
}

// Decodes a file of `size` bytes whose header is `headerBytes`, whose last 769 bytes are
// `vgaPalette` (nullptr when it is too short for them) and whose run-length data `makeReader`
// gives for a length.
template <typename MakeReader>
PcxResult decode(const uchar *headerBytes, qint64 size, const uchar *vgaPalette,
                 MakeReader makeReader)
{
    Header header;
    if (const PcxFailure failure = readHeader(headerBytes, size, header);
        failure != PcxFailure::None)
        return failed(failure);

    Colours colours;
    if (!readColours(headerBytes, vgaPalette, header, colours))
        return failed(PcxFailure::MissingPalette);

    const qint64 dataSize = (header.layout == Layout::Vga ? size - vgaPaletteSize : size)
                            - headerSize;
    const qsizetype lineSize = header.planes * header.bytesPerLine;
    // At most 4 * 65535 * 4096 bytes: no overflow in 64 bits.
    const qint64 decodedSize = qint64(lineSize) * header.height;
    if (decodedSize * 2 > dataSize * maxRunBytesPerTwoDataBytes)
        return failed(PcxFailure::DataEndsEarly);

    try {
        QImage image(header.width, header.height,
                     header.layout == Layout::Rgba ? QImage::Format_ARGB32
                                                   : QImage::Format_RGB32);
        if (image.isNull())
            return failed(PcxFailure::OutOfMemory);
        const PixelWriter writer(header, colours);
        std::vector<uchar> line(static_cast<size_t>(lineSize + RunLengthReader::slack));
        RunLengthReader reader = makeReader(dataSize);
        uchar *const pixels = image.bits();
        const qsizetype stride = image.bytesPerLine();
        for (int y = 0; y < header.height; ++y) {
            if (!reader.read(line.data(), lineSize))
                return failed(reader.deviceFailed() ? PcxFailure::ReadFailed
                                                    : PcxFailure::DataEndsEarly);
            writer.write(line.data(), reinterpret_cast<QRgb *>(pixels + y * stride));
        }
        return { image, PcxFailure::None };
    } catch (const std::bad_alloc &) {
        return failed(PcxFailure::OutOfMemory);
    }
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
    const uchar *vgaPalette =
        size >= headerSize + vgaPaletteSize ? bytes + size - vgaPaletteSize : nullptr;
    return decode(bytes, size, vgaPalette, [bytes](qint64 dataSize) {
        return RunLengthReader(bytes + headerSize, bytes + headerSize + dataSize);
    });
}

PcxResult decodePcx(QIODevice &device)
{
    const qint64 size = device.size();
    uchar header[headerSize] = {};
    if (!device.seek(0))
        return failed(PcxFailure::ReadFailed);
    const qint64 got = device.read(reinterpret_cast<char *>(header), headerSize);
    if (got < 0)
        return failed(PcxFailure::ReadFailed);
    if (got < headerSize)
        return failed(PcxFailure::TruncatedHeader);

    uchar palette[vgaPaletteSize];
    const uchar *vgaPalette = nullptr;
    if (header[3] == 8 && header[65] == 1 && size >= headerSize + vgaPaletteSize) {
        if (!device.seek(size - vgaPaletteSize)
            || device.read(reinterpret_cast<char *>(palette), vgaPaletteSize) != vgaPaletteSize)
            return failed(PcxFailure::ReadFailed);
        vgaPalette = palette;
    }
    // The data is read only once the header has been checked; the reader starts at its offset.
    return decode(header, size, vgaPalette, [&device](qint64 dataSize) {
        if (!device.seek(headerSize))
            dataSize = 0;
        return RunLengthReader(device, dataSize);
    });
}

} // namespace lumadash
