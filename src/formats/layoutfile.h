#pragma once

#include "formats/filewrite.h"
#include "formats/itemposition.h"
#include "formats/itemtable.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lumadash {

class BinaryFile;

// The layout file (.QMT): 70 signed 16-bit little-endian values, no header. The DATA group
// comes first, each field as left then top; the LED/gauge group follows in ledTransferOrder,
// each item as top then left. Bytes from 140 on are neither read nor written.
inline constexpr qint64 layoutFileSize = 140;

struct LayoutFilePlace {
    std::string_view item;
    ItemGroup group;
    qint64 leftOffset;
    qint64 topOffset;
};

namespace detail {
constexpr std::array<LayoutFilePlace, 35> makeLayoutFilePlaces()
{
    std::array<LayoutFilePlace, 35> places{};
    std::size_t i = 0;
    for (std::string_view field : dataFieldOrder) {
        const qint64 offset = qint64(4 * i);
        places[i++] = {field, ItemGroup::Data, offset, offset + 2};
    }
    for (std::string_view item : ledTransferOrder) {
        const qint64 offset = qint64(4 * i);
        places[i++] = {item, ItemGroup::LedGauge, offset + 2, offset};
    }
    return places;
}
} // namespace detail

// Every item's two places in the file, in the order of the file.
inline constexpr std::array<LayoutFilePlace, 35> layoutFilePlaces = detail::makeLayoutFilePlaces();
static_assert(layoutFilePlaces.size() == itemTable.size());
static_assert(layoutFilePlaces[0].leftOffset == 0 && layoutFilePlaces[0].topOffset == 2);
static_assert(layoutFilePlaces[6].topOffset == 24 && layoutFilePlaces[6].leftOffset == 26);
static_assert(layoutFilePlaces[34].leftOffset + 2 == layoutFileSize);

// The items of layoutFilePlaces, in the order of the file.
inline constexpr std::array<std::string_view, 35> layoutFileItems = [] {
    std::array<std::string_view, 35> items{};
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = layoutFilePlaces[i].item;
    return items;
}();

struct LayoutPosition {
    float left = 0;
    float top = 0;
};

// Positions in the order of layoutFilePlaces.
using LayoutPositions = std::array<LayoutPosition, 35>;

// A position as the file stores it: rounded to the nearest whole pixel, halves to even.
// nullopt when that does not fit a signed 16-bit integer (or is no number).
std::optional<qint16> layoutFileValue(double position);

// The file's 70 values in the order of the file (value k at offset 2k), formed and checked
// before anything is written: nullopt when any position does not fit.
using LayoutFileValues = std::array<qint16, layoutFileSize / 2>;
[[nodiscard]] std::optional<LayoutFileValues> layoutFileValues(const LayoutPositions &positions);

// The 70 values as places, in the order of the file.
FilePatch layoutFilePatch(const LayoutFileValues &values);

// Writes the 70 values into the file at `path` as one piece (writePlaces): a missing file is
// created, a shorter one grows to 140 bytes, a longer one keeps its bytes from 140 on. False when
// they did not land; a new file is then not left behind, an existing one is as it was (written in
// place only where its directory allows nothing else, up to the first value that failed).
[[nodiscard]] bool writeLayoutFile(const QString &path, const LayoutFileValues &values);

// Reads the values of one group, in the order of the file. The entries of that group's items
// are set (whole pixels), the others stay zero. nullopt when any value cannot be read, such as
// a place past the end of a short file.
[[nodiscard]] std::optional<LayoutPositions> readLayoutGroup(BinaryFile &file, ItemGroup group);

// Reads the positions of the chosen groups' items from the layout file at `path`, the DATA group
// first, each in the order of the file (whole pixels). The file is only read, never created.
// nullopt when it cannot be opened or any value of a chosen group cannot be read: all or nothing.
[[nodiscard]] std::optional<ItemPositions> readLayoutPositions(const QString &path, bool data,
                                                               bool led);

// Writes the positions of every item of the file (`positions` holds each of them, in any order)
// into the layout file at `path` (writeLayoutFile). Every value must fit before the file is
// touched: false, with the file as it was, when one does not or an item is missing; false too
// when the write failed.
[[nodiscard]] bool writeLayoutPositions(const QString &path, const ItemPositions &positions);

} // namespace lumadash
