#pragma once

#include <QFile>
#include <QString>

#include <optional>

namespace lumadash {

enum class FileOpenMode {
    ReadOnly,        // never creates
    ReadWrite,       // an existing file only, in place, never truncated
    ReadWriteCreate, // creates a missing file; an existing one is kept whole
};

enum class FileError {
    None,
    Unavailable,  // a drive prefix where there are no drives, or the directory is missing
    NotFound,     // no such file (or several that differ only in letter case)
    IsDirectory,
    AccessDenied, // also a read-only file opened for writing
    OpenFailed,
};

// The binary file access the GP2.EXE link and the layout files use: one value at a time at a
// fixed offset, unsigned bytes and signed 16-bit little-endian integers. Every failure comes
// back as a value; nothing throws. The file is closed on destruction.
class BinaryFile
{
public:
    BinaryFile() = default;
    ~BinaryFile();
    BinaryFile(const BinaryFile &) = delete;
    BinaryFile &operator=(const BinaryFile &) = delete;

    FileError open(const QString &path, FileOpenMode mode);
    bool isOpen() const { return m_file.isOpen(); }
    void close();

    // nullopt when the file is not open or the place lies past its end.
    std::optional<quint8> readByte(qint64 offset);
    std::optional<qint16> readInt16(qint64 offset);

    // Writing past the end extends the file. False when the write did not land whole.
    bool writeByte(qint64 offset, quint8 value);
    bool writeInt16(qint64 offset, qint16 value);

    std::optional<qint64> length() const;

private:
    bool readAt(qint64 offset, char *data, qint64 size);
    bool writeAt(qint64 offset, const char *data, qint64 size);

    QFile m_file;
};

// True where a path starts with a drive letter and a colon ("c:\gp2\gp2.exe") on a system that
// has no drive letters: such a path names nothing.
bool namesUnavailableDrive(const QString &path);

// The file a path names: the path itself when it exists, else the one entry of its directory
// whose name differs only in letter case (several such entries: none). nullopt when nothing
// matches or the path names an unavailable drive.
std::optional<QString> resolveExistingPath(const QString &path);

// The length in bytes of the file a path names, without opening it for writing.
std::optional<qint64> fileLength(const QString &path);

} // namespace lumadash
