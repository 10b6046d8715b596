#pragma once

#include "support/filebytes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <initializer_list>

namespace lumadash::test {

// Synthetic GP2.EXE files for tests: every byte holds a known pattern, so a test can check that
// an operation changed exactly the places it should and nothing else.

inline constexpr qint64 gp2ExeLength = 5702937; // the length of a real GP2.EXE

// Rows of GP2.EXE files too short for the LED/gauge group, columns "length" (qint64) and
// "dataFits" (bool): whether the file holds every LCD data byte. The last of those is fuel's Y
// units byte at 937714.
void addShortGp2ExeRows();

// Writes a file of the pattern.
void writeSyntheticGp2Exe(const QString &path, qint64 length = gp2ExeLength);

// The places of GP2.EXE written out as the game has them, apart from the program's own tables.

// The 28 LCD data bytes the DATA group writes, in writing order: X tens, Y tens, X units,
// Y units of car, lapdata, pos, fuel, run, speed and the second place of speed.
QList<qint64> dataGroupPlaces();

// One LED table entry: X at xOffset, Y 4 bytes further on, each a signed 16-bit LE value.
struct LedEntryAt {
    const char *item;
    qint64 xOffset;
    qint64 yOffset() const { return xOffset + 4; }
};

// The 29 entries in index order (hlp1 at 1285244 ... domageled at 1285468).
extern const std::array<LedEntryAt, 29> gp2LedEntries;
const LedEntryAt &gp2LedEntry(const char *item); // fails the test for an unknown item

// The bytes the LED/gauge group writes: the 58 values and the fixed value at 1285753.
QList<qint64> ledGroupPlaces();


} // namespace lumadash::test
