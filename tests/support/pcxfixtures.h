#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace lumadash::test {

// The committed PCX fixtures (tests/data/pcx) and the PNG pictures of what they show.

// The bytes of a fixture file; ends the test program when it is missing.
QByteArray pcxFixtureBytes(const QString &name);

// A picture's pixels as ARGB32 without a colour space, so two pictures compare pixel by pixel.
QImage pixelsOf(const QImage &image);

// The pixels of a PNG fixture, as pixelsOf gives them.
QImage pngFixture(const QString &name);

// Copies the fixture `name` into `directory` as `fileName`; the path of the copy.
QString copyPcxFixture(const QString &name, const QString &directory, const QString &fileName);

} // namespace lumadash::test
