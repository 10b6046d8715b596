// The GP2.EXE readers on any file: the nine rows' texts and the Y-limit byte (DATA group) and the
// LED table (LED/gauge group, all 29 items and the LED-only import's 26). Each value comes from
// its own bytes and is missing exactly when they lie past the end of the file; reading changes
// nothing; and what was read, written back with the program's group writers, leaves the file as
// it was, apart from the places the writers fill without reading (the second place of `speed`,
// the fixed value).
//
// The places lie between offsets 937174 and 1285755, in three stretches with long runs of the
// game's bytes between them. The input holds the stretches one after the other, in file order,
// and goes on past the last one; every other byte is the game's (see gameByte). So a short input
// is a file that ends among the places, every input length ends it at a different one of them,
// and the fuzzer's mutations land on place bytes instead of on runs no reader looks at. An empty
// input stands for an empty file.
#include "fuzzfile.h"

#include "formats/gp2exeaccess.h"
#include "formats/positionmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using namespace lumadash;

namespace {

// The program's group writers, kept apart so that the checks follow them when they change.
bool writeBackData(const QString &path, const DataGroupBytes &bytes)
{
    return writeDataGroup(path, bytes) == FileError::None;
}

bool writeBackLeds(const QString &path, const LedGroupValues &values)
{
    return writeLedGroup(path, values) == FileError::None;
}

// Place bytes closer together than this share a stretch.
constexpr qint64 stretchGap = 4096;

std::vector<ByteRange> placeStretches()
{
    std::array<qint64, mapByteCount> bytes = mapBytes();
    std::sort(bytes.begin(), bytes.end());
    std::vector<ByteRange> stretches;
    for (qint64 offset : bytes) {
        if (!stretches.empty() && offset - stretches.back().end < stretchGap)
            stretches.back().end = offset + 1;
        else
            stretches.push_back({offset, offset + 1});
    }
    return stretches;
}

// The game's bytes: a pattern at the file's start and around each stretch, where a write that
// misses its place by a little or a seek that fails would land; zeros (holes) elsewhere.
constexpr qint64 patternMargin = 4096;

std::vector<ByteRange> patternedRanges(const std::vector<ByteRange> &stretches)
{
    std::vector<ByteRange> ranges{{0, patternMargin}};
    for (const ByteRange &stretch : stretches) {
        const ByteRange around{stretch.begin - patternMargin, stretch.end + patternMargin};
        if (around.begin <= ranges.back().end)
            ranges.back().end = around.end;
        else
            ranges.push_back(around);
    }
    return ranges;
}

uchar gameByte(qint64 offset)
{
    return uchar(offset * 151 + (offset >> 9) * 7 + 3);
}

// The file an input stands for, and the ranges of it that may hold other bytes than zero.
class Gp2ExeImage
{
public:
    Gp2ExeImage() : m_stretches(placeStretches()), m_patterned(patternedRanges(m_stretches))
    {
        m_game.resize(std::size_t(m_patterned.back().end));
        for (const ByteRange &range : m_patterned) {
            for (qint64 offset = range.begin; offset < range.end; ++offset)
                m_game[std::size_t(offset)] = gameByte(offset);
        }
        m_file = m_game;
    }

    // Lays the input over the game's bytes.
    void set(std::span<const uchar> input)
    {
        for (const ByteRange &range : m_patterned) // undoes the last input and write-backs
            std::memcpy(m_file.data() + range.begin, m_game.data() + range.begin,
                        std::size_t(range.end - range.begin));
        m_length = input.empty() ? 0 : placeAt(input.size() - 1) + 1;
        if (m_length > qint64(m_file.size()))
            m_file.resize(std::size_t(m_length));
        for (std::size_t k = 0; k < input.size(); ++k)
            m_file[std::size_t(placeAt(k))] = input[k];
        m_data.clear();
        for (const ByteRange &range : m_patterned) {
            if (range.begin < m_length)
                m_data.push_back({range.begin, std::min(range.end, m_length)});
        }
        if (m_length > m_patterned.back().end)
            m_data.push_back({m_patterned.back().end, m_length});
    }

    std::span<uchar> content() { return {m_file.data(), std::size_t(m_length)}; }
    std::span<const ByteRange> data() const { return m_data; }

private:
    // The offset of input byte k: the stretches in turn, and on past the last one.
    qint64 placeAt(std::size_t k) const
    {
        qint64 rest = qint64(k);
        for (std::size_t s = 0; s + 1 < m_stretches.size(); ++s) {
            const qint64 size = m_stretches[s].end - m_stretches[s].begin;
            if (rest < size)
                return m_stretches[s].begin + rest;
            rest -= size;
        }
        return m_stretches.back().begin + rest;
    }

