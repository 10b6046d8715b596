/*
 * Checks that the image library loads a picture by its content, refuses what it cannot or should
 * not read, and keeps its bitmaps apart by handle. A load gives a handle, 0 for failure, while
 * width and height describe the latest load and bitmap() looks a handle up. The tests write
 * fixtures, generated pictures or bare headers into a temporary directory and load them from
 * there. Loads that might wait or use up memory run in a child process, so that a failure there
 * does not take the test program with it.
 */
#include "formats/imagelibrary.h"
#include "formats/pcxdecoder.h"
#include "support/childrerun.h"
#include "support/pathkinds.h"
#include "support/pcxfixtures.h"
#include "support/pcxwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// A short write counts as a failure too. The file is closed on return, so the caller finds all
// bytes on disk.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Runs in another working directory and goes back at the end.
class WorkingDirectory
{
public:
    // The old directory is noted before the change, as the destructor needs it to go back.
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
    // PCX stores the last column and row instead of the size, so 4096 is written as 4095 and 65536
    // as 65535, the most that 16 bits hold. The line length has no such offset: 65536 wraps to 0
    // there. The first column and row stay zero.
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
    // Only the start is written; the resize adds the zeros.
    const QString path = writeFile(dir, name, start);
    if (!QFile(path).resize(size))
        qFatal("cannot resize %s", qPrintable(path));
    return path;
}

constexpr qint64 megabyte = 1024 * 1024;

} // namespace

class TestImageLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows pair content and extension in right, wrong and missing ways: the content alone must
    // decide how the file is decoded.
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
        const QString path = writeFile(dir, fileName, pcxFixtureBytes(fixture));
        // Read-only for its owner, so a load that asked for write access would fail.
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

    // An empty fileName creates nothing, a null content makes a directory, and any other content
    // makes a file.
    void failedLoadGivesNoBitmapAndZeroSize_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("loadPath");
        const QByteArray pcx = pcxFixtureBytes("rgb24-13x7.pcx");
        QTest::newRow("missing file") << QString() << QByteArray() << "cockpit.pcx";
        QTest::newRow("empty path") << QString() << QByteArray() << "";
        QTest::newRow("directory") << "cockpit.pcx" << QByteArray() << "cockpit.pcx";
        QTest::newRow("empty file") << "cockpit.pcx" << QByteArray("") << "cockpit.pcx";
        QTest::newRow("text") << "cockpit.pcx" << QByteArray("no picture\n") << "cockpit.pcx";
        // Leaves 172 bytes of data after the 128-byte header.
        QTest::newRow("truncated PCX") << "cockpit.pcx" << pcx.left(300) << "cockpit.pcx";
        // Sets the last column to 0x3FFF, so the header claims 16384 columns where the data has
        // 13.
        QTest::newRow("PCX with a lying size")
            << "cockpit.pcx" << QByteArray(pcx).replace(8, 2, "\xFF\x3F") << "cockpit.pcx";
        QTest::newRow("truncated PNG")
            << "cockpit.png" << pcxFixtureBytes("rgb24-13x7.png").left(60) << "cockpit.png";
        // Without drives, such a path is no file, even one of that odd name here.
        QTest::newRow("drive prefix") << "c:\\cockpit.pcx" << pcx << "c:\\cockpit.pcx";
    }
    void failedLoadGivesNoBitmapAndZeroSize()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, loadPath);
        QTemporaryDir dir;
        writeFile(dir, "good.pcx", pcxFixtureBytes("pal8-13x7.pcx"));
        if (!fileName.isEmpty()) {
            // QByteArray() is null but QByteArray("") is only empty, which tells the directory row
            // from the empty file row.
            if (content.isNull())
                QVERIFY(QDir(dir.path()).mkdir(fileName));
            else
                writeFile(dir, fileName, content);
        }
        // Declared after the temporary directory, so the working directory is left before that
        // directory is removed.
        const WorkingDirectory inDir(dir.path());
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

        ImageLibrary library;
        // A good load comes first, so width and height are not zero and the failing load has to
        // reset them. Its bitmap must survive that failure. The relative name is resolved in the
        // working directory.
        const ImageLibrary::Handle good = library.load("good.pcx", 1);
        QVERIFY(good != 0);
        QCOMPARE(library.load(loadPath, 1), ImageLibrary::Handle(0));
        QCOMPARE(library.width(), qint16(0));
        QCOMPARE(library.height(), qint16(0));
        QVERIFY(!library.bitmap(0));
        QVERIFY(library.bitmap(good));
        // A failed load must not leave a new file behind, for instance one created by opening a
        // missing path.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), entries);
    }

    void aFileAboveTheSizeLimitIsNotRead()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "big.pcx", pcxFixtureBytes("rgb24-13x7.pcx"));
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
        // Each side is tried at the limit and one above it while the other stays at 3, so both
        // need their own check and the number of pixels cannot be what decides.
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
        // The PNG is saved under the .pcx name as well, so its format has to be given explicitly.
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
        // The parent takes over the child's result and ends here; only the child goes on to the
        // load.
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
        // The first byte is 13, while a PCX file starts with 10, so the junk is not taken for a
        // PCX picture.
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
        // The pixels take 64 MB of the 110, and the remaining 46 cannot hold the 250 MB file, so
        // it must not be read whole. A zero byte in PCX data stands for one byte of value 0; the
        // picture needs 4096 * 4096 * 3 of them, 48 MB, which the file has.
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
        // Set as late as possible: the file and the library already exist, so the headroom is left
        // for the load alone. It happens in the child only and does not bind the other tests.
        QVERIFY(limitAddressSpace(headroom));
        const ImageLibrary::Handle handle = library.load(path, 1);
        QCOMPARE(handle != 0, loads);
        QCOMPARE(library.width(), qint16(loads ? 4096 : 0));
        QCOMPARE(library.height(), qint16(loads ? 4096 : 0));
    }

    // Loading one path twice must give two handles with a bitmap each, or the first release would
    // take the second bitmap along.
    void releaseFreesThatBitmapOnly()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "cockpit.pcx", pcxFixtureBytes("rgb24-13x7.pcx"));
        ImageLibrary library;
        const ImageLibrary::Handle first = library.load(path, 1);
        const ImageLibrary::Handle second = library.load(path, 1);
        QVERIFY(first != 0);
        QVERIFY(second != 0);
        QVERIFY(first != second);
        library.release(first);
        QVERIFY(!library.bitmap(first));
        QVERIFY(library.bitmap(second));
        // Releasing 0, a handle already released or one never given out must do nothing, least of
        // all to the bitmap still held.
        library.release(0);
        library.release(first);
        library.release(second + 100);
        QVERIFY(library.bitmap(second));
    }
};

// Starts with a QCoreApplication only, so loading has to work without a GUI application.
QTEST_GUILESS_MAIN(TestImageLibrary)
#include "tst_imagelibrary.moc"
