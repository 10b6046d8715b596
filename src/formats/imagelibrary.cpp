#include "formats/imagelibrary.h"

#include "formats/binaryfile.h"
#include "formats/pcxdecoder.h"

#include <QFile>
#include <QImageReader>

#include <new>
#include <optional>

namespace lumadash {

namespace {

// What Qt's readers may allocate for one picture: 4096 x 4096 at 16 bits a channel.
constexpr int qtAllocationLimitMegabytes = 128;

// Opens the file that a read of `path` opens (the path itself when it names a file, else the
// one file of its directory whose name differs only in letter case) for reading, without ever
// waiting: a FIFO, socket or device, also behind a link, is no picture, and neither is a file
// above the size limit.
bool openPictureFile(const QString &path, QFile &file)
{
    const std::optional<QString> resolved = resolveExistingFile(path);
    if (!resolved || openRegularFile(*resolved, QIODevice::ReadOnly, file) != FileError::None)
        return false;
    if (file.size() > ImageLibrary::maxFileSize) {
        file.close();
        return false;
    }
    return true;
}

bool withinBound(QSize size)
{
    return size.width() <= pcxMaxSide && size.height() <= pcxMaxSide;
}

// A picture in a format that Qt reads, its size checked before its pixels are read.
QImage readWithQt(QFile &file)
{
    QImageReader reader(&file);
    if (!withinBound(reader.size()))
        return {};
    const int previousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(qtAllocationLimitMegabytes);
    QImage image = reader.read();
    QImageReader::setAllocationLimit(previousLimit);
    return withinBound(image.size()) ? image : QImage();
}

QImage readPicture(const QString &path)
{
    QFile file;
    if (!openPictureFile(path, file))
        return {};
    char start[4];
    const qint64 got = file.read(start, sizeof start);
    if (got < 0 || !file.seek(0))
        return {};
    if (looksLikePcx(QByteArrayView(start, got)))
        return decodePcx(file).image;
    return readWithQt(file);
}

} // namespace

ImageLibrary::Handle ImageLibrary::load(const QString &path, int /*mode*/)
{
    m_width = 0;
    m_height = 0;
    try {
        const QImage image = readPicture(path);
        if (image.isNull())
            return 0;
        do
            ++m_lastHandle;
        while (m_lastHandle == 0 || m_bitmaps.count(m_lastHandle) != 0);
        m_bitmaps.emplace(m_lastHandle, image);
        m_width = qint16(image.width());
        m_height = qint16(image.height());
        return m_lastHandle;
    } catch (const std::bad_alloc &) {
        // Too little memory for this picture is a failed load like any other.
        return 0;
    }
}

const QImage *ImageLibrary::bitmap(Handle handle) const
{
    const auto found = m_bitmaps.find(handle);
    return found == m_bitmaps.end() ? nullptr : &found->second;
}

void ImageLibrary::release(Handle handle)
{
    m_bitmaps.erase(handle);
}

} // namespace lumadash
