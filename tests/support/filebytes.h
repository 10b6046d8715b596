#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>
#include <QtGlobal>

#include <initializer_list>

namespace lumadash::test {

// Files of known bytes for tests, and the places inside them: a test checks that an operation
// changed exactly the places it should and nothing else.

// The byte the pattern holds at an offset: varies from one byte to the next and with the 256-byte
// block, so a shifted or misplaced write shows.
quint8 patternByte(qint64 offset);

// `length` bytes of the pattern.
QByteArray patternBytes(qint64 length);

// Writes `content` to `path`, creating or replacing the file. Fails the test when it cannot.
void writeFile(const QString &path, const QByteArray &content);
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

// The names in a directory, hidden ones and special files too: what an operation left there.
QStringList directoryEntries(const QString &directory);

// Sets the file's permissions so that nobody may write it (the file counts as read-only).
void makeReadOnly(const QString &path);

} // namespace lumadash::test
