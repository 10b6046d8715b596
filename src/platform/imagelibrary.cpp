/*
 * Loads picture files into memory and hands out a numeric handle for each. load() finds the file,
 * reads it whole and picks the decoder from its first bytes; the image then stays in the library
 * until release() is called with its handle. A failure at any step arrives as a null image and
 * becomes handle 0.
 */
#include "platform/imagelibrary.h"

#include "platform/binaryfile.h"
#include "platform/pcxdecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <optional>

namespace lumadash {

namespace {

// The file that a read of `path` opens: the path itself when it names a file, else the one file
// of its directory whose name differs only in letter case; empty when there is none or several.
QString existingFileFor(const QString &path)
{
    const std::optional<QString> resolved = resolveExistingPath(path);
    return resolved && QFileInfo(*resolved).isFile() ? *resolved : QString();
}

std::optional<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size > ImageLibrary::maxFileSize)
        return std::nullopt;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // A short read counts as failure, so no uninitialised bytes reach a decoder.
    if (file.read(bytes.data(), size) != size)
        return std::nullopt;
    return bytes;
}

QImage readWithQt(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Refuses an oversized picture before its pixels are decoded. A format that cannot tell its
    // size gives -1 x -1, which passes, hence the second test after decoding.
    const QSize claimed = reader.size();
    if (claimed.width() > pcxMaxSide || claimed.height() > pcxMaxSide)
        return {};
    const QImage image = reader.read();
    if (image.width() > pcxMaxSide || image.height() > pcxMaxSide)
        return {};
    return image;
}

QImage readPicture(const QString &path)
{
    const QString file = existingFileFor(path);
    if (file.isEmpty())
        return {};
    const std::optional<QByteArray> bytes = readWholeFile(file);
    if (!bytes)
        return {};
    return looksLikePcx(*bytes) ? decodePcx(*bytes).image : readWithQt(*bytes);
}

} // namespace

ImageLibrary::Handle ImageLibrary::load(const QString &path, int /*mode*/)
{
    const QImage image = readPicture(path);
    // Set before the null test, so a failed load leaves both at 0 rather than at the previous
    // picture's size.
    m_width = qint16(image.width());
    m_height = qint16(image.height());
    if (image.isNull())
        return 0;
    // Skips 0, which means failure, and handles still in use, so a new picture cannot take over an
    // existing handle.
    do
        ++m_lastHandle;
    while (m_lastHandle == 0 || m_bitmaps.count(m_lastHandle) != 0);
    m_bitmaps.emplace(m_lastHandle, image);
    return m_lastHandle;
}

const QImage *ImageLibrary::bitmap(Handle handle) const
{
    const auto found = m_bitmaps.find(handle);
    // Points at the library's own entry: not to be used after release() of this handle.
    return found == m_bitmaps.end() ? nullptr : &found->second;
}

void ImageLibrary::release(Handle handle)
{
    m_bitmaps.erase(handle);
}

} // namespace lumadash
