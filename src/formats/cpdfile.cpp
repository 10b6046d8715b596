/*
 * Reads the LED table of a CPD file through the same entry reader that serves GP2.EXE, and gives
 * it as raw values or as positions; the table comes whole or not at all.
 */
#include "formats/cpdfile.h"

#include "formats/binaryfile.h"
#include "formats/gp2exeaccess.h"

namespace lumadash {

std::optional<LedGroupValues> readCpdLedTable(const QString &path)
{
    BinaryFile file;
    if (file.open(path, FileOpenMode::ReadOnly) != FileError::None)
        return std::nullopt;
    // A file that ends inside the table is no CPD file, even where its last values are there.
    const std::optional<qint64> length = file.length();
    if (!length || *length < cpdLedTableEnd)
        return std::nullopt;
    const std::vector<LedRead> read = readLedEntries(file, ledTransferOrder, cpdOffsetShift);
    file.close();
    LedGroupValues values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Even with the length checked a read can fail, and one missing value drops the whole
        // table; the dereferences below rely on this test.
        if (!read[i].x || !read[i].y)
            return std::nullopt;
        values[i] = {*read[i].x, *read[i].y};
    }
    return values;
}

std::optional<ItemPositions> readCpdPositions(const QString &path)
{
    const std::optional<LedGroupValues> values = readCpdLedTable(path);
    if (!values)
        return std::nullopt;
    ItemPositions positions;
    positions.reserve(values->size());
    // Value i belongs to item i because the table was read in ledTransferOrder.
    for (std::size_t i = 0; i < values->size(); ++i)
        positions.push_back({ledTransferOrder[i], float((*values)[i].x), float((*values)[i].y)});
    return positions;
}

} // namespace lumadash
