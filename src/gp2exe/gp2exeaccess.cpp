/*
 * Moves two groups of values between memory and fixed places in a GP2.EXE: LCD digit bytes and
 * 16-bit LED coordinates. Both writers go through patch, which opens the file, hands their loop a
 * Patcher and returns one result holding the open error and the count of failed writes. The
 * readers open the file read-only and keep an unreadable place as an empty value, so a short file
 * still yields what it does hold.
 */
#include "gp2exe/gp2exeaccess.h"

namespace lumadash {

namespace {

// Writes values one at a time; after a failed write under OnFailedWrite::Stop every later write
// is left out.
class Patcher
{
public:
    Patcher(BinaryFile &file, OnFailedWrite onFailure, PatchResult &result)
        : m_file(file), m_onFailure(onFailure), m_result(result)
    {
    }

    void byte(qint64 offset, quint8 value) { write([&] { return m_file.writeByte(offset, value); }); }
    void int16(qint64 offset, qint16 value) { write([&] { return m_file.writeInt16(offset, value); }); }

private:
    template<typename Write>
    void write(Write &&writeOne)
    {
        // The shared failure count is what stops the run: once it is 1 under Stop, later calls
        // return before touching the file. Values written before the failure stay in the file, as
        // nothing is rolled back.
        if (m_result.failedWrites > 0 && m_onFailure == OnFailedWrite::Stop)
            return;
        if (!writeOne())
            ++m_result.failedWrites;
    }

    BinaryFile &m_file;
    OnFailedWrite m_onFailure;
    PatchResult &m_result;
};

// When the open fails, writeAll does not run and only openError tells the caller. ReadWrite mode
// keeps a wrong path from creating a new file.
template<typename WriteAll>
PatchResult patch(const QString &path, OnFailedWrite onFailure, WriteAll &&writeAll)
{
    PatchResult result;
    BinaryFile file;
    result.openError = file.open(path, FileOpenMode::ReadWrite);
    if (result.openError != FileError::None)
        return result;
    Patcher patcher(file, onFailure, result);
    writeAll(patcher);
    file.close();
    return result;
}

std::optional<QString> textAt(BinaryFile &file, qint64 tensOffset, qint64 unitsOffset)
{
    const std::optional<quint8> tens = file.readByte(tensOffset);
    const std::optional<quint8> units = file.readByte(unitsOffset);
    // A lone digit gives no usable number, so one missing byte voids the pair.
    if (!tens || !units)
        return std::nullopt;
    return gp2TextOf({*tens, *units});
}

} // namespace

PatchResult writeDataGroup(const QString &path, const DataGroupBytes &bytes, OnFailedWrite onFailure)
{
    return patch(path, onFailure, [&](Patcher &patcher) {
        for (const DataFieldPlace &write : dataWritePlaces) {
            const LcdBytes &field = bytes.at(write.field);
            patcher.byte(write.place.xTens, field.x.tens);
            patcher.byte(write.place.yTens, field.y.tens);
            patcher.byte(write.place.xUnits, field.x.units);
            patcher.byte(write.place.yUnits, field.y.units);
        }
    });
}

PatchResult writeLedGroup(const QString &path, const LedGroupValues &values, OnFailedWrite onFailure)
{
    return patch(path, onFailure, [&](Patcher &patcher) {
        // The index ties two sequences together: values[i] must belong to ledTransferOrder[i], or
        // an item gets another one's position.
        for (std::size_t i = 0; i < ledTransferOrder.size(); ++i) {
            patcher.int16(ledYOffset(ledTransferOrder[i]), values[i].y);
            patcher.int16(ledXOffset(ledTransferOrder[i]), values[i].x);
        }
        // Coming last, this is left out under Stop if a coordinate failed.
        patcher.int16(fixedValueOffset, fixedValue);
    });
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
    // Kept optional by itself, so losing it does not cost the rows.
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
        // The shift is subtracted: a place at 1000 with a shift of 400 is read at 600. A shift
        // beyond the place gives a negative offset, which BinaryFile answers with an empty value.
        entry.y = file.readInt16(ledYOffset(item) - offsetShift);
        entry.x = file.readInt16(ledXOffset(item) - offsetShift);
        // Added even when both reads failed, so that read[i] still matches items[i].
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
