#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace lumadash::test {

// What `picture` shows on the screen, its children drawn over it, as RGB32.
QImage shownPixels(QWidget *picture);

// The first pixel where `shown` (from shownPixels(picture)) differs from `expected`, leaving out
// the places covered by a shown child of `picture` (the layout items), described for a test
// message; a size difference counts too. Empty when they agree.
QString differenceOutsideItems(QWidget *picture, const QImage &shown, const QImage &expected);

} // namespace lumadash::test
