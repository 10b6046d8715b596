#pragma once

#include "formats/itemtable.h"
#include "formats/positionmap.h"

#include <array>
#include <string_view>

namespace lumadash {

// The positions at which the game as delivered draws its cockpit display, the same for every
// GP2.EXE.

// The LCD data fields as GP2 numbers, in dataFieldOrder; `speed` goes into both its places.
struct StockDataValue {
    std::string_view field;
    int x, y;
};

inline constexpr std::array<StockDataValue, 6> stockDataValues{{
    {"car",     253, 205},
    {"lapdata", 334, 195},
    {"pos",     253, 195},
    {"fuel",    350, 175},
    {"run",     380, 205},
    {"speed",   320, 165},
}};
static_assert(stockDataValues.size() == dataFieldOrder.size());

// The LED/gauge items as pixel positions of the cockpit picture, in ledTransferOrder.
struct StockLedValue {
    std::string_view item;
    qint16 x, y;
};

inline constexpr std::array<StockLedValue, 29> stockLedValues{{
    {"rev1",       237, 276},
    {"rev2",       254, 271},
    {"rev3",       271, 266},
    {"rev4",       288, 261},
    {"gear",       307, 243},
    {"sugestgear", 462, 337},
    {"domageled",  512, 412},
    {"pitled",     510, 463},
    {"war4",       334, 261},
    {"war3",       351, 266},
    {"war2",       368, 271},
    {"war1",       385, 277},
    {"incar",      437, 314},
    {"hlp1",       486, 380},
    {"hlp2",       486, 394},
    {"hlp3",       486, 408},
    {"hlp4",       486, 422},
    {"hlp5",       486, 436},
    {"hlp6",       486, 450},
    {"hlp7",       486, 464},
    {"spread1",    140, 418},
    {"spread2",    145, 401},
    {"spread3",    150, 384},
    {"spread4",    155, 367},
    {"spread5",    160, 350},
    {"type1",      136, 442},
    {"detail1",    128, 375},
    {"detail2",    128, 380},
    {"detail3",    128, 385},
}};
static_assert(stockLedValues.size() == ledTransferOrder.size());

// Both tables follow the orders the writers walk.
static_assert([] {
    for (std::size_t i = 0; i < stockDataValues.size(); ++i) {
        if (stockDataValues[i].field != dataFieldOrder[i])
            return false;
    }
    for (std::size_t i = 0; i < stockLedValues.size(); ++i) {
        if (stockLedValues[i].item != ledTransferOrder[i])
            return false;
    }
    return true;
}());

// The stock values as the writers take them.
constexpr DataGroupBytes stockDataBytes()
{
    DataGroupBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = {gp2BytesOf(stockDataValues[i].x), gp2BytesOf(stockDataValues[i].y)};
    return bytes;
}

constexpr LedGroupValues stockLedGroupValues()
{
    LedGroupValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = {stockLedValues[i].x, stockLedValues[i].y};
    return values;
}

} // namespace lumadash
