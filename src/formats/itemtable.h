#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lumadash {

enum class ItemKind { LcdField, Led, Gauge };
enum class ItemGroup { Data, LedGauge };
// Where an item is drawn: on the cockpit picture, or on the editor window's own surface above it.
enum class ItemSurface { Picture, Window };

struct ItemCaption {
    const char *text; // UTF-8
    int x, y, width, height; // from the field's inner top-left corner
};

struct ItemSpec {
    const char *name;
    ItemKind kind;
    ItemGroup group;
    int left, top;      // place in the default layout
    int width, height;  // outer size, border included
    const char *itemText; // what the selected-item box shows
    ItemSurface surface;
    int rank;           // stacking: 1 is drawn over everything else
    int panelRow;       // coordinate-panel row of an LCD field, 0 for the others
    ItemCaption caption; // LCD fields only
};

inline constexpr ItemCaption noCaption{nullptr, 0, 0, 0, 0};

using enum ItemKind;
using enum ItemGroup;
using enum ItemSurface;

// The 35 layout items in the order the editor creates them.
inline constexpr std::array<ItemSpec, 35> itemTable{{
    // name        kind      group     left top  w   h   item text                       surface rank row caption
    {"car",        LcdField, Data,     256, 400, 25, 15, "Car number data",              Picture, 31, 1, {"Car \u00b0",     0, 0, 25, 17}},
    {"lapdata",    LcdField, Data,     336, 376, 73, 15, "Current lap data",             Picture, 35, 2, {"Current lap",    8, 0, 73, 17}},
    {"pos",        LcdField, Data,     256, 376, 25, 15, "Drv position data",            Picture, 30, 4, {"Pos",            0, 0, 25, 17}},
    {"fuel",       LcdField, Data,     352, 336, 34, 15, "Fuel data",                    Picture, 33, 5, {"Fuel",           0, 0, 25, 17}},
    {"run",        LcdField, Data,     376, 400, 25, 15, "Runner in race data",          Picture, 34, 6, {"Run.",           0, 0, 25, 17}},
    {"speed",      LcdField, Data,     320, 336, 33, 15, "Speed data",                   Picture, 32, 7, {"Speed",          0, 0, 25, 17}},
    {"rev1",       Led,      LedGauge, 256, 280, 11, 11, "1st REV LED",                  Picture, 21, 0, noCaption},
    {"rev2",       Led,      LedGauge, 272, 280, 11, 11, "2nd REV LED",                  Picture, 20, 0, noCaption},
    {"rev3",       Led,      LedGauge, 288, 280, 11, 11, "3nd REV LED",                  Picture, 19, 0, noCaption},
    {"rev4",       Led,      LedGauge, 304, 280, 11, 11, "4nd REV LED",                  Picture, 18, 0, noCaption},
    {"gear",       Gauge,    LedGauge, 312, 240, 21, 28, "Actual gear gauge",            Picture, 17, 0, noCaption},
    {"sugestgear", Gauge,    LedGauge, 464, 336, 21, 28, "Suggested gear gauge",         Window,   2, 0, noCaption},
    {"domageled",  Gauge,    LedGauge, 512, 408, 20, 41, "Car damage gauge",             Picture, 22, 0, noCaption},
    {"pitled",     Gauge,    LedGauge, 512, 464, 26, 15, "Pit stop gauge",               Picture, 23, 0, noCaption},
    {"war1",       Led,      LedGauge, 416, 304, 11, 11, "Warning 1 LED",                Picture, 14, 0, noCaption},
    {"war2",       Led,      LedGauge, 400, 296, 11, 11, "Warning 2 LED",                Picture, 15, 0, noCaption},
    {"war3",       Led,      LedGauge, 384, 288, 11, 11, "Warning 3 LED",                Picture, 16, 0, noCaption},
    {"war4",       Led,      LedGauge, 368, 280, 11, 11, "Warning 4 LED",                Window,   1, 0, noCaption},
    {"incar",      Led,      LedGauge, 432, 320, 11, 11, "Incar LED",                    Picture, 13, 0, noCaption},
    {"hlp1",       Led,      LedGauge, 488, 376, 13, 12, "HELP 1 LED : Auto brake",      Picture, 29, 0, noCaption},
    {"hlp2",       Led,      LedGauge, 488, 392, 13, 12, "Help LED 2 : Auto Gear",       Picture, 28, 0, noCaption},
    {"hlp3",       Led,      LedGauge, 488, 408, 13, 12, "Help LED 3 : Auto Direction",  Picture, 27, 0, noCaption},
    {"hlp4",       Led,      LedGauge, 488, 424, 13, 12, "Help LED 4 : NO Domage",       Picture, 26, 0, noCaption},
    {"hlp5",       Led,      LedGauge, 488, 440, 13, 12, "Help LED 5 : Best Line",       Picture, 25, 0, noCaption},
    {"hlp6",       Led,      LedGauge, 488, 456, 13, 12, "Help LED 6 : Wheels spin",     Picture, 24, 0, noCaption},
    {"hlp7",       Led,      LedGauge, 472, 464, 13, 12, "Help LED 7 : Suggested Gear",  Picture, 12, 0, noCaption},
    {"spread1",    Led,      LedGauge, 136, 416, 11, 11, "Opposition spread LED : 1",    Picture, 11, 0, noCaption},
    {"spread2",    Led,      LedGauge, 144, 400, 11, 11, "Opposition spread LED : 2",    Picture, 10, 0, noCaption},
    {"spread3",    Led,      LedGauge, 152, 384, 11, 11, "Opposition spread LED : 3",    Picture,  9, 0, noCaption},
    {"spread4",    Led,      LedGauge, 160, 368, 11, 11, "Opposition spread LED : 4",    Picture,  8, 0, noCaption},
    {"spread5",    Led,      LedGauge, 168, 352, 11, 11, "Opposition spread LED : 5",    Picture,  7, 0, noCaption},
    {"type1",      Led,      LedGauge, 136, 440, 15, 15, "Race type LED",                Picture,  6, 0, noCaption},
    {"detail1",    Led,      LedGauge, 128, 376,  8,  3, "Detail level LED : 1",         Picture,  5, 0, noCaption},
    {"detail2",    Led,      LedGauge, 128, 384,  8,  3, "Detail level LED : 2",         Picture,  4, 0, noCaption},
    {"detail3",    Led,      LedGauge, 128, 392,  8,  3, "Detail level LED : 3",         Picture,  3, 0, noCaption},
}};
static_assert(itemTable.size() == 35);