    std::vector<ByteRange> m_stretches;
    std::vector<ByteRange> m_patterned;
    std::vector<uchar> m_game;
    std::vector<uchar> m_file;
    std::vector<ByteRange> m_data;
    qint64 m_length = 0;
};

bool holdsAll(std::span<const uchar> file, const LcdPlace &place)
{
    return std::max({place.xTens, place.yTens, place.xUnits, place.yUnits}) < qint64(file.size());
}

LcdBytes lcdBytesAt(std::span<const uchar> file, const LcdPlace &place)
{
    return {{file[std::size_t(place.xTens)], file[std::size_t(place.xUnits)]},
            {file[std::size_t(place.yTens)], file[std::size_t(place.yUnits)]}};
}

// A text as the import shows it, from the bytes that stand at the places: the decimal text of
// the tens byte followed by that of the units byte.
void checkText(std::span<const uchar> file, qint64 tensOffset, qint64 unitsOffset,
               const std::optional<QString> &text)
{
    const std::optional<quint8> tens = byteAt(file, tensOffset);
    const std::optional<quint8> units = byteAt(file, unitsOffset);
    expect(text.has_value() == (tens && units),
           "a text is read exactly when both its bytes are in the file",
           std::max(tensOffset, unitsOffset));
    if (!text)
        return;
    const std::string expected = std::to_string(*tens) + std::to_string(*units);
    expect(*text == QString::fromStdString(expected), "text as the file holds it", tensOffset);
    // The text of a GP2 number gives its bytes back, as the export forms them.
    if (*tens >= 10 && *tens <= 99 && *units <= 9)
        expect(gp2BytesOfText(*text) == Gp2Bytes{*tens, *units}, "the bytes of a GP2 number's text",
               tensOffset);
}

void checkDataGroup(std::span<const uchar> file, const std::optional<DataGroupRead> &read)
{
    expect(read.has_value(), "the DATA group of a readable file");
    for (std::size_t row = 0; row < lcdRowPlaces.size(); ++row) {
        const LcdPlace &place = lcdRowPlaces[row];
        checkText(file, place.xTens, place.xUnits, read->rows[row].x);
        checkText(file, place.yTens, place.yUnits, read->rows[row].y);
    }
    expect(read->yLimit == byteAt(file, yLimitOffset), "the Y-limit byte as the file holds it",
           yLimitOffset);
}

void checkLedRead(std::span<const uchar> file, std::span<const std::string_view> items,
                  const std::optional<std::vector<LedRead>> &read)
{
    expect(read.has_value() && read->size() == items.size(), "an entry for each item");
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Each value is there exactly when both its bytes are, and is what they hold.
        expect((*read)[i].x == int16At(file, ledXOffset(items[i])), "X as the file holds it",
               ledXOffset(items[i]));
        expect((*read)[i].y == int16At(file, ledYOffset(items[i])), "Y as the file holds it",
               ledYOffset(items[i]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzFile exe("GP2.EXE");
    static Gp2ExeImage image;
    image.set({data, size});
    const std::span<uchar> file = image.content();
    exe.write(file, image.data());

    const std::optional<DataGroupRead> dataGroup = readDataGroup(exe.path());
    const auto ledGroup = readLedGroup(exe.path(), ledTransferOrder);
    const std::span<const std::string_view> ledOnly(ledTransferOrder.data(), ledOnlyImportCount);
    const auto ledOnlyGroup = readLedGroup(exe.path(), ledOnly);
    expect(exe.holds(file, image.data()), "reading changed the file");
    checkDataGroup(file, dataGroup);
    checkLedRead(file, ledTransferOrder, ledGroup);
    checkLedRead(file, ledOnly, ledOnlyGroup);

    // Each group is written back only into a file that holds every place the writer fills.
    // The texts do not tell the bytes apart (tens 2 and units 15 read "215" like 21 and 5), so
    // the DATA group writes the bytes each text was checked against above.
    if (std::all_of(dataWritePlaces.begin(), dataWritePlaces.end(),
                    [&](const DataFieldPlace &write) { return holdsAll(file, write.place); })) {
        DataGroupBytes bytes{};
        for (std::size_t f = 0; f < bytes.size(); ++f)
            bytes[f] = lcdBytesAt(file, lcdRowPlace(itemSpec(dataFieldOrder[f]).panelRow));
        expect(writeBackData(exe.path(), bytes), "writing the DATA group back");
        for (const DataFieldPlace &write : dataWritePlaces) {
            const LcdBytes &field = bytes[write.field];
            file[std::size_t(write.place.xTens)] = field.x.tens;
            file[std::size_t(write.place.xUnits)] = field.x.units;
            file[std::size_t(write.place.yTens)] = field.y.tens;
            file[std::size_t(write.place.yUnits)] = field.y.units;
        }
        expect(exe.holds(file, image.data()),
               "the DATA group written back changed more than the second place of speed");
    }
    if (fixedValueOffset + 2 <= qint64(file.size())) {
        LedGroupValues values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = {*(*ledGroup)[i].x, *(*ledGroup)[i].y};
        expect(writeBackLeds(exe.path(), values), "writing the LED/gauge group back");
        setInt16At(file, fixedValueOffset, fixedValue);
        expect(exe.holds(file, image.data()),
               "the LED/gauge group written back changed more than the fixed value");
    }
    return 0;
}
