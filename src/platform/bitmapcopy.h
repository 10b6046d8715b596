#pragma once

#include "formats/imagelibrary.h"

#include <QImage>

namespace lumadash {

// A drawing context in memory that holds one bitmap of an image library at a time, so that the
// bitmap can be copied onto a picture surface. Deleting the context leaves the bitmap that is
// selected in it to its library.
class MemoryDrawingContext
{
public:
    // A context compatible with `surface`: what it copies is first put into the surface's
    // pixel format, so a copy replaces colours bit for bit instead of blending them.
    MemoryDrawingContext(const QImage &surface, const ImageLibrary &bitmaps);

    // Puts the bitmap of `handle` (0: none) into the context; returns the handle that was
    // selected before, 0 at first.
    ImageLibrary::Handle selectBitmap(ImageLibrary::Handle handle);

    // The selected bitmap; nullptr when none is selected or its handle has been released.
    const QImage *selectedBitmap() const { return m_bitmaps.bitmap(m_selected); }

    QImage::Format format() const { return m_format; }

private:
    const ImageLibrary &m_bitmaps;
    QImage::Format m_format;
    ImageLibrary::Handle m_selected = 0;
};

// Copies the w x h rectangle at (sx, sy) of the bitmap selected in `source` unscaled onto
// `destination` at (x, y), replacing the pixels there, as copyPixels() does. Nothing is copied
// when `source` holds no bitmap or w or h is not positive.
void copyUnscaled(QImage &destination, int x, int y, int w, int h,
                  const MemoryDrawingContext &source, int sx, int sy);

// Copies the `from` rectangle of `source` onto `destination` at `to`, put into the
// destination's format, replacing the pixels there: colours land as they are, an alpha channel
// is not blended in. Only the part inside both pictures is copied; the rest of the destination
// is left as it was. `destination` holds its colours in its pixels (8 bits a pixel or more, not
// indexed). Runs on the calling thread alone, a scan line at a time: Qt spreads the conversion
// of a large picture over its thread pool and waits for the pool's threads, for ever where no
// thread can be started (a process or memory limit). Throws std::bad_alloc when there is not
// memory enough for a scan line.
void copyPixels(const QImage &source, const QRect &from, QImage &destination, QPoint to);

} // namespace lumadash
