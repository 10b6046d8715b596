#pragma once

#include "formats/itemposition.h"

#include <span>
#include <string_view>

namespace lumadash {

class LayoutAccess;

// Copying positions between the layout items and the byte formats, through LayoutAccess (which
// creates the editor window when none exists).

// The positions of `items`, in their order.
ItemPositions positionsOf(LayoutAccess &layout, std::span<const std::string_view> items);

// Moves each item to its position, in their order: its top, then its left.
void applyPositions(LayoutAccess &layout, const ItemPositions &positions);

} // namespace lumadash
