/*
 * Compares a widget's grabbed pixels with an expected image while ignoring its child widgets. The
 * direct children are painted white into a mask, and the images are then scanned row by row,
 * stopping at the first mismatch where the mask is black.
 */
#include "support/picturecompare.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace lumadash::test {

QImage shownPixels(QWidget *picture)
{
    return picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString differenceOutsideItems(QWidget *picture, const QImage &shown, const QImage &expected)
{
    if (shown.size() != expected.size()) {
        return QStringLiteral("%1 x %2 shown, %3 x %4 expected")
                .arg(shown.width()).arg(shown.height()).arg(expected.width()).arg(expected.height());
    }
    QImage covered(shown.size(), QImage::Format_Grayscale8);
    covered.fill(0);
    {
        // The inner scope ends the painter before the mask is read.
        QPainter painter(&covered);
        for (const QWidget *child : picture->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // isVisibleTo() also holds for children of a picture that is not itself on screen.
            if (child->isVisibleTo(picture))
                painter.fillRect(child->geometry(), Qt::white);
        }
    }
    const QImage wanted = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qGray(covered.pixel(x, y)) != 0)
                continue;
            if (shown.pixel(x, y) != wanted.pixel(x, y)) {
                // Dropping the alpha byte leaves RRGGBB: pure red 0xffff0000 prints as ff0000.
                return QStringLiteral("pixel (%1, %2): %3 shown, %4 expected")
                        .arg(x).arg(y)
                        .arg(shown.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))
                        .arg(wanted.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

} // namespace lumadash::test
