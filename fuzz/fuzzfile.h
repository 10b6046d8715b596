#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace lumadash {

// Offsets begin to end (end excluded).
struct ByteRange {
    qint64 begin, end;
};

// The file a fuzz target hands to the readers under test, which open files by path: one per
// process, in a directory of its own that is removed at exit. Each input is written here, and
// after each step the target checks that the file holds exactly what it should.
//
// A content comes with the ranges that may hold bytes other than zero; the rest of the file is
// left as holes and is not read back, so a large sparse file costs only its few data ranges.
// A byte written into a hole shows, unless it is a zero.
class FuzzFile
{
public:
    explicit FuzzFile(const char *name);

    const QString &path() const { return m_path; }

    // Makes the file hold exactly `content`. Every byte outside `data` (ascending ranges) must be
    // zero.
    void write(std::span<const uchar> content, std::span<const ByteRange> data);
    void write(std::span<const uchar> content);

    // True when the file holds exactly `content`, its length included. Every byte of `content`
    // outside `data` must be zero.
    bool holds(std::span<const uchar> content, std::span<const ByteRange> data);
    bool holds(std::span<const uchar> content);

private:
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_nativePath;
    std::vector<uchar> m_readBuffer;
};

// The reference reading of a file's bytes, independent of the program's file access: the byte or
// the signed 16-bit little-endian value at an offset, nullopt where it lies past the end.
std::optional<quint8> byteAt(std::span<const uchar> content, qint64 offset);
std::optional<qint16> int16At(std::span<const uchar> content, qint64 offset);
void setInt16At(std::span<uchar> content, qint64 offset, qint16 value);

// Ends the run with a message when a check does not hold, so that libFuzzer keeps the input.
void expect(bool holds, const char *what, qint64 offset = -1);

} // namespace lumadash
