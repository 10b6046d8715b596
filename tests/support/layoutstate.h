#pragma once

#include <QStringList>

namespace lumadash {
class LayoutAccess;
}

namespace lumadash::test {

// The names of the hidden items, in item-table order.
QStringList hiddenItems(LayoutAccess &layout);

} // namespace lumadash::test
