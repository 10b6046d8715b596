#pragma once

#include "formats/binaryfile.h"
#include "formats/filewrite.h"
#include "formats/positionmap.h"

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lumadash {

// Reading and patching the places of GP2.EXE. Writers patch an existing regular file only and
// never create or extend one; readers open it for reading only. The file is closed before they
// return.

// The 28 LCD data bytes as places, in writing order: for each field of dataFieldOrder, and after
// `speed` once more at its second place, X tens, Y tens, X units, Y units.
FilePatch dataGroupPatch(const DataGroupBytes &bytes);

// The LED table as places, Y before X for each item of ledTransferOrder, then the fixed value.
FilePatch ledGroupPatch(const LedGroupValues &values);

// Each group is written as one piece (writePlaces), only into an existing GP2.EXE that holds
// every one of its places: a shorter file is never extended. FileError::None when it landed.
[[nodiscard]] FileError writeDataGroup(const QString &path, const DataGroupBytes &bytes);
[[nodiscard]] FileError writeLedGroup(const QString &path, const LedGroupValues &values);

// The texts of one coordinate-panel row as the file holds them; nullopt for an axis of which a
// byte could not be read (a place past the end of a short file).
struct LcdRowTexts {
    std::optional<QString> x, y;
};

struct DataGroupRead {
    std::array<LcdRowTexts, 9> rows; // row 1 first
    std::optional<quint8> yLimit;
};

// Reads the LCD data bytes of the nine rows and the Y-limit byte; nullopt when the file cannot be
// opened.
std::optional<DataGroupRead> readDataGroup(const QString &path);

// One LED table entry as read; nullopt for a value past the end of the file.
struct LedRead {
    std::optional<qint16> x, y;
};

// Reads the entries of `items` from an open file, Y before X for each item, in their order.
// `offsetShift` is subtracted from every offset (cpdOffsetShift for a CPD file).
std::vector<LedRead> readLedEntries(BinaryFile &file, std::span<const std::string_view> items,
                                    qint64 offsetShift = 0);

// Opens the file for reading and reads the entries of `items`; nullopt when it cannot be opened.
std::optional<std::vector<LedRead>> readLedGroup(const QString &path,
                                                 std::span<const std::string_view> items);

} // namespace lumadash
