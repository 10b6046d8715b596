#pragma once

#include "support/filebytes.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <functional>
#include <string_view>

namespace lumadash::test {

// The 140 bytes of a layout file holding position(item) (x = left, y = top) for every item,
// laid out by hand: the six LCD fields as left, top from offset 0, then the 29 LED/gauge items
// of ledTransferOrder as top, left from offset 24, each a 16-bit little-endian value.
QByteArray layoutBytes(const std::function<QPoint(std::string_view)> &position);

// The default layout's place of an item.
QPoint defaultPlace(std::string_view item);

} // namespace lumadash::test
