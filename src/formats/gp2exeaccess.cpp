/*
 * Turns groups of values into byte places of GP2.EXE and reads them back. On the way out a patch
 * function lists the places in order and writePlaces puts them into the file as one piece. On the
 * way in each value is read on its own, so a short file still gives a result, with nullopt for
 * what it does not hold.
 */
#include "formats/gp2exeaccess.h"

namespace lumadash {

namespace {

// A coordinate is stored as two separate bytes; when either is missing there is no text at all,
// not half of one.
std::optional<QString> textAt(BinaryFile &file, qint64 tensOffset, qint64 unitsOffset)
{
    const std::optional<quint8> tens = file.readByte(tensOffset);
    const std::optional<quint8> units = file.readByte(unitsOffset);
    if (!tens || !units)
        return std::nullopt;
    return gp2TextOf({*tens, *units});
}

} // namespace

FilePatch dataGroupPatch(const DataGroupBytes &bytes)
{
    FilePatch patch;
    patch.reserve(dataWritePlaces.size() * 4);
    for (const DataFieldPlace &write : dataWritePlaces) {
        // Looked up by field, not by position: speed has two places, and both get the same four
        // bytes, which makes 7 places of 4 bytes, 28 in all.
        const LcdBytes &field = bytes.at(write.field);
        patch.push_back(bytePlace(write.place.xTens, field.x.tens));
        patch.push_back(bytePlace(write.place.yTens, field.y.tens));
        patch.push_back(bytePlace(write.place.xUnits, field.x.units));
        patch.push_back(bytePlace(write.place.yUnits, field.y.units));
    }
    return patch;
}

FilePatch ledGroupPatch(const LedGroupValues &values)
{
    FilePatch patch;
    // Y and X for each of the 58 items and the fixed value: 117 places.
    patch.reserve(ledTransferOrder.size() * 2 + 1);
    for (std::size_t i = 0; i < ledTransferOrder.size(); ++i) {
        // Values are matched to items by index alone, so they must come in ledTransferOrder.
        patch.push_back(int16Place(ledYOffset(ledTransferOrder[i]), values[i].y));
        patch.push_back(int16Place(ledXOffset(ledTransferOrder[i]), values[i].x));
    }
    patch.push_back(int16Place(fixedValueOffset, fixedValue));
    return patch;
}

FileError writeDataGroup(const QString &path, const DataGroupBytes &bytes)
{
    return writePlaces(path, dataGroupPatch(bytes), FileGrowth::Never, MissingFile::Refuse);
}

FileError writeLedGroup(const QString &path, const LedGroupValues &values)
{
    return writePlaces(path, ledGroupPatch(values), FileGrowth::Never, MissingFile::Refuse);
}

std::optional<DataGroupRead> readDataGroup(const QString &path)
{
    BinaryFile file;
    if (file.open(path, FileOpenMode::ReadOnly) != FileError::None)
        return std::nullopt;
    DataGroupRead read;
    for (std::size_t row = 0; row < lcdRowPlaces.size(); ++row) {
        const LcdPlace &place = lcdRowPlaces[row];
        read.rows[row].x = textAt(file, place.xTens, place.xUnits);
        read.rows[row].y = textAt(file, place.yTens, place.yUnits);
    }
    read.yLimit = file.readByte(yLimitOffset);
    file.close();
    return read;
}

std::vector<LedRead> readLedEntries(BinaryFile &file, std::span<const std::string_view> items,
                                    qint64 offsetShift)
{
    std::vector<LedRead> read;
    read.reserve(items.size());
    for (std::string_view item : items) {
        LedRead entry;
        // With cpdOffsetShift, an entry at ledTableOffset is read at 244, where the table of a CPD
        // file starts.
        entry.y = file.readInt16(ledYOffset(item) - offsetShift);
        entry.x = file.readInt16(ledXOffset(item) - offsetShift);
        read.push_back(entry);
    }
    return read;
}

std::optional<std::vector<LedRead>> readLedGroup(const QString &path,
                                                 std::span<const std::string_view> items)
{
    BinaryFile file;
    if (file.open(path, FileOpenMode::ReadOnly) != FileError::None)
        return std::nullopt;
    std::vector<LedRead> read = readLedEntries(file, items);
    file.close();
    return read;
}

} // namespace lumadash