// Index of an item in itemTable by name; nullopt for a name that is not an item.
std::optional<std::size_t> itemIndex(std::string_view name);
const ItemSpec &itemSpec(std::string_view name); // the name must be an item's

// The orders in which the operations walk the items.

// The six LCD data fields as export, import, the layout file and the panel handle them.
inline constexpr std::array<std::string_view, 6> dataFieldOrder{
    "car", "lapdata", "pos", "fuel", "run", "speed"};

// NewLayout moves the fields to (0, 0) in this order.
inline constexpr std::array<std::string_view, 6> newLayoutOrder{
    "speed", "run", "fuel", "pos", "car", "lapdata"};

// The 29 LED/gauge items as export, restore, both imports, the CPD import and the layout file
// walk them (Y before X in the GP2 tables, top before left in the layout file).
inline constexpr std::array<std::string_view, 29> ledTransferOrder{
    "rev1", "rev2", "rev3", "rev4", "gear", "sugestgear", "domageled", "pitled",
    "war4", "war3", "war2", "war1", "incar",
    "hlp1", "hlp2", "hlp3", "hlp4", "hlp5", "hlp6", "hlp7",
    "spread1", "spread2", "spread3", "spread4", "spread5", "type1",
    "detail1", "detail2", "detail3"};

// The LED-only import reads the first 26 of ledTransferOrder (detail1..detail3 are left alone).
inline constexpr std::size_t ledOnlyImportCount = 26;

// The six LCD data fields with the view options' order of showing and hiding.
inline constexpr std::array<std::string_view, 6> viewOptionsDataOrder{
    "car", "pos", "run", "speed", "fuel", "lapdata"};

} // namespace lumadash
