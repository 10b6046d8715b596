#pragma once

#include "support/filebytes.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <array>
#include <functional>
#include <string_view>

namespace lumadash::test {

// The layout file written out as the format has it, apart from the program's own tables.

// Which of an item's two values comes first.
enum class ValueOrder { LeftTop, TopLeft };

// One item's two 16-bit little-endian values: the first at `first`, the second at `second`.
struct LayoutFileRow {
    const char *item;
    qint64 first, second;
    ValueOrder order;
    qint64 leftOffset() const { return order == ValueOrder::LeftTop ? first : second; }
    qint64 topOffset() const { return order == ValueOrder::LeftTop ? second : first; }
};

// The 35 rows in the order of the file: the six LCD fields as left, top from offset 0, then the
// 29 LED/gauge items as top, left from offset 24.
extern const std::array<LayoutFileRow, 35> layoutFileRows;

// The 140 bytes of a layout file holding position(item) (x = left, y = top) for every item,
// laid out by layoutFileRows.
QByteArray layoutBytes(const std::function<QPoint(std::string_view)> &position);

// The default layout's place of an item.
QPoint defaultPlace(std::string_view item);

} // namespace lumadash::test
