#include "formats/binaryfile.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <new>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    return path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter()
            && path.at(0).unicode() < 128;
#endif
}

namespace {

// A symbolic link that leads back to itself, at once or through others: it names no file. Only
// the directory entries are looked at.
bool loops(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) != 0 && errno == ELOOP;
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace

std::optional<QString> resolveExistingPath(const QString &path)
{
    if (path.isEmpty() || namesUnavailableDrive(path))
        return std::nullopt;
    const QFileInfo info(path);
    // A loop is taken as it stands: matched by its letters it would be found again as missing,
    // and then replaced by a new file.
    if (info.exists() || loops(path))
        return path;

    const QDir directory = info.dir();
    if (!directory.exists())
        return std::nullopt;
    const QString wanted = info.fileName();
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

bool isRegularFile(const QString &path)
{
    // isFile() follows symbolic links and holds for regular files only: not for a directory, a
    // FIFO, a socket or a device.
    return QFileInfo(path).isFile();
}

std::optional<QString> resolveExistingFile(const QString &path)
{
    const auto resolved = resolveExistingPath(path);
    if (!resolved || !isRegularFile(*resolved))
        return std::nullopt;
    return resolved;
}

std::optional<qint64> fileLength(const QString &path)
{
    const auto resolved = resolveExistingFile(path);
    if (!resolved)
        return std::nullopt;
    return QFileInfo(*resolved).size();
}

namespace {

// What a path names, by a look at its type (following symbolic links), without opening it.
FileError kindError(const QFileInfo &info)
{
    if (!info.exists())
        return loops(info.filePath()) ? FileError::NotAFile
                                      : FileError::NotFound; // a dangling link, or gone meanwhile
    if (info.isDir())
        return FileError::IsDirectory;
    if (!info.isFile())
        return FileError::NotAFile;
    return FileError::None;
}

#ifdef Q_OS_UNIX
FileError errorOfErrno(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return FileError::AccessDenied;
    case ENOENT:
        return FileError::NotFound;
    case EISDIR:
        return FileError::IsDirectory;
    case ELOOP:
        return FileError::NotAFile;
    default:
        return FileError::OpenFailed;
    }
}
#endif

} // namespace

FileError BinaryFile::open(const QString &path, FileOpenMode mode)
{
    close();
    if (path.isEmpty())
        return FileError::NotFound;
    if (namesUnavailableDrive(path))
        return FileError::Unavailable;

    const auto resolved = resolveExistingPath(path);
    if (!resolved)
        return QFileInfo(path).dir().exists() ? FileError::NotFound : FileError::Unavailable;
    const QString target = *resolved;

    // A FIFO would make the open wait for a writer, a device gives endless bytes: only a regular
    // file is a file here. Looked at before the open; the open itself cannot block either.
    const QFileInfo info(target);
    if (const FileError kind = kindError(info); kind != FileError::None)
        return kind;

    // A file without any write permission is read-only for us, also when running with rights that
    // would let us write it anyway: the user marked it so.
    // (WriteUser is left out: it answers for the running user, and root may write anything.)
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup
            | QFile::WriteOther;
    if (mode != FileOpenMode::ReadOnly && !(info.permissions() & anyWrite))
        return FileError::AccessDenied;

    // Unbuffered: a write goes to the file when it is made, so a failed one cannot be carried
    // along to another offset by a later one.
    return openRegularFile(target, mode == FileOpenMode::ReadOnly ? QIODevice::ReadOnly
                                                                  : QIODevice::ReadWrite,
                           m_file);
}

FileError openRegularFile(const QString &path, QIODevice::OpenMode access, QFile &file)
{
    const QIODevice::OpenMode flags = QIODevice::Unbuffered | access;
#ifdef Q_OS_UNIX
    // O_NONBLOCK and fstat close the race with a FIFO put at the path after a look at its type.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          (access & QIODevice::WriteOnly ? O_RDWR : O_RDONLY) | O_NONBLOCK
                                  | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errorOfErrno(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return S_ISDIR(status.st_mode) ? FileError::IsDirectory : FileError::NotAFile;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, flags, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileError::OpenFailed;
    }
#else
    file.setFileName(path);
    if (!file.open(flags | QIODevice::ExistingOnly))
        return file.error() == QFileDevice::PermissionsError ? FileError::AccessDenied
                                                             : FileError::OpenFailed;
#endif
    return FileError::None;
}

void BinaryFile::close()
{
    if (m_file.isOpen())
        m_file.close();
}

bool BinaryFile::readAt(qint64 offset, char *data, qint64 size)
{
    if (!m_file.isOpen() || offset < 0 || offset + size > m_file.size())
        return false;
    return m_file.seek(offset) && m_file.read(data, size) == size;
}

bool BinaryFile::writeAt(qint64 offset, const char *data, qint64 size)
{
    if (!m_file.isOpen() || !m_file.isWritable() || offset < 0 || offset > m_file.size())
        return false;
    return m_file.seek(offset) && m_file.write(data, size) == size;
}

std::optional<quint8> BinaryFile::readByte(qint64 offset)
{
    char byte = 0;
    if (!readAt(offset, &byte, 1))
        return std::nullopt;
    return static_cast<quint8>(byte);
}

std::optional<qint16> BinaryFile::readInt16(qint64 offset)
{
    uchar bytes[2] = {};
    if (!readAt(offset, reinterpret_cast<char *>(bytes), 2))
        return std::nullopt;
    return qFromLittleEndian<qint16>(bytes);
}

std::optional<QByteArray> BinaryFile::readBytes(qint64 offset, qint64 size)
{
    if (size < 0)
        return std::nullopt;
    try {
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        if (!readAt(offset, bytes.data(), size))
            return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

std::optional<QByteArray> BinaryFile::readAll()
{
    const std::optional<qint64> size = length();
    if (!size)
        return std::nullopt;
    return readBytes(0, *size);
}

bool BinaryFile::writeBytes(qint64 offset, const QByteArray &bytes)
{
    return writeAt(offset, bytes.constData(), bytes.size());
}

std::optional<qint64> BinaryFile::length() const
{
    if (!m_file.isOpen())
        return std::nullopt;
    return m_file.size();
}

} // namespace lumadash
