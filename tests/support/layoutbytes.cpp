#include "support/layoutbytes.h"

#include "formats/itemtable.h"

namespace lumadash::test {

using enum ValueOrder;

// Each row covers four bytes, two for each coordinate, and the rows follow without gaps. The last
// field says which coordinate comes first: left for the first six items, top for the rest, so the
// two kinds must not be mixed up.
const std::array<LayoutFileRow, 35> layoutFileRows{{
    {"car",          0,   2, LeftTop},
    {"lapdata",      4,   6, LeftTop},
    {"pos",          8,  10, LeftTop},
    {"fuel",        12,  14, LeftTop},
    {"run",         16,  18, LeftTop},
    {"speed",       20,  22, LeftTop},
    {"rev1",        24,  26, TopLeft},
    {"rev2",        28,  30, TopLeft},
    {"rev3",        32,  34, TopLeft},
    {"rev4",        36,  38, TopLeft},
    {"gear",        40,  42, TopLeft},
    {"sugestgear",  44,  46, TopLeft},
    {"domageled",   48,  50, TopLeft},
    {"pitled",      52,  54, TopLeft},
    {"war4",        56,  58, TopLeft},
    {"war3",        60,  62, TopLeft},
    {"war2",        64,  66, TopLeft},
    {"war1",        68,  70, TopLeft},
    {"incar",       72,  74, TopLeft},
    {"hlp1",        76,  78, TopLeft},
    {"hlp2",        80,  82, TopLeft},
    {"hlp3",        84,  86, TopLeft},
    {"hlp4",        88,  90, TopLeft},
    {"hlp5",        92,  94, TopLeft},
    {"hlp6",        96,  98, TopLeft},
    {"hlp7",       100, 102, TopLeft},
    {"spread1",    104, 106, TopLeft},
    {"spread2",    108, 110, TopLeft},
    {"spread3",    112, 114, TopLeft},
    {"spread4",    116, 118, TopLeft},
    {"spread5",    120, 122, TopLeft},
    {"type1",      124, 126, TopLeft},
    {"detail1",    128, 130, TopLeft},
    {"detail2",    132, 134, TopLeft},
    {"detail3",    136, 138, TopLeft},
}};

QByteArray layoutBytes(const std::function<QPoint(std::string_view)> &position)
{
    // 35 rows of 4 bytes; the last value starts at 138 and ends with the array.
    QByteArray bytes(140, '\0');
    for (const LayoutFileRow &row : layoutFileRows) {
        const QPoint place = position(row.item);
        // Stored as signed 16-bit little-endian: 260 becomes the bytes 4 and 1, and -1 becomes 255
        // and 255. Coordinates must fit into 16 bits, as the cast keeps no more.
        setInt16(bytes, row.leftOffset(), qint16(place.x()));
        setInt16(bytes, row.topOffset(), qint16(place.y()));
    }
    return bytes;
}

QPoint defaultPlace(std::string_view item)
{
    // The position comes from the editor's item table, so a changed default there changes this
    // result too.
    const ItemSpec &spec = itemSpec(item);
    return {spec.left, spec.top};
}

} // namespace lumadash::test
