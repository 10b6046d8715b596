#pragma once

#include "formats/itemtable.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lumadash {

// Where GP2.EXE keeps the places of its cockpit display: 0-based byte offsets, the same for every
// GP2.EXE whatever its length or language version. Every other byte of the file belongs to the
// game and is never touched.

// The four LCD data bytes of one LCD datum: unsigned bytes holding a GP2 number each for X and Y
// as a tens byte and a units byte.
struct LcdPlace {
    qint64 xTens, yTens, xUnits, yUnits;
};

// The LCD data bytes of the nine coordinate-panel rows, row 1 first.
inline constexpr std::array<LcdPlace, 9> lcdRowPlaces{{
    //  X tens  Y tens  X units Y units
    {937174, 937189, 937176, 937202}, // 1 car number; its X units byte comes before its Y tens
    {937235, 937248, 937255, 937262}, // 2 current lap
    {938145, 938152, 938159, 938166}, // 3 current lap time
    {937437, 937444, 937451, 937458}, // 4 driver position
    {937693, 937700, 937707, 937714}, // 5 fuel
    {937391, 937404, 937411, 937418}, // 6 cars in the race
    {937521, 937534, 937541, 937548}, // 7 speed
    {938809, 938816, 938823, 938830}, // 8 split (best) +/-
    {938749, 938756, 938763, 938770}, // 9 split time
}};
static_assert(lcdRowPlaces.size() == 9);

// The game draws the speed twice; its second place takes the same four bytes as row 7.
inline constexpr LcdPlace speedSecondPlace{937552, 937565, 937572, 937579};

constexpr const LcdPlace &lcdRowPlace(int row) // row 1..9
{
    return lcdRowPlaces.at(static_cast<std::size_t>(row - 1));
}

// The places the DATA group writes, in writing order: each field of dataFieldOrder at its
// coordinate-panel row, then once more the second place of `speed`.
struct DataFieldPlace {
    std::size_t field; // index into dataFieldOrder
    LcdPlace place;
};

inline constexpr std::array<DataFieldPlace, 7> dataWritePlaces{{
    {0, lcdRowPlace(1)}, // car
    {1, lcdRowPlace(2)}, // lapdata
    {2, lcdRowPlace(4)}, // pos
    {3, lcdRowPlace(5)}, // fuel
    {4, lcdRowPlace(6)}, // run
    {5, lcdRowPlace(7)}, // speed
    {5, speedSecondPlace},
}};
static_assert(dataWritePlaces.size() * 4 == 28);

// The game's Y limit for the screen data: one plain unsigned byte, only ever read.
inline constexpr qint64 yLimitOffset = 959394;

// The LED table: 29 entries of 8 bytes, X as a signed 16-bit little-endian integer at +0 and Y
// at +4; the two bytes after each value are the game's.
inline constexpr qint64 ledTableOffset = 1285244;
inline constexpr qint64 ledEntrySize = 8;
inline constexpr qint64 ledYDistance = 4;

// The items of the LED table entries, in index order.
inline constexpr std::array<std::string_view, 29> ledTableItems{
    "hlp1", "hlp2", "hlp3", "hlp4", "hlp5", "hlp6", "hlp7", "gear", "sugestgear",
    "rev1", "rev2", "rev3", "rev4", "war4", "war3", "war2", "war1",
    "spread5", "spread4", "spread3", "spread2", "spread1", "incar", "type1", "pitled",
    "detail1", "detail2", "detail3", "domageled"};
static_assert(ledTableItems.size() == 29);
static_assert(ledTableOffset + ledEntrySize * qint64(ledTableItems.size()) - 1 == 1285475);

// A CPD file holds the same LED table this many bytes earlier.
inline constexpr qint64 cpdOffsetShift = 1285000;

// Written after the LED table whenever the LED/gauge group is written; nothing reads it.
inline constexpr qint64 fixedValueOffset = 1285753;
inline constexpr qint16 fixedValue = 153;

// Index of an item's LED table entry; nullopt for an item that has none.
constexpr std::optional<std::size_t> ledEntryIndex(std::string_view item)
{
    const auto found = std::find(ledTableItems.begin(), ledTableItems.end(), item);
    if (found == ledTableItems.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - ledTableItems.begin());
}

// Offsets of an LED/gauge item's X and Y values in GP2.EXE (subtract cpdOffsetShift for a CPD
// file). The item must have an entry.
constexpr qint64 ledXOffset(std::string_view item)
{
    return ledTableOffset + ledEntrySize * qint64(ledEntryIndex(item).value());
}
constexpr qint64 ledYOffset(std::string_view item)
{
    return ledXOffset(item) + ledYDistance;
}

// Every item the operations walk has its entry.
static_assert(std::all_of(ledTransferOrder.begin(), ledTransferOrder.end(),
                          [](std::string_view item) { return ledEntryIndex(item).has_value(); }));

