#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace lumadash::test {

// Files far longer than the room they take on the disk: their bytes, then a hole that reads as
// zeros. A test of a huge file checks it without reading or storing gigabytes.

// Makes the file `length` bytes long, the part past its bytes a hole; false on failure.
bool growSparse(const QString &path, qint64 length);

// The room the file takes on the disk, in bytes; -1 when it cannot be asked.
qint64 roomOnDisk(const QString &path);

// `size` bytes of the file from `offset` (fewer at its end); empty when it cannot be read.
QByteArray readPart(const QString &path, qint64 offset, qint64 size);

// The first byte at `from` or later that is not zero, described for a test message ("byte
// 2000000000: 7"); empty when there is none. Only the parts that hold data are read (SEEK_DATA),
// so a hole of gigabytes costs nothing.
QString nonZeroByteFrom(const QString &path, qint64 from);

// The file's identity (device and inode): the same after a write in place, new after a file is
// replaced. Empty when it cannot be asked.
QString fileIdentity(const QString &path);

} // namespace lumadash::test
