#include "formats/itemtable.h"

#include <algorithm>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

using namespace lumadash;

namespace {

// The default cockpit rendered at its own size and cut down to 256 colours by Qt's own
// conversion, as a 256-colour picture box would hold it.
QImage indexedCockpit()
{
    QSvgRenderer renderer(QStringLiteral(":/cockpit.svg"));
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_Indexed8);
}

// Mean colour of the pixels of area for which take(x, y) holds. The 256-colour picture is
// dithered, so single pixels stray; the mean over a few dozen keeps the drawn colour.
template<typename Take>
QColor meanColour(const QImage &image, const QRect &area, Take take)
{
    long red = 0, green = 0, blue = 0, count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!take(x, y))
                continue;
            const QRgb pixel = image.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ++count;
        }
    }
    Q_ASSERT(count > 0);
    return QColor(int(red / count), int(green / count), int(blue / count));
}

// One row per layout item of one kind or the other, named after the item.
void addItemRows(bool lcdFields)
{
    QTest::addColumn<int>("item");
    for (std::size_t i = 0; i < itemTable.size(); ++i) {
        if ((itemTable[i].kind == LcdField) == lcdFields)
            QTest::newRow(itemTable[i].name) << int(i);
    }
}

QRect defaultPlace(const ItemSpec &spec)
{
    return QRect(spec.left, spec.top, spec.width, spec.height);
}

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPictureLoadsAtItsSize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("cockpit") << ":/cockpit.svg" << QSize(640, 480);
        QTest::newRow("program icon") << ":/lumadash.svg" << QSize(32, 32);
        QTest::newRow("init banner") << ":/initbanner.svg" << QSize(464, 100);
        QTest::newRow("about icon") << ":/abouticon.svg" << QSize(32, 32);
        QTest::newRow("about banner") << ":/aboutbanner.svg" << QSize(400, 40);
        QTest::newRow("race scene") << ":/racescene.svg" << QSize(287, 184);
        for (int command : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}) {
            const QString path = QStringLiteral(":/toolbar/command%1.svg").arg(command);
            QTest::newRow(qPrintable(path)) << path << QSize(19, 18);
        }
    }

    void everyPictureLoadsAtItsSize()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QSvgRenderer renderer(path);
        QVERIFY2(renderer.isValid(), qPrintable(path));
        QCOMPARE(renderer.defaultSize(), size);
        QCOMPARE(renderer.viewBoxF(), QRectF(QPointF(0, 0), size));

        // Drawn over a transparent image, a picture that parses but draws nothing stays empty.
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 2, qPrintable(path));
    }

    void cockpitKeepsItsLookIn256Colours()
    {
        const QImage image = indexedCockpit();
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QCOMPARE(image.size(), QSize(640, 480));
        QVERIFY(image.colorCount() <= 256);

        QSet<int> used;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                used.insert(image.pixelIndex(x, y));
        QVERIFY2(used.size() > 8, qPrintable(QString::number(used.size())));
    }

    void cockpitHasADarkSocketAtEveryLedAndGaugePlace_data() { addItemRows(false); }

    // The one-pixel ring around an LED or gauge at its default place is the dark socket that
    // the marker sits in, so a marker at rest reads as a lamp of the dashboard.
    void cockpitHasADarkSocketAtEveryLedAndGaugePlace()
    {
        QFETCH(int, item);
        const ItemSpec &spec = itemTable[std::size_t(item)];
        static const QImage image = indexedCockpit();
        const QRect ring = defaultPlace(spec).adjusted(-1, -1, 1, 1).intersected(image.rect());
        const QColor socket = meanColour(image, ring, [&ring](int x, int y) {
            return x == ring.left() || x == ring.right() || y == ring.top() || y == ring.bottom();
        });
        QVERIFY2(std::max({socket.red(), socket.green(), socket.blue()}) < 0x30,
                 qPrintable(socket.name()));
    }

    void cockpitHasLcdGlassUnderEveryDataField_data() { addItemRows(true); }

    void cockpitHasLcdGlassUnderEveryDataField()
    {
        QFETCH(int, item);
        const ItemSpec &spec = itemTable[std::size_t(item)];
        static const QImage image = indexedCockpit();
        const QColor inside = meanColour(image, defaultPlace(spec).adjusted(2, 2, -2, -2),
                                         [](int, int) { return true; });
        // The glass is a light olive green.
        QVERIFY2(inside.green() > inside.red() && inside.green() > inside.blue(),
                 qPrintable(inside.name()));
        QVERIFY2(inside.lightness() > 110, qPrintable(inside.name()));
    }
};

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