// Each field is written at the places of its own coordinate-panel row.
static_assert([] {
    for (std::size_t i = 0; i < 6; ++i) {
        const auto spec = std::find_if(itemTable.begin(), itemTable.end(), [&](const ItemSpec &s) {
            return dataFieldOrder[dataWritePlaces[i].field] == s.name;
        });
        if (spec == itemTable.end() || dataWritePlaces[i].field != i
            || lcdRowPlace(spec->panelRow).xTens != dataWritePlaces[i].place.xTens)
            return false;
    }
    return dataWritePlaces[6].field == 5;
}());

// Every byte of the 100 places: 41 single bytes, the 58 LED values and the fixed value.
inline constexpr std::size_t mapByteCount = 159;

constexpr std::array<qint64, mapByteCount> mapBytes()
{
    std::array<qint64, mapByteCount> bytes{};
    std::size_t n = 0;
    const auto addLcd = [&](const LcdPlace &place) {
        for (qint64 offset : {place.xTens, place.yTens, place.xUnits, place.yUnits})
            bytes[n++] = offset;
    };
    for (const LcdPlace &place : lcdRowPlaces)
        addLcd(place);
    addLcd(speedSecondPlace);
    bytes[n++] = yLimitOffset;
    for (std::string_view item : ledTableItems) {
        for (qint64 value : {ledXOffset(item), ledYOffset(item)}) {
            bytes[n++] = value;
            bytes[n++] = value + 1;
        }
    }
    bytes[n++] = fixedValueOffset;
    bytes[n++] = fixedValueOffset + 1;
    return bytes;
}

// No two places share a byte.
static_assert([] {
    auto bytes = mapBytes();
    std::sort(bytes.begin(), bytes.end());
    return std::adjacent_find(bytes.begin(), bytes.end()) == bytes.end();
}());

// GP2 numbers: a whole number of three decimal digits, held as N div 10 and N mod 10.
struct Gp2Bytes {
    quint8 tens = 0;
    quint8 units = 0;
    friend bool operator==(const Gp2Bytes &, const Gp2Bytes &) = default;
};

// The bytes of a GP2 number from 0 to 999 (253 -> 25, 3).
constexpr Gp2Bytes gp2BytesOf(int number)
{
    return {static_cast<quint8>(number / 10), static_cast<quint8>(number % 10)};
}

// The four LCD data bytes of an LCD datum, in the order the map names them.
struct LcdBytes {
    Gp2Bytes x, y;
    friend bool operator==(const LcdBytes &, const LcdBytes &) = default;
};

// The DATA group's bytes, one LcdBytes for each field of dataFieldOrder.
using DataGroupBytes = std::array<LcdBytes, 6>;

// One LED table entry's values.
struct LedValue {
    qint16 x = 0, y = 0;
    friend bool operator==(const LedValue &, const LedValue &) = default;
};

// The LED/gauge group's values, one LedValue for each item of ledTransferOrder.
using LedGroupValues = std::array<LedValue, 29>;

// The export's side: a coordinate turned into a GP2 number and the three characters it is
// written from.
struct Gp2Coordinate {
    std::optional<double> number; // nullopt when the box text spells no number
    QString text;                 // the three characters the bytes are formed from
};

// A GP2 number has three digits: the bytes cannot hold a smaller or a larger one (a left of
// 1000 would otherwise be written from its first three characters, as 100).
inline constexpr double lowestGp2Number = 100;
inline constexpr double gp2NumberLimit = 1000;

// X: the number the box text spells; the text is cut to its first three characters.
Gp2Coordinate exportX(const QString &xText);
// Y: the number the box text spells, halved plus 6; its decimal text (up to fifteen significant
// digits) cut to its first three characters. Cut, never rounded: 203.67855 gives "203".
Gp2Coordinate exportY(const QString &yText);
// True when the coordinate may be written: a number from 100 to below 1000.
bool isWritable(const Gp2Coordinate &coordinate);

// The bytes a three-character text gives: the tens byte from its first two characters, the units
// byte from its third. nullopt unless the text is three decimal digits.
std::optional<Gp2Bytes> gp2BytesOfText(const QString &text);

// The import's side: the decimal text of the tens byte followed directly by that of the units
// byte (25, 3 -> "253"; 0, 7 -> "07"; 20, 15 -> "2015").
QString gp2TextOf(Gp2Bytes bytes);

// The top of a field read back from its row's Y text: 2 x A - V / 14 in double precision, V the
// number of the whole text, A that of its first three characters on rows 1, 2 and 4 and of the
// whole text on rows 5, 6 and 7. nullopt when the text spells no number.
std::optional<float> importTop(int row, const QString &yText);
// The left of a field read back from its row's X text.
std::optional<float> importLeft(const QString &xText);

// An LED/gauge position as the LED table holds it: rounded to the nearest whole number, halves
// to even; nullopt when that does not fit a signed 16-bit integer.
std::optional<qint16> ledValueOf(double position);

} // namespace lumadash
