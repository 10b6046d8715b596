#pragma once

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

// The byte the pattern holds at an offset: varies from one byte to the next and with the 256-byte
// block, so a shifted or misplaced write shows.
quint8 patternByte(qint64 offset);

// `length` bytes of the pattern.
QByteArray patternBytes(qint64 length = gp2ExeLength);

// Writes `content` to `path`, creating or replacing the file. Fails the test when it cannot.
void writeFile(const QString &path, const QByteArray &content);
// Writes a file of the pattern.
void writeSyntheticGp2Exe(const QString &path, qint64 length = gp2ExeLength);
// The whole content of a file; empty when it cannot be read.
QByteArray readFile(const QString &path);

// Places inside a file's content (bounds checked: out of range reads give -1 / 0).
int byteAt(const QByteArray &content, qint64 offset);
qint16 int16At(const QByteArray &content, qint64 offset);
void setByte(QByteArray &content, qint64 offset, quint8 value);
void setInt16(QByteArray &content, qint64 offset, qint16 value);

// Offsets of the bytes of 16-bit values at these offsets (each offset and the next).
QList<qint64> int16Bytes(std::initializer_list<qint64> offsets);

// The first difference between `content` and `original` outside `places`, described for a test
// message ("byte 1285246: 12 instead of 34", a length change); empty when there is none.
QString differenceOutside(const QByteArray &content, const QByteArray &original,
                          const QList<qint64> &places);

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

// Sets the file's permissions so that nobody may write it (the file counts as read-only).
void makeReadOnly(const QString &path);

} // namespace lumadash::test
