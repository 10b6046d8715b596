/*
 * Copies a rectangle of pixels between images without scaling, clipping it to both. copyUnscaled
 * takes its source from the bitmap selected in a drawing context and passes the work to
 * copyPixels, which converts rows when the formats differ.
 */
#include "platform/bitmapcopy.h"

#include <cstring>
#include <new>
#include <utility>

namespace lumadash {

MemoryDrawingContext::MemoryDrawingContext(const QImage &surface, const ImageLibrary &bitmaps)
    : m_bitmaps(bitmaps), m_format(surface.format())
{
}

ImageLibrary::Handle MemoryDrawingContext::selectBitmap(ImageLibrary::Handle handle)
{
    // Returns the earlier selection so that a caller can put it back.
    return std::exchange(m_selected, handle);
}

void copyUnscaled(QImage &destination, int x, int y, int w, int h,
                  const MemoryDrawingContext &source, int sx, int sy)
{
    const QImage *bitmap = source.selectedBitmap();
    if (!bitmap || w <= 0 || h <= 0)
        return;
    copyPixels(*bitmap, QRect(sx, sy, w, h), destination, QPoint(x, y));
}

void copyPixels(const QImage &source, const QRect &from, QImage &destination, QPoint to)
{
    const QRect inSource = from.intersected(source.rect());
    // The shift maps source to destination points. Copying a 10 by 10 area from (-2, 0) to (5, 5)
    // clips the source to x 0 to 7 and shifts by (7, 5), so drawing starts at (7, 5).
    const QPoint shift = to - from.topLeft();
    const QRect target = inSource.translated(shift).intersected(destination.rect());
    if (target.isEmpty())
        return;
    const QPoint start = target.topLeft() - shift;
    // Requires a destination format with whole bytes per pixel.
    const int pixelBytes = destination.depth() / 8;
    const size_t rowBytes = size_t(target.width()) * size_t(pixelBytes);
    const bool sameFormat = source.format() == destination.format();
    for (int row = 0; row < target.height(); ++row) {
        uchar *out = destination.scanLine(target.y() + row) + target.x() * pixelBytes;
        const uchar *in = source.constScanLine(start.y() + row);
        if (sameFormat) {
            std::memcpy(out, in + start.x() * pixelBytes, rowBytes);
            continue;
        }
        // One scan line is too small for Qt to share its conversion out: it converts it here.
        QImage line(in, source.width(), 1, source.bytesPerLine(), source.format());
        // An image wrapped around raw bytes has no colour table, and indexed pixels cannot be
        // converted without one.
        line.setColorTable(source.colorTable());
        const QImage converted = line.convertToFormat(destination.format());
        if (converted.isNull())
            throw std::bad_alloc();
        // The full source row was converted, so start.x still applies, now counted in destination
        // pixel bytes.
        std::memcpy(out, converted.constScanLine(0) + start.x() * pixelBytes, rowBytes);
    }
}

} // namespace lumadash
