// Build tool: renders an SVG picture into a PNG or BMP (by the output's extension) at a given size, so that a picture shown at
// start-up is drawn once at build time instead of at every start of the program. With a background colour, the picture is
// drawn over it and cut down to 256 colours, as a 256-colour bitmap holds it.
// Usage: rasterise <input.svg> <output.png|bmp> <width> <height> [<background colour>]
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: rasterise <input.svg> <output.png or .bmp> <width> <height> [<background colour>]\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "rasterise: cannot read %s\n", argv[1]);
        return 1;
    }
    const bool indexed = argc == 6;
    const QColor background(QString::fromLatin1(indexed ? argv[5] : "transparent"));
    QImage image(QString::fromLatin1(argv[3]).toInt(), QString::fromLatin1(argv[4]).toInt(),
                 indexed ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(image.rect()));
    painter.end();
    if (indexed)
        image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    if (!image.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "rasterise: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
