#pragma once

#include "formats/binaryfile.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

namespace lumadash {

// Writing a group of values into a file as one piece: the file's new content is formed in
// memory, written beside the file and renamed over it, so a full disk, a file-size limit or a
// kill leaves the old file or the new one, never a mix. Each writer holds an exclusive lock on the
// file while it reads, forms and replaces it, so two writers of one file (two copies of the
// program) never lose each other's values.

// One value to write: its bytes and the offset of the first one.
struct FilePlace {
    qint64 offset = 0;
    QByteArray bytes;
    friend bool operator==(const FilePlace &, const FilePlace &) = default;
};

// The values of one group, in writing order.
using FilePatch = std::vector<FilePlace>;

FilePlace bytePlace(qint64 offset, quint8 value);
FilePlace int16Place(qint64 offset, qint16 value); // little-endian

enum class FileGrowth {
    Never,       // every place must lie inside the content
    ToLastPlace, // the content may grow, but only by bytes that places cover: no gap
};

// The content with every place written over it, all other bytes and the length kept (or grown,
// under FileGrowth::ToLastPlace, just far enough for the last place). nullopt when a place lies
// where it may not: past the end, or leaving bytes nobody wrote.
std::optional<QByteArray> patchedContent(const QByteArray &content, std::span<const FilePlace> places,
                                         FileGrowth growth);

enum class MissingFile { Refuse, Create };

// Writes the places into the file the path names (resolveExistingPath), as one piece: its
// permissions, owner where allowed and a symbolic link to it are kept; a missing file is created
// under MissingFile::Create only. The read, the forming and the replacing happen under the file's
// lock (lockAsNamed), waited for at most lockWait: then FileError::InUse, nothing written. The
// values are written in place, in order, up to the first one that fails, where nothing can be
// put beside the file (its directory does not let a file be created, or the name would be too
// long) and in a file larger than 64 MiB, which is never read whole: every place is checked
// against its length first. Only a regular file is written. A new file that cannot be given the
// old one's group and mode exactly (set-id and sticky bits included) is not put in its place.
// FileError::None when every value landed; otherwise the file is unchanged, except after a failed
// write in place, where the values before it stay written.
[[nodiscard]] FileError writePlaces(const QString &path, std::span<const FilePlace> places,
                                    FileGrowth growth, MissingFile missing);

} // namespace lumadash
