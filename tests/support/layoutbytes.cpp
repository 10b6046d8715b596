#include "support/layoutbytes.h"

#include "editor/itemtable.h"

#include <QFile>
#include <QTest>

namespace lumadash::test {

namespace {

void put(QByteArray &bytes, int offset, int value)
{
    bytes[offset] = char(value & 0xff);
    bytes[offset + 1] = char((value >> 8) & 0xff);
}

} // namespace

QByteArray layoutBytes(const std::function<QPoint(std::string_view)> &position)
{
    QByteArray bytes(140, '\0');
    int offset = 0;
    for (std::string_view field : dataFieldOrder) {
        put(bytes, offset, position(field).x());
        put(bytes, offset + 2, position(field).y());
        offset += 4;
    }
    for (std::string_view item : ledTransferOrder) {
        put(bytes, offset, position(item).y());
        put(bytes, offset + 2, position(item).x());
        offset += 4;
    }
    return bytes;
}

QPoint defaultPlace(std::string_view item)
{
    const ItemSpec &spec = itemSpec(item);
    return {spec.left, spec.top};
}

} // namespace lumadash::test
