#include "editor/layoutpositions.h"

#include "editor/layoutaccess.h"

namespace lumadash {

ItemPositions positionsOf(LayoutAccess &layout, std::span<const std::string_view> items)
{
    ItemPositions positions;
    positions.reserve(items.size());
    for (std::string_view item : items)
        positions.push_back({item, layout.left(item), layout.top(item)});
    return positions;
}

void applyPositions(LayoutAccess &layout, const ItemPositions &positions)
{
    for (const ItemPosition &position : positions) {
        layout.setTop(position.item, position.top);
        layout.setLeft(position.item, position.left);
    }
}

} // namespace lumadash
