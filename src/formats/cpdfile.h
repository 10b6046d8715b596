#pragma once

#include "formats/itemposition.h"
#include "formats/positionmap.h"

#include <QString>

#include <optional>

namespace lumadash {

// A CPD file, as far as the program knows it: the LED table of GP2.EXE, cpdOffsetShift bytes
// earlier. Nothing else of the file is read: no header, signature or version.
inline constexpr qint64 cpdLedTableOffset = ledTableOffset - cpdOffsetShift;
inline constexpr qint64 cpdLedTableEnd = cpdLedTableOffset + ledEntrySize * qint64(ledTableItems.size());
static_assert(cpdLedTableOffset == 244);
static_assert(cpdLedTableEnd == 476);

// The 58 values of a CPD file's LED table, one LedValue for each item of ledTransferOrder, read
// Y before X for each item in that order; only these values are read. The file is opened for
// reading only: it is never created or written. nullopt when it cannot be opened, is shorter
// than cpdLedTableEnd bytes or a read fails; the caller then applies nothing.
std::optional<LedGroupValues> readCpdLedTable(const QString &path);

// The LED table of the CPD file at `path` as the positions of the items of ledTransferOrder, in
// that order (left from X, top from Y); nullopt where readCpdLedTable gives nothing.
std::optional<ItemPositions> readCpdPositions(const QString &path);

} // namespace lumadash
