#include "platform/bitmapcopy.h"

#include <QPainter>

#include <utility>

namespace lumadash {

MemoryDrawingContext::MemoryDrawingContext(const QImage &surface, const ImageLibrary &bitmaps)
    : m_bitmaps(bitmaps), m_format(surface.format())
{
}

ImageLibrary::Handle MemoryDrawingContext::selectBitmap(ImageLibrary::Handle handle)
{
    return std::exchange(m_selected, handle);
}

void copyUnscaled(QImage &destination, int x, int y, int w, int h,
                  const MemoryDrawingContext &source, int sx, int sy)
{
    const QImage *bitmap = source.selectedBitmap();
    if (!bitmap || w <= 0 || h <= 0)
        return;
    const QRect from = QRect(sx, sy, w, h).intersected(bitmap->rect());
    if (from.isEmpty())
        return;
    QPainter painter(&destination);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QPoint at(x + from.x() - sx, y + from.y() - sy);
    // A bitmap already in the surface's format is drawn from where it lies: no copy of a
    // large picture is made.
    if (bitmap->format() == source.format())
        painter.drawImage(at, *bitmap, from);
    else
        painter.drawImage(at, bitmap->copy(from).convertToFormat(source.format()));
}

} // namespace lumadash
