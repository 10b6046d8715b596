/*
 * Checks copyUnscaled, which puts pixels of the bitmap selected in a MemoryDrawingContext onto a
 * QImage. The copying tests follow one path: a file is loaded into an ImageLibrary, its handle is
 * selected in the context, the copy runs onto a surface of a known colour, and the surface is
 * compared with an image obtained apart from the library. Other tests check the handles that
 * selecting returns and the cases in which nothing may be copied.
 */
#include "formats/imagelibrary.h"
#include "platform/bitmapcopy.h"
#include "support/childrerun.h"
#include "support/pcxfixtures.h"
#include "support/pcxwriter.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Opaque, because a pixel read from an RGB32 image comes back with alpha 0xff and would not equal
// a colour with another alpha.
constexpr QRgb background = 0xff204060;

QImage surface()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

} // namespace

// Each test builds its own library, target and context. The context is constructed from the other
// two, so they are declared first and destroyed after it.
class TestBitmapCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Run in a child process where no thread can start once the address space is limited: a
    // copy that handed the conversion of a large picture to Qt's thread pool would wait there
    // for ever, and the child would not end.
    void aLargeCopyInAnotherFormatEndsWhereNoThreadCanStart_data()
    {
        QTest::addColumn<int>("format"); // of the PNG picture's pixels, as the library keeps them
        QTest::newRow("colours and alpha") << int(QImage::Format_ARGB32);
        QTest::newRow("256 colours") << int(QImage::Format_Indexed8);
        QTest::newRow("grey") << int(QImage::Format_Grayscale8);
    }
    void aLargeCopyInAnotherFormatEndsWhereNoThreadCanStart()
    {
        if (!runsInThreadlessChild())
            return;
        QFETCH(int, format);
        // At 32 bits a pixel this makes 2048 x 2048 x 4 bytes, 16 MiB; Qt splits only large
        // conversions among threads.
        constexpr int side = 2048;
        QImage picture = patternPicture(side, side).convertToFormat(QImage::Format(format));
        if (picture.hasAlphaChannel()) {
            // Alpha follows the column: 0 at x = 0, 255 at x = 255, and 0 again at x = 256.
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x)
                    picture.setPixel(x, y, (picture.pixel(x, y) & 0xffffff) | uint(x % 256) << 24);
            }
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("cockpit.png");
        QVERIFY(picture.save(path, "PNG"));
        QImage target(side, side, QImage::Format_RGB32);
        target.fill(background);
        ImageLibrary library;
        MemoryDrawingContext context(target, library);
        // Set only now, so that making and saving the picture are not limited and just the load
        // and the copy are. The next check proves the limit works; without it the test could pass
        // with threads available.
        QVERIFY(limitAddressSpace(200));
        QVERIFY(!threadCanStart());

        const ImageLibrary::Handle handle = library.load(path, 1);
        QVERIFY(library.bitmap(handle));
        // Had the library changed the format while loading, the copy would not meet the conversion
        // this row is about.
        QCOMPARE(library.bitmap(handle)->format(), QImage::Format(format));
        context.selectBitmap(handle);
        copyUnscaled(target, 0, 0, side, side, context, 0, 0);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (target.pixel(x, y) != (picture.pixel(x, y) | 0xff000000))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
    }

    void selectingABitmapGivesBackThePreviousOne()
    {
        QTemporaryDir dir;
        const QString path = copyPcxFixture("rgb24-13x7.pcx", dir.path(), "cockpit.pcx");
        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(path, 1);
        const QImage target = surface();
        MemoryDrawingContext context(target, library);
        // Handle 0 stands for no bitmap, both as the result of the first selection and as the
        // argument that deselects.
        QCOMPARE(context.selectBitmap(handle), ImageLibrary::Handle(0));
        QCOMPARE(context.selectedBitmap(), library.bitmap(handle));
        QCOMPARE(context.selectBitmap(0), handle);
        QVERIFY(!context.selectedBitmap());
    }

    void copyPutsTheBitmapsPixelsInPlace_data()
    {
        QTest::addColumn<QRect>("to");
        QTest::addColumn<QPoint>("from");
        QTest::newRow("whole picture at the corner") << QRect(0, 0, 13, 7) << QPoint(0, 0);
        QTest::newRow("moved") << QRect(5, 9, 13, 7) << QPoint(0, 0);
        QTest::newRow("part of the picture") << QRect(2, 3, 4, 2) << QPoint(6, 1);
        QTest::newRow("larger than the picture") << QRect(0, 0, 17, 11) << QPoint(0, 0);
        // Surface pixel (3, 2) gets picture pixel (0, 0); columns 0 to 2 and rows 0 and 1 have no
        // source and keep the background.
        QTest::newRow("starting left of the picture") << QRect(0, 0, 10, 7) << QPoint(-3, -2);
        // On the 40 x 30 surface only columns 32 to 39 and rows 25 to 29 can be written.
        QTest::newRow("past the surface") << QRect(32, 25, 13, 7) << QPoint(0, 0);
        QTest::newRow("outside the picture") << QRect(0, 0, 13, 7) << QPoint(13, 0);
        // For this size and the negative one, QRect::contains finds no pixel of the surface, so
        // all of it must stay background.
        QTest::newRow("zero width") << QRect(0, 0, 0, 7) << QPoint(0, 0);
        QTest::newRow("negative height") << QRect(0, 0, 13, -7) << QPoint(0, 0);
    }
    void copyPutsTheBitmapsPixelsInPlace()
    {
        QFETCH(QRect, to);
        QFETCH(QPoint, from);
        QTemporaryDir dir;
        const QString path = copyPcxFixture("rgb24-13x7.pcx", dir.path(), "cockpit.pcx");
        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(path, 1);
        const QImage picture = pngFixture("rgb24-13x7.png");

        QImage target = surface();
        MemoryDrawingContext context(target, library);
        context.selectBitmap(handle);
        copyUnscaled(target, to.x(), to.y(), to.width(), to.height(), context, from.x(), from.y());

        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                // In the row "part of the picture", surface pixel (3, 4) maps to (3, 4) - (2, 3) +
                // (6, 1) = (7, 2) in the picture.
                const QPoint source = QPoint(x, y) - to.topLeft() + from;
                const bool copied = to.contains(x, y) && picture.rect().contains(source);
                const QRgb expected = copied ? picture.pixel(source) : background;
                if (target.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
    }

    void copyWithoutABitmapLeavesTheSurface()
    {
        QTemporaryDir dir;
        const QString path = copyPcxFixture("rgb24-13x7.pcx", dir.path(), "cockpit.pcx");
        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(path, 1);
        QImage target = surface();
        MemoryDrawingContext context(target, library);
        copyUnscaled(target, 0, 0, 13, 7, context, 0, 0);
        QCOMPARE(target, surface());
        context.selectBitmap(handle);
        // The handle stays selected while its picture is gone from the library, so the second copy
        // meets a stale selection and must draw nothing.
        library.release(handle);
        copyUnscaled(target, 0, 0, 13, 7, context, 0, 0);
        QCOMPARE(target, surface());
    }

    // A plain copy: colours land as they are, transparency of the picture is not blended in.
    void copyReplacesColoursWithoutBlending()
    {
        QTemporaryDir dir;
        const QString path = copyPcxFixture("rgba32-13x7.pcx", dir.path(), "cockpit.pcx");
        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(path, 1);
        const QImage picture = pngFixture("rgba32-13x7.png");
        // Makes sure the fixture can tell the two apart: blending would leave the background at
        // (0, 0) and a mixture at (4, 0).
        QVERIFY(qAlpha(picture.pixel(0, 0)) == 0 && qAlpha(picture.pixel(4, 0)) == 128);

        QImage target = surface();
        MemoryDrawingContext context(target, library);
        context.selectBitmap(handle);
        copyUnscaled(target, 0, 0, 13, 7, context, 0, 0);
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 13; ++x)
                QCOMPARE(target.pixel(x, y), picture.pixel(x, y) | 0xff000000);
        }
    }
};

QTEST_GUILESS_MAIN(TestBitmapCopy)
#include "tst_bitmapcopy.moc"
