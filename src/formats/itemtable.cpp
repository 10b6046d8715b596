#include "formats/itemtable.h"

#include <cstdlib>

namespace lumadash {

std::optional<std::size_t> itemIndex(std::string_view name)
{
    for (std::size_t i = 0; i < itemTable.size(); ++i) {
        if (name == itemTable[i].name)
            return i;
    }
    return std::nullopt;
}

const ItemSpec &itemSpec(std::string_view name)
{
    const auto index = itemIndex(name);
    if (!index)
        std::abort(); // a programming error: every caller names items from the tables above
    return itemTable[*index];
}

} // namespace lumadash
