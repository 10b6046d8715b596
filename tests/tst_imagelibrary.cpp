#include "platform/bitmapcopy.h"
#include "platform/imagelibrary.h"
#include "platform/pcxdecoder.h"
#include "support/childrerun.h"
#include "support/pathkinds.h"
#include "support/pcxwriter.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace lumadash;
using namespace lumadash::test;

namespace {

QByteArray fixtureBytes(const QString &name)
{
    QFile file(QStringLiteral(LUMADASH_TESTDATA_DIR "/pcx/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QImage pixelsOf(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setColorSpace(QColorSpace());
    return pixels;
}

QImage pngFixture(const QString &name)
{
    return pixelsOf(QImage(QStringLiteral(LUMADASH_TESTDATA_DIR "/pcx/") + name));
}

// Runs in another working directory and goes back at the end.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const QString &path) : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~WorkingDirectory() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

// A 24-bit PCX header of `width` x `height` pixels, three planes of `width` bytes a line.
QByteArray pcxHeader(int width, int height)
{
    QByteArray bytes(128, '\0');
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    data[0] = 10;
    data[1] = 5;
    data[2] = 1;
    data[3] = 8;
    qToLittleEndian<quint16>(quint16(width - 1), data + 8);
    qToLittleEndian<quint16>(quint16(height - 1), data + 10);
    data[65] = 3;
    qToLittleEndian<quint16>(quint16(width), data + 66);
    return bytes;
}

// A file of `start` followed by zeros up to `size` bytes, which take no room on the disk.
QString writeSparseFile(const QTemporaryDir &dir, const QString &name, const QByteArray &start,
                        qint64 size)
{
    const QString path = writeFile(dir, name, start);
    if (!QFile(path).resize(size))
        qFatal("cannot resize %s", qPrintable(path));
    return path;
}

constexpr qint64 megabyte = 1024 * 1024;

constexpr QRgb background = 0xff204060;

QImage surface()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

} // namespace

class TestImageLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsAPictureAndReportsItsSize_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("PCX") << "rgb24-13x7.pcx" << "cockpit.pcx" << "rgb24-13x7.png";
        QTest::newRow("PCX called .png") << "pal8-13x7.pcx" << "cockpit.png" << "pal8-13x7.png";
        QTest::newRow("PNG called .pcx") << "rgb24-13x7.png" << "cockpit.pcx" << "rgb24-13x7.png";
        QTest::newRow("PCX without extension")
            << "mono-17x5.pcx" << "COCKPIT" << "mono-17x5.png";
    }
    void loadsAPictureAndReportsItsSize()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, fileName);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = writeFile(dir, fileName, fixtureBytes(fixture));
        QFile(path).setPermissions(QFile::ReadOwner);

        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(path, 1);
        QVERIFY(handle != 0);
        const QImage pixels = pngFixture(expected);
        QCOMPARE(library.width(), qint16(pixels.width()));
        QCOMPARE(library.height(), qint16(pixels.height()));
        QVERIFY(library.bitmap(handle));
        QCOMPARE(pixelsOf(*library.bitmap(handle)), pixels);
    }

    void failedLoadGivesNoBitmapAndZeroSize_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("loadPath");
        const QByteArray pcx = fixtureBytes("rgb24-13x7.pcx");
        QTest::newRow("missing file") << QString() << QByteArray() << "cockpit.pcx";
        QTest::newRow("empty path") << QString() << QByteArray() << "";
        QTest::newRow("directory") << "cockpit.pcx" << QByteArray() << "cockpit.pcx";
        QTest::newRow("empty file") << "cockpit.pcx" << QByteArray("") << "cockpit.pcx";
        QTest::newRow("text") << "cockpit.pcx" << QByteArray("no picture\n") << "cockpit.pcx";
        QTest::newRow("truncated PCX") << "cockpit.pcx" << pcx.left(300) << "cockpit.pcx";
        QTest::newRow("PCX with a lying size")
            << "cockpit.pcx" << QByteArray(pcx).replace(8, 2, "\xFF\x3F") << "cockpit.pcx";
        QTest::newRow("truncated PNG")
            << "cockpit.png" << fixtureBytes("rgb24-13x7.png").left(60) << "cockpit.png";
        // Without drives, such a path is no file, even one of that odd name here.
        QTest::newRow("drive prefix") << "c:\\cockpit.pcx" << pcx << "c:\\cockpit.pcx";
    }
    void failedLoadGivesNoBitmapAndZeroSize()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, loadPath);
        QTemporaryDir dir;
        writeFile(dir, "good.pcx", fixtureBytes("pal8-13x7.pcx"));
        if (!fileName.isEmpty()) {
            if (content.isNull())
                QVERIFY(QDir(dir.path()).mkdir(fileName));
            else
                writeFile(dir, fileName, content);
        }
        const WorkingDirectory inDir(dir.path());
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

        ImageLibrary library;
        const ImageLibrary::Handle good = library.load("good.pcx", 1);
        QVERIFY(good != 0);
        QCOMPARE(library.load(loadPath, 1), ImageLibrary::Handle(0));
        QCOMPARE(library.width(), qint16(0));
        QCOMPARE(library.height(), qint16(0));
        QVERIFY(!library.bitmap(0));
        QVERIFY(library.bitmap(good));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), entries);
    }

    void aFileAboveTheSizeLimitIsNotRead()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "big.pcx", fixtureBytes("rgb24-13x7.pcx"));
        // Sparse: the picture stays decodable, only its length is over the limit.
        QVERIFY(QFile(path).resize(ImageLibrary::maxFileSize + 1));
        ImageLibrary library;
        QCOMPARE(library.load(path, 1), ImageLibrary::Handle(0));
    }

    void picturesAreReadUpTo4096PixelsASide_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("loads");
        const struct {
            const char *name;
            QSize size;
            bool loads;
        } sizes[] = {
            { "4096 wide", {4096, 3}, true  },
            { "4096 high", {3, 4096}, true  },
            { "4097 wide", {4097, 3}, false },
            { "4097 high", {3, 4097}, false },
        };
        for (const char *format : {"PCX", "PNG"}) {
            for (const auto &size : sizes)
                QTest::addRow("%s %s", format, size.name)
                    << QString::fromLatin1(format) << size.size << size.loads;
        }
    }
    void picturesAreReadUpTo4096PixelsASide()
    {
        QFETCH(QString, format);
        QFETCH(QSize, size);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        const QImage picture = patternPicture(size.width(), size.height());
        const QString path = dir.filePath("cockpit.pcx");
        if (format == "PCX")
            writeFile(dir, "cockpit.pcx", pcxOf(picture));
        else
            QVERIFY(picture.save(path, "PNG"));
        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(path, 1);
        QCOMPARE(handle != 0, loads);
        QCOMPARE(library.width(), qint16(loads ? size.width() : 0));
        QCOMPARE(library.height(), qint16(loads ? size.height() : 0));
        if (loads)
            QCOMPARE(pixelsOf(*library.bitmap(handle)), pixelsOf(picture));
    }

    // Run in a child process, which a load that waits would never let end.
    void aPathThatIsNoRegularFileFailsWithoutWaiting_data()
    {
        addPathKindRows({PathKind::Fifo, PathKind::LinkToFifo, PathKind::Device, PathKind::LinkToDevice,
                         PathKind::Socket, PathKind::LinkLoop});
    }
    void aPathThatIsNoRegularFileFailsWithoutWaiting()
    {
        if (!isRerunChild()) {
            const QString failure = rerunInChildProcess(30);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            return;
        }
        QFETCH(PathKind, kind);
        QTemporaryDir dir;
        const QString path = makePath(kind, dir.path(), "cockpit.pcx").path;
        QVERIFY(!path.isEmpty());
        ImageLibrary library;
        QCOMPARE(library.load(path, 1), ImageLibrary::Handle(0));
        QCOMPARE(library.width(), qint16(0));
    }

    // Run in a child process whose address space is limited to what it uses before the load
    // plus a headroom: a load that allocated without bound would end it.
    void underAMemoryLimitALoadFailsInsteadOfEndingTheProgram_data()
    {
        QTest::addColumn<QByteArray>("start"); // of a 250 MB file, zeros after it
        QTest::addColumn<int>("headroom");     // megabytes
        QTest::addColumn<bool>("loads");
        QByteArray junk(4096, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 7919 + 13) % 251);
        QTest::newRow("250 MB of junk") << junk << 40 << false;
        QTest::newRow("250 MB, a PCX header claiming 65536 a side")
            << pcxHeader(65536, 65536) << 40 << false;
        QTest::newRow("250 MB, a PCX header claiming 4097 a side")
            << pcxHeader(4097, 4097) << 40 << false;
        // 4096 x 4096 takes 64 MB in pixels.
        QTest::newRow("250 MB, 4096 x 4096, too little memory for its pixels")
            << pcxHeader(4096, 4096) << 40 << false;
        QTest::newRow("250 MB, 4096 x 4096, read a piece at a time")
            << pcxHeader(4096, 4096) << 110 << true;
    }
    void underAMemoryLimitALoadFailsInsteadOfEndingTheProgram()
    {
        if (!memoryLimitsWork)
            QSKIP("AddressSanitizer's reserved address space cannot be limited");
        if (!isRerunChild()) {
            const QString failure = rerunInChildProcess();
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            return;
        }
        QFETCH(QByteArray, start);
        QFETCH(int, headroom);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        const QString path = writeSparseFile(dir, "cockpit.pcx", start, 250 * megabyte);
        ImageLibrary library;
        QVERIFY(limitAddressSpace(headroom));
        const ImageLibrary::Handle handle = library.load(path, 1);
        QCOMPARE(handle != 0, loads);
        QCOMPARE(library.width(), qint16(loads ? 4096 : 0));
        QCOMPARE(library.height(), qint16(loads ? 4096 : 0));
    }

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
        constexpr int side = 2048;
        QImage picture = patternPicture(side, side).convertToFormat(QImage::Format(format));
        if (picture.hasAlphaChannel()) {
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
        QVERIFY(limitAddressSpace(200));
        QVERIFY(!threadCanStart());

        const ImageLibrary::Handle handle = library.load(path, 1);
        QVERIFY(library.bitmap(handle));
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

    void releaseFreesThatBitmapOnly()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "cockpit.pcx", fixtureBytes("rgb24-13x7.pcx"));
        ImageLibrary library;
        const ImageLibrary::Handle first = library.load(path, 1);
        const ImageLibrary::Handle second = library.load(path, 1);
        QVERIFY(first != 0);
        QVERIFY(second != 0);
        QVERIFY(first != second);
        library.release(first);
        QVERIFY(!library.bitmap(first));
        QVERIFY(library.bitmap(second));
        library.release(0);
        library.release(first);
        library.release(second + 100);
        QVERIFY(library.bitmap(second));
    }

    void selectingABitmapGivesBackThePreviousOne()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "cockpit.pcx", fixtureBytes("rgb24-13x7.pcx"));
        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(path, 1);
        const QImage target = surface();
        MemoryDrawingContext context(target, library);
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
        QTest::newRow("starting left of the picture") << QRect(0, 0, 10, 7) << QPoint(-3, -2);
        QTest::newRow("past the surface") << QRect(32, 25, 13, 7) << QPoint(0, 0);
        QTest::newRow("outside the picture") << QRect(0, 0, 13, 7) << QPoint(13, 0);
        QTest::newRow("zero width") << QRect(0, 0, 0, 7) << QPoint(0, 0);
        QTest::newRow("negative height") << QRect(0, 0, 13, -7) << QPoint(0, 0);
    }
    void copyPutsTheBitmapsPixelsInPlace()
    {
        QFETCH(QRect, to);
        QFETCH(QPoint, from);
        QTemporaryDir dir;
        const QString path = writeFile(dir, "cockpit.pcx", fixtureBytes("rgb24-13x7.pcx"));
        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(path, 1);
        const QImage picture = pngFixture("rgb24-13x7.png");

        QImage target = surface();
        MemoryDrawingContext context(target, library);
        context.selectBitmap(handle);
        copyUnscaled(target, to.x(), to.y(), to.width(), to.height(), context, from.x(), from.y());

        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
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
        const QString path = writeFile(dir, "cockpit.pcx", fixtureBytes("rgb24-13x7.pcx"));
        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(path, 1);
        QImage target = surface();
        MemoryDrawingContext context(target, library);
        copyUnscaled(target, 0, 0, 13, 7, context, 0, 0);
        QCOMPARE(target, surface());
        context.selectBitmap(handle);
        library.release(handle);
        copyUnscaled(target, 0, 0, 13, 7, context, 0, 0);
        QCOMPARE(target, surface());
    }

    // A plain copy: colours land as they are, transparency of the picture is not blended in.
    void copyReplacesColoursWithoutBlending()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "cockpit.pcx", fixtureBytes("rgba32-13x7.pcx"));
        ImageLibrary library;
        const ImageLibrary::Handle handle = library.load(path, 1);
        const QImage picture = pngFixture("rgba32-13x7.png");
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

QTEST_GUILESS_MAIN(TestImageLibrary)
#include "tst_imagelibrary.moc"
