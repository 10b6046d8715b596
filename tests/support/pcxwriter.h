#pragma once

#include <QByteArray>
#include <QImage>

namespace lumadash::test {

// A 24-bit PCX file of `image` written by hand (version 5, run-length encoded, three colour
// planes of bytesPerLine bytes each, padded to an even length), for pictures of any size
// without committed fixtures.
QByteArray pcxOf(const QImage &image);

// A picture whose pixels vary with their place (no two neighbours alike) and which holds runs
// too, so that a shifted, scaled or missing copy shows.
QImage patternPicture(int width, int height);

} // namespace lumadash::test
