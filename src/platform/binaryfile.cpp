/*
 * Finds files by path, forgiving letter case in the last name, and reads or writes single values
 * at given offsets. Opening goes through resolveExistingPath, so a path typed in another case
 * reaches the same file as fileLength does. The typed reads and writes convert bytes and leave
 * bounds, seeking and errors to readAt and writeAt. Failures come back as an error code, an empty
 * value or false.
 */
#include "platform/binaryfile.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace lumadash {

BinaryFile::~BinaryFile()
{
    close();
}

bool namesUnavailableDrive(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return false;
#else
    // The limit of 128 keeps to ASCII letters: "c:" counts as a drive, "é:" does not.
    return path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter()
            && path.at(0).unicode() < 128;
#endif
}

std::optional<QString> resolveExistingPath(const QString &path)
{
    if (path.isEmpty() || namesUnavailableDrive(path))
        return std::nullopt;
    const QFileInfo info(path);
    // An exact match wins even if other entries differ from it only in case. Directories count as
    // existing too, so callers check the kind themselves.
    if (info.exists())
        return path;

    // Only the last part of the path is matched loosely; the directory must exist as written. On a
    // case-sensitive system "data/gp2.exe" finds "data/GP2.EXE" but not "DATA/GP2.EXE".
    const QDir directory = info.dir();
    if (!directory.exists())
        return std::nullopt;
    const QString wanted = info.fileName();
    // A path ending in a slash has no file name to look for.
    if (wanted.isEmpty())
        return std::nullopt;
    std::optional<QString> match;
    const auto entries = directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                             | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (match)
            return std::nullopt; // ambiguous: counts as missing
        match = directory.filePath(entry);
    }
    return match;
}

std::optional<qint64> fileLength(const QString &path)
{
    const auto resolved = resolveExistingPath(path);
    if (!resolved)
        return std::nullopt;
    const QFileInfo info(*resolved);
    if (!info.isFile())
        return std::nullopt;
    return info.size();
}

FileError BinaryFile::open(const QString &path, FileOpenMode mode)
{
    // The previous file is closed before any check, so a failed open leaves nothing open rather
    // than the old file.
    close();
    if (path.isEmpty())
        return FileError::NotFound;
    if (namesUnavailableDrive(path))
        return FileError::Unavailable;

    QString target = path;
    if (const auto resolved = resolveExistingPath(path)) {
        target = *resolved;
    } else {
        const QFileInfo info(path);
        if (!info.dir().exists())
            return FileError::Unavailable;
        // In create mode the path goes on as typed and becomes the new file's name. This also
        // happens when several entries differ from it only in case.
        if (mode != FileOpenMode::ReadWriteCreate)
            return FileError::NotFound;
    }

    const QFileInfo info(target);
    if (info.isDir())
        return FileError::IsDirectory;

    // A file without any write permission is read-only for us, also when running with rights that
    // would let us write it anyway: the user marked it so.
    // (WriteUser is left out: it answers for the running user, and root may write anything.)
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup
            | QFile::WriteOther;
    if (mode != FileOpenMode::ReadOnly && info.exists() && !(info.permissions() & anyWrite))
        return FileError::AccessDenied;

    QIODevice::OpenMode flags = QIODevice::ReadOnly;
    switch (mode) {
    case FileOpenMode::ReadOnly:
        // ExistingOnly makes the open itself refuse to create a file, even if it vanished after
        // the checks above.
        flags = QIODevice::ReadOnly | QIODevice::ExistingOnly;
        break;
    case FileOpenMode::ReadWrite:
        flags = QIODevice::ReadWrite | QIODevice::ExistingOnly;
        break;
    case FileOpenMode::ReadWriteCreate:
        flags = QIODevice::ReadWrite; // QFile never truncates without QIODevice::Truncate
        break;
    }
    m_file.setFileName(target);
    if (!m_file.open(flags)) {
        // Other failures are told apart by whether the file was there: a present file that will
        // not open is OpenFailed, an absent one NotFound unless it was to be created.
        const auto error = m_file.error();
        if (error == QFileDevice::PermissionsError)
            return FileError::AccessDenied;
        return info.exists() || mode == FileOpenMode::ReadWriteCreate ? FileError::OpenFailed
                                                                      : FileError::NotFound;
    }
    return FileError::None;
}

void BinaryFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

bool BinaryFile::readAt(qint64 offset, char *data, qint64 size)
{
    // The whole value must fit. In a 10-byte file a 16-bit read at 8 succeeds, since 8 + 2 = 10,
    // and one at 9 fails.
    if (!m_file.isOpen() || offset < 0 || offset + size > m_file.size())
        return false;
    return m_file.seek(offset) && m_file.read(data, size) == size;
}

bool BinaryFile::writeAt(qint64 offset, const char *data, qint64 size)
{
    if (!m_file.isOpen() || !m_file.isWritable() || offset < 0)
        return false;
    // Seeking past the end and writing extends the file with zero bytes in between.
    if (!m_file.seek(offset) || m_file.write(data, size) != size)
        return false;
    // QFile buffers writes, so without the flush an error could surface only after this call had
    // reported success.
    return m_file.flush();
}

std::optional<quint8> BinaryFile::readByte(qint64 offset)
{
    char byte = 0;
    if (!readAt(offset, &byte, 1))
        return std::nullopt;
    // char may be signed; the cast brings a stored 255 back as 255 instead of -1.
    return static_cast<quint8>(byte);
}

std::optional<qint16> BinaryFile::readInt16(qint64 offset)
{
    uchar bytes[2] = {};
    if (!readAt(offset, reinterpret_cast<char *>(bytes), 2))
        return std::nullopt;
    // The low byte comes first on any machine: bytes 0x34 0x12 give 0x1234, and 0xFE 0xFF give -2.
    return qFromLittleEndian<qint16>(bytes);
}

bool BinaryFile::writeByte(qint64 offset, quint8 value)
{
    const char byte = static_cast<char>(value);
    return writeAt(offset, &byte, 1);
}

bool BinaryFile::writeInt16(qint64 offset, qint16 value)
{
    uchar bytes[2];
    qToLittleEndian(value, bytes);
    return writeAt(offset, reinterpret_cast<const char *>(bytes), 2);
}

std::optional<qint64> BinaryFile::length() const
{
    if (!m_file.isOpen())
        return std::nullopt;
    return m_file.size();
}

} // namespace lumadash
