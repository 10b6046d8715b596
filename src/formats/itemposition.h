#pragma once

#include <string_view>
#include <vector>

namespace lumadash {

// Where one layout item stands: its left and top in pixels of the cockpit picture, as the
// layout keeps them. What the file readers give and the file writers take.
struct ItemPosition {
    std::string_view item; // a name of the item table
    float left = 0;
    float top = 0;
};

using ItemPositions = std::vector<ItemPosition>;

} // namespace lumadash
