#pragma once

#include "platform/imagelibrary.h"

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
// `destination` at (x, y), replacing the pixels there. Only the part inside both the bitmap and
// the destination is copied; the rest of the destination is left as it was, as is all of it
// when `source` holds no bitmap or w or h is not positive. `destination` must be a format
// QPainter paints on (not indexed or mono).
void copyUnscaled(QImage &destination, int x, int y, int w, int h,
                  const MemoryDrawingContext &source, int sx, int sy);

} // namespace lumadash
