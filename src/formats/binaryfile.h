#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace lumadash {

enum class FileOpenMode {
    ReadOnly,  // never creates
    ReadWrite, // an existing file only, in place, never truncated
};

enum class FileError {
    None,
    Unavailable,  // a drive prefix where there are no drives, or the directory is missing
    NotFound,     // no such file (or several that differ only in letter case)
    IsDirectory,
    NotAFile,     // a FIFO, socket or device, or a symbolic link that loops: never opened, so
                  // nothing waits on it
    AccessDenied, // also a read-only file opened for writing
    OpenFailed,
    TooShort,     // a place to write lies past the end of the file
    WriteFailed,  // the new content did not land (the file is as it was, or written in place
                  // up to the first value that failed)
    InUse,        // another writer held the file for longer than a write waits: nothing written
};

// The binary file access the GP2.EXE link and the layout files use: one value at a time at a
// fixed offset, unsigned bytes and signed 16-bit little-endian integers. Only regular files are
// opened. Nothing is buffered: a write lands at its offset when it returns true, and a failed
// write leaves nothing behind to land later. Every failure comes back as a value; nothing
// throws. The file is closed on destruction.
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
    std::optional<QByteArray> readBytes(qint64 offset, qint64 size);
    // The whole file; nullopt when it cannot be read or held in memory.
    std::optional<QByteArray> readAll();

    // False when the write did not land whole. A write may end the file's bytes or go on past
    // them, but never starts past the end: no gap of bytes nobody wrote.
    bool writeBytes(qint64 offset, const QByteArray &bytes);

    std::optional<qint64> length() const;
    // The file's descriptor while it is open, -1 otherwise.
    int handle() const { return m_file.handle(); }

private:
    bool readAt(qint64 offset, char *data, qint64 size);
    bool writeAt(qint64 offset, const char *data, qint64 size);

    QFile m_file;
};

// True where a path starts with a drive letter and a colon ("c:\gp2\gp2.exe") on a system that
// has no drive letters: such a path names nothing.
bool namesUnavailableDrive(const QString &path);

// The file a path names: the path itself when it exists (a symbolic link that loops too, which
// names no file, but no other one either), else the one entry of its directory whose name differs
// only in letter case (several such entries: none). nullopt when nothing matches or the path
// names an unavailable drive. Only names are looked at: nothing is opened.
std::optional<QString> resolveExistingPath(const QString &path);

// True when the path names a regular file, also through symbolic links; false for a directory,
// a FIFO, a socket, a device, a loop of symbolic links or nothing. Looks at the file's type only, never opens it.
bool isRegularFile(const QString &path);

// resolveExistingPath, kept only when what it finds is a regular file.
std::optional<QString> resolveExistingFile(const QString &path);

// Opens the file at `path` (a name already resolved) unbuffered for `access`, never waiting: a
// FIFO, socket or device, also behind a symbolic link, or a loop of links is NotAFile. On failure `file` stays closed.
FileError openRegularFile(const QString &path, QIODevice::OpenMode access, QFile &file);

// The length in bytes of the regular file a path names, without opening it.
std::optional<qint64> fileLength(const QString &path);

} // namespace lumadash
