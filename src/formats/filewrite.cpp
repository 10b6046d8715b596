#include "formats/filewrite.h"

#include "formats/filelock.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <chrono>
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

namespace {

// The length the content takes with every place written over it; nullopt when a place lies
// where it may not. Looks at the length alone, so a huge file is checked without being read.
std::optional<qint64> patchedLength(qint64 oldLength, std::span<const FilePlace> places,
                                    FileGrowth growth)
{
    qint64 newLength = oldLength;
    for (const FilePlace &place : places) {
        if (place.offset < 0)
            return std::nullopt;
        newLength = std::max(newLength, place.offset + place.bytes.size());
    }
    if (newLength == oldLength)
        return newLength;
    if (growth == FileGrowth::Never)
        return std::nullopt;
    try {
        std::vector<bool> grownCovered(std::size_t(newLength - oldLength), false);
        for (const FilePlace &place : places) {
            for (qint64 i = std::max(place.offset, oldLength); i < place.offset + place.bytes.size(); ++i)
                grownCovered[std::size_t(i - oldLength)] = true;
        }
        if (std::find(grownCovered.begin(), grownCovered.end(), false) != grownCovered.end())
            return std::nullopt; // a gap: bytes that no value stands for
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
    return newLength;
}

} // namespace

std::optional<QByteArray> patchedContent(const QByteArray &content, std::span<const FilePlace> places,
                                         FileGrowth growth)
{
    const std::optional<qint64> newLength = patchedLength(content.size(), places, growth);
    if (!newLength)
        return std::nullopt;
    try {
        QByteArray patched = content;
        patched.resize(qsizetype(*newLength));
        for (const FilePlace &place : places)
            std::memcpy(patched.data() + place.offset, place.bytes.constData(),
                        std::size_t(place.bytes.size()));
        return patched;
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

namespace {

// Above this length a file is patched in place: a real GP2.EXE is under 6 MB, and forming a copy
// of a huge file in memory and on the disk would keep the window waiting for seconds.
constexpr qint64 inPlaceAbove = qint64(64) << 20;

// What the file being replaced has, so the new one can be given it too.
struct Ownership {
#ifdef Q_OS_UNIX
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
#endif
    bool known = false;
};

Ownership ownershipOf(const BinaryFile &file)
{
    Ownership ownership;
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::fstat(file.handle(), &status) == 0) {
        ownership.owner = status.st_uid;
        ownership.group = status.st_gid;
        ownership.mode = status.st_mode & 07777;
        ownership.known = true;
    }
#else
    Q_UNUSED(file);
#endif
    return ownership;
}

// Gives the new file the old one's group, and its owner where allowed; false when the group
// cannot be given. The owner only root may give; otherwise the file becomes ours, as any file
// we write.
bool takeOwnership(int descriptor, const Ownership &ownership)
{
#ifdef Q_OS_UNIX
    return !ownership.known || ::fchown(descriptor, ownership.owner, ownership.group) == 0
            || ::fchown(descriptor, static_cast<uid_t>(-1), ownership.group) == 0;
#else
    Q_UNUSED(descriptor);
    Q_UNUSED(ownership);
    return true;
#endif
}

// Gives the file the old mode exactly, set-id and sticky bits included; false when it does not
// take. Comes after the writes and the change of owner, which clear the set-id bits.
bool takeMode(int descriptor, const Ownership &ownership)
{
#ifdef Q_OS_UNIX
    if (!ownership.known)
        return true;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && (status.st_mode & 07777) == ownership.mode)
        return true;
    // chmod drops a set-group-ID bit silently where the group is not the caller's: looked at again.
    return ::fchmod(descriptor, ownership.mode) == 0 && ::fstat(descriptor, &status) == 0
            && (status.st_mode & 07777) == ownership.mode;
#else
    Q_UNUSED(descriptor);
    Q_UNUSED(ownership);
    return true;
#endif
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
    bool written = takeOwnership(out.handle(), ownership) && out.write(content) == content.size()
            && takeMode(out.handle(), ownership);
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

// True where a file can be made beside `target` and renamed over it: its directory lets a file
// be created, and the name beside it (the name and 7 characters, QSaveFile's) is not too long.
bool canReplace(const QString &target)
{
    const QFileInfo info(target);
    if (!QFileInfo(info.path()).isWritable())
        return false;
#ifdef Q_OS_UNIX
    const long longestName = ::pathconf(QFile::encodeName(info.path()).constData(), _PC_NAME_MAX);
    if (longestName > 0 && QFile::encodeName(info.fileName()).size() + 7 > longestName)
        return false;
#endif
    return true;
}

// Each value at its place, in order, stopping at the first that fails. The file is unbuffered, so
// nothing of a failed value lands later. A write clears the set-id bits of a file that is not
// root's to write: they are given back.
FileError writeInPlace(BinaryFile &file, std::span<const FilePlace> places)
{
    const Ownership ownership = ownershipOf(file);
    const bool written = std::all_of(places.begin(), places.end(), [&](const FilePlace &place) {
        return file.writeBytes(place.offset, place.bytes);
    });
    return takeMode(file.handle(), ownership) && written ? FileError::None : FileError::WriteFailed;
}

FileError create(const QString &path, std::span<const FilePlace> places, FileGrowth growth)
{
    const std::optional<QByteArray> content = patchedContent({}, places, growth);
    if (!content)
        return FileError::TooShort;
    return replaceWith(path, *content, {});
}

// Reads, forms and replaces the file, which is open and locked and which `path` names.
FileError writeLocked(BinaryFile &file, const QString &path, std::span<const FilePlace> places,
                      FileGrowth growth)
{
    const std::optional<qint64> length = file.length();
    if (!length)
        return FileError::WriteFailed;
    if (!patchedLength(*length, places, growth))
        return FileError::TooShort;

    // The file itself, also where the path is a symbolic link: the link keeps pointing at it.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return FileError::WriteFailed;
    if (*length > inPlaceAbove || !canReplace(target))
        return writeInPlace(file, places);

    const std::optional<QByteArray> old = file.readAll();
    if (!old)
        return FileError::WriteFailed;
    const std::optional<QByteArray> content = patchedContent(*old, places, growth);
    if (!content)
        return FileError::TooShort;
    const Ownership ownership = ownershipOf(file);
#ifndef Q_OS_UNIX
    file.close(); // elsewhere a file that is open cannot be renamed over; there is no lock to keep
#endif
    // The old file stays open, and so locked, until the new one has taken its place.
    return replaceWith(target, *content, ownership);
}

} // namespace

FileError writePlaces(const QString &path, std::span<const FilePlace> places, FileGrowth growth,
                      MissingFile missing)
{
    if (path.isEmpty())
        return FileError::NotFound;
    if (namesUnavailableDrive(path))
        return FileError::Unavailable;

    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    for (;;) {
        BinaryFile file;
        const QString named = resolveExistingPath(path).value_or(path);
        const FileError openError = file.open(named, FileOpenMode::ReadWrite);
        if (openError == FileError::NotFound && missing == MissingFile::Create)
            return create(named, places, growth);
        if (openError != FileError::None)
            return openError;

        switch (lockAsNamed(file.handle(), named, deadline)) {
        case LockResult::Locked:
            return writeLocked(file, named, places, growth);
        case LockResult::Replaced:
            // Another writer's new file took its place meanwhile: start again from that one.
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            return FileError::InUse;
        case LockResult::TimedOut:
            return FileError::InUse;
        }
        return FileError::InUse;
    }
}

} // namespace lumadash
