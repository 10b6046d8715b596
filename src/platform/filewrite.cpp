#include "platform/filewrite.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <new>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lumadash {

FilePlace bytePlace(qint64 offset, quint8 value)
{
    return {offset, QByteArray(1, static_cast<char>(value))};
}

FilePlace int16Place(qint64 offset, qint16 value)
{
    QByteArray bytes(2, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return {offset, bytes};
}

std::optional<QByteArray> patchedContent(const QByteArray &content, std::span<const FilePlace> places,
                                         FileGrowth growth)
{
    const qint64 oldLength = content.size();
    qint64 newLength = oldLength;
    for (const FilePlace &place : places) {
        if (place.offset < 0)
            return std::nullopt;
        newLength = std::max(newLength, place.offset + place.bytes.size());
    }
    if (newLength > oldLength && growth == FileGrowth::Never)
        return std::nullopt;

    try {
        QByteArray patched = content;
        patched.resize(qsizetype(newLength));
        std::vector<bool> grownCovered(std::size_t(newLength - oldLength), false);
        for (const FilePlace &place : places) {
            std::memcpy(patched.data() + place.offset, place.bytes.constData(),
                        std::size_t(place.bytes.size()));
            for (qint64 i = std::max(place.offset, oldLength); i < place.offset + place.bytes.size(); ++i)
                grownCovered[std::size_t(i - oldLength)] = true;
        }
        if (std::find(grownCovered.begin(), grownCovered.end(), false) != grownCovered.end())
            return std::nullopt; // a gap: bytes that no value stands for
        return patched;
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

namespace {

// Who owns the file being replaced, so the new one can be given to them too.
struct Ownership {
#ifdef Q_OS_UNIX
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
#endif
    bool known = false;
};

Ownership ownershipOf(const QString &path)
{
    Ownership ownership;
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        ownership.owner = status.st_uid;
        ownership.group = status.st_gid;
        ownership.mode = status.st_mode & 07777;
        ownership.known = true;
    }
#else
    Q_UNUSED(path);
#endif
    return ownership;
}

// The new content beside the file, renamed over it: either the old file stays or the new one is
// there whole.
FileError replaceWith(const QString &path, const QByteArray &content, const Ownership &ownership)
{
    QSaveFile out(path);
    out.setDirectWriteFallback(false); // never truncate the file itself and write it anew
    // Unbuffered: a write that fails or is cut short shows at once. Buffered, it would only show
    // in the flush inside commit(), which does not keep it from renaming a cut file into place.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return FileError::WriteFailed;
#ifdef Q_OS_UNIX
    if (ownership.known) {
        // Allowed for root, or for a group the user is in; otherwise the file becomes ours, as any
        // file we write. The mode goes again after it, since a change of owner clears set-id bits.
        if (::fchown(out.handle(), ownership.owner, ownership.group) != 0)
            static_cast<void>(::fchown(out.handle(), static_cast<uid_t>(-1), ownership.group));
        static_cast<void>(::fchmod(out.handle(), ownership.mode));
    }
#else
    Q_UNUSED(ownership);
#endif
    bool written = out.write(content) == content.size();
#ifdef Q_OS_UNIX
    // commit() syncs too but lets a failure pass; a disk that fills late shows here.
    written = written && ::fsync(out.handle()) == 0;
#endif
    if (!written) {
        out.cancelWriting();
        return FileError::WriteFailed;
    }
    return out.commit() ? FileError::None : FileError::WriteFailed;
}

// Where nothing can be created beside the file: each value at its place, in order, stopping at
// the first that fails. The file is unbuffered, so nothing of a failed value lands later.
FileError writeInPlace(BinaryFile &file, std::span<const FilePlace> places)
{
    for (const FilePlace &place : places) {
        if (!file.writeBytes(place.offset, place.bytes))
            return FileError::WriteFailed;
    }
    return FileError::None;
}

FileError create(const QString &path, std::span<const FilePlace> places, FileGrowth growth)
{
    const std::optional<QByteArray> content = patchedContent({}, places, growth);
    if (!content)
        return FileError::TooShort;
    return replaceWith(path, *content, {});
}

} // namespace

FileError writePlaces(const QString &path, std::span<const FilePlace> places, FileGrowth growth,
                      MissingFile missing)
{
    if (path.isEmpty())
        return FileError::NotFound;
    if (namesUnavailableDrive(path))
        return FileError::Unavailable;

    BinaryFile file;
    const auto resolved = resolveExistingPath(path);
    const FileError openError = resolved ? file.open(*resolved, FileOpenMode::ReadWrite)
                                         : file.open(path, FileOpenMode::ReadWrite);
    if (openError == FileError::NotFound && missing == MissingFile::Create)
        return create(resolved.value_or(path), places, growth);
    if (openError != FileError::None)
        return openError;

    const std::optional<QByteArray> old = file.readAll();
    if (!old)
        return FileError::WriteFailed;
    const std::optional<QByteArray> content = patchedContent(*old, places, growth);
    if (!content)
        return FileError::TooShort;

    // The file itself, also where the path is a symbolic link: the link keeps pointing at it.
    const QString target = QFileInfo(*resolved).canonicalFilePath();
    if (target.isEmpty())
        return FileError::WriteFailed;
    if (!QFileInfo(QFileInfo(target).path()).isWritable())
        return writeInPlace(file, places);
    const Ownership ownership = ownershipOf(target);
    file.close();
    return replaceWith(target, *content, ownership);
}

} // namespace lumadash
