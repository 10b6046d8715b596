#include "support/pcxfixtures.h"

#include "support/filebytes.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>

namespace lumadash::test {

namespace {

QString fixturePath(const QString &name)
{
    return QStringLiteral(LUMADASH_TESTDATA_DIR "/pcx/") + name;
}

} // namespace

QByteArray pcxFixtureBytes(const QString &name)
{
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

QImage pixelsOf(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setColorSpace(QColorSpace());
    return pixels;
}

QImage pngFixture(const QString &name)
{
    return pixelsOf(QImage(fixturePath(name)));
}

QString copyPcxFixture(const QString &name, const QString &directory, const QString &fileName)
{
    const QString path = QDir(directory).filePath(fileName);
    writeFile(path, pcxFixtureBytes(name));
    return path;
}

} // namespace lumadash::test
