#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace lumadash::test {

// Test CPD files, apart from the program's own tables: GP2.EXE's LED table (gp2LedEntries),
// cpdShift bytes earlier, in a file of its own pattern.

inline constexpr qint64 cpdShift = 1285000;
inline constexpr qint64 cpdLength = 600;

// Where an item's values lie in a CPD file.
qint64 cpdX(const char *item);
qint64 cpdY(const char *item);

// The LED table values of the test CPD file for entry i of gp2LedEntries, negative ones among
// them.
qint16 fileX(int i);
qint16 fileY(int i);

// A CPD file of `length` bytes: a pattern of its own, and the LED table of fileX / fileY as far
// as it fits.
QByteArray cpdFile(qint64 length = cpdLength);

} // namespace lumadash::test
