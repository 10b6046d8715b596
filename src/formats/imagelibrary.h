#pragma once

#include <QImage>
#include <QString>

#include <map>

namespace lumadash {

// Loads pictures into bitmaps that it keeps under a handle, and reports the size of the last one
// loaded. PCX pictures are read by our own decoder, recognised by their content whatever the
// file is called; any other format that Qt reads natively is accepted too. Every bitmap belongs
// to the library: it lives until release() or the library's end, so none can leak.
// A load holds little more than the picture's own pixels: a file's header is looked at before
// the rest is read, and a PCX file is read a piece at a time.
class ImageLibrary
{
public:
    using Handle = quint32;

    // Files above this are refused unread, so that no reader is handed more than this.
    static constexpr qint64 maxFileSize = 256 * 1024 * 1024;

    // Loads the picture that `path` names; returns the handle of its bitmap, or 0 when the file
    // is missing or unreadable, is no regular file (a FIFO, socket or device: found so without
    // waiting on it), is no picture, is damaged, is more than 4096 pixels a side, or when there
    // is not memory enough for it: nothing here throws.
    // The file is opened for reading only and never created. When the file is missing, the
    // one file of that directory whose name differs only in letter case is read instead.
    // A path with a drive prefix ("c:...") names an unavailable place where there are no drives.
    // `mode` is the number callers pass along with the path (1); every picture is read the
    // same way whatever it is.
    Handle load(const QString &path, int mode);

    // The width and the height in pixels of the picture that the last load() read; 0 when that
    // load failed or before any load.
    qint16 width() const { return m_width; }
    qint16 height() const { return m_height; }

    // The bitmap of a handle; nullptr for 0, a released handle or one never given out.
    const QImage *bitmap(Handle handle) const;

    // Frees the bitmap of a handle; nothing happens for 0 or an unknown handle.
    void release(Handle handle);

private:
    std::map<Handle, QImage> m_bitmaps;
    Handle m_lastHandle = 0;
    qint16 m_width = 0;
    qint16 m_height = 0;
};

} // namespace lumadash
