#include "formats/binaryfile.h"
#include "formats/filewrite.h"
#include "support/filebytes.h"
#include "support/limitedchild.h"
#include "support/pathkinds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lumadash;

namespace {

// Creates or overwrites name in dir with exactly these bytes and returns its path. A failed or
// short write ends the whole program, so no test goes on with half a fixture. The data reaches the
// file when the QFile is closed by leaving scope.
QString writeFile(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return path;
}

// Writes a place into the open file, as writePlaces does where it patches a file in place.
bool writePlace(BinaryFile &file, const FilePlace &place)
{
    return file.writeBytes(place.offset, place.bytes);
}

// An unreadable file and an empty one both give an empty array. The callers compare with content
// that is not empty, so a failed open cannot pass for a match.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestBinaryFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsBytesAndLittleEndianIntegers()
    {
        QTemporaryDir dir;
        const QString path = writeFile(QDir(dir.path()), "f.bin", QByteArray("\x18\x01\xff\xff\x7f", 5));
        BinaryFile file;
        QCOMPARE(file.open(path, FileOpenMode::ReadOnly), FileError::None);
        // The low byte comes first: 0x18 + 0x01 * 256 = 24 + 256 = 280.
        QCOMPARE(file.readInt16(0).value(), qint16(280));
        QCOMPARE(file.readInt16(2).value(), qint16(-1));
        QCOMPARE(file.readByte(4).value(), quint8(0x7f));
        QVERIFY(!file.readInt16(4).has_value()); // second byte past the end
        QVERIFY(!file.readByte(5).has_value());
        QCOMPARE(file.length().value(), qint64(5));
    }

    void writesInPlaceWithoutTruncating()
    {
        QTemporaryDir dir;
        const QString path = writeFile(QDir(dir.path()), "f.bin", QByteArray(10, '\xaa'));
        {
            BinaryFile file;
            QCOMPARE(file.open(path, FileOpenMode::ReadWrite), FileError::None);
            QVERIFY(writePlace(file, int16Place(2, -3)));
            QVERIFY(writePlace(file, bytePlace(9, 7)));
        }
        QByteArray expected(10, '\xaa');
        expected[2] = '\xfd';
        expected[3] = '\xff';
        expected[9] = 7;
        QCOMPARE(contents(path), expected);
    }

    void writingPastTheEndLeavesNoGap()
    {
        // A write that starts past the end would fill the gap with bytes nobody wrote.
        QTemporaryDir dir;
        const QString path = writeFile(QDir(dir.path()), "f.bin", QByteArray(4, '\x11'));
        BinaryFile file;
        QCOMPARE(file.open(path, FileOpenMode::ReadWrite), FileError::None);
        QVERIFY(!writePlace(file, int16Place(8, 153)));
        QCOMPARE(contents(path), QByteArray(4, '\x11'));
        // Right at the end it goes on: the file grows by the bytes written.
        QVERIFY(writePlace(file, int16Place(4, 153)));
        file.close();
        QCOMPARE(contents(path), QByteArray("\x11\x11\x11\x11\x99\0", 6));
    }

    void readsAndReadWriteNeverCreate_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("read only") << int(FileOpenMode::ReadOnly);
        QTest::newRow("read write") << int(FileOpenMode::ReadWrite);
    }
    void readsAndReadWriteNeverCreate()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("missing.exe");
        BinaryFile file;
        // The two refusals are told apart: a missing name in an existing directory is NotFound, a
        // missing directory on the way is Unavailable.
        QCOMPARE(file.open(path, FileOpenMode(mode)), FileError::NotFound);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(file.open(dir.path() + "/nodir/missing.exe", FileOpenMode(mode)),
                 FileError::Unavailable);
    }

    void aDirectoryIsNoFile()
    {
        QTemporaryDir dir;
        BinaryFile file;
        QCOMPARE(file.open(dir.path(), FileOpenMode::ReadOnly), FileError::IsDirectory);
        QCOMPARE(file.open(dir.path(), FileOpenMode::ReadWrite), FileError::IsDirectory);
    }

    void aReadOnlyFileCanBeReadButNotWritten()
    {
        QTemporaryDir dir;
        const QString path = writeFile(QDir(dir.path()), "ro.exe", QByteArray(4, '\x22'));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
        BinaryFile file;
        QCOMPARE(file.open(path, FileOpenMode::ReadWrite), FileError::AccessDenied);
        QCOMPARE(file.open(path, FileOpenMode::ReadOnly), FileError::None);
        QCOMPARE(file.readByte(0).value(), quint8(0x22));
        QVERIFY(!writePlace(file, bytePlace(0, 1)));
        file.close();
        QCOMPARE(contents(path), QByteArray(4, '\x22'));
    }

    void aDrivePrefixNamesNothingWithoutDrives()
    {
#ifdef Q_OS_WIN
        QSKIP("drive letters are real here");
#else
        BinaryFile file;
        // Without drives the backslashes are ordinary characters, so the whole text is one file
        // name. The expected answer is still Unavailable and not NotFound.
        QCOMPARE(file.open("c:\\gp2\\gp2.exe", FileOpenMode::ReadWrite), FileError::Unavailable);
        QVERIFY(!fileLength("c:\\gp2\\gp2.exe").has_value());
#endif
    }

    void aFailedWriteLandsNowhere()
    {
        // Under a file-size limit of 1000 bytes every write at 1000 or later fails. What a failed
        // write held must not be carried along by the writes after it.
        QTemporaryDir dir;
        const QString path = dir.filePath("f.bin");
        const QByteArray original = test::patternBytes(2000);
        test::writeFile(path, original);
        const bool ranThrough = test::runInChild({.fileSizeLimit = 1000}, [&] {
            BinaryFile file;
            QCOMPARE(file.open(path, FileOpenMode::ReadWrite), FileError::None);
            QVERIFY(!writePlace(file, bytePlace(1500, 0x42)));
            QVERIFY(!writePlace(file, int16Place(1200, -2)));
            QVERIFY(writePlace(file, bytePlace(10, 0x43)));
            // Only its first byte lies below the limit.
            QVERIFY(!writePlace(file, int16Place(999, -1)));
            QVERIFY(writePlace(file, int16Place(20, 0x4445)));
            QCOMPARE(file.readByte(1500).value(), test::patternByte(1500));
        });
        const QByteArray content = test::readFile(path);
        QCOMPARE(content.size(), original.size());
        QCOMPARE(test::byteAt(content, 10), 0x43);
        QCOMPARE(test::int16At(content, 20), qint16(0x4445));
        // A value cut by the limit keeps what landed at its own place and nothing beyond.
        const QString difference = test::differenceOutside(content, original, {10, 20, 21, 999});
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(ranThrough);
    }

    void onlyARegularFileIsOpened_data()
    {
        using test::PathKind;
        test::addPathKindRows({PathKind::Fifo, PathKind::LinkToFifo, PathKind::Socket, PathKind::Device,
                               PathKind::LinkToDevice, PathKind::LinkLoop});
    }
    void onlyARegularFileIsOpened()
    {
        QFETCH(test::PathKind, kind);
        QTemporaryDir dir;
        const QString path = test::makePath(kind, dir.path(), "GP2.EXE").path;
        QVERIFY(!path.isEmpty());

        QVERIFY(!isRegularFile(path));
        QVERIFY(!resolveExistingFile(path));
        QVERIFY(!fileLength(path));
        // Opening a FIFO for reading would wait for a writer: the child fails if it hangs.
        QVERIFY(test::runInChild({}, [&] {
            BinaryFile file;
            QCOMPARE(file.open(path, FileOpenMode::ReadOnly), FileError::NotAFile);
            QCOMPARE(file.open(path, FileOpenMode::ReadWrite), FileError::NotAFile);
            QVERIFY(!file.isOpen());
        }, 5000));
    }
    void openRegularFileRefusesWhatIsNoRegularFile_data()
    {
        using test::PathKind;
        QTest::addColumn<PathKind>("kind"); // a missing file: a regular file is written there
        QTest::addColumn<int>("access");
        QTest::addColumn<int>("error");
        for (const auto &[name, access] : {std::pair{"read", int(QIODevice::ReadOnly)},
                                           std::pair{"read and write", int(QIODevice::ReadWrite)}}) {
            const QByteArray suffix = QByteArray(", ") + name;
            QTest::newRow("FIFO" + suffix) << PathKind::Fifo << access << int(FileError::NotAFile);
            QTest::newRow("/dev/zero" + suffix) << PathKind::Device << access << int(FileError::NotAFile);
            QTest::newRow("regular file" + suffix) << PathKind::MissingFile << access << int(FileError::None);
        }
    }

    void openRegularFileRefusesWhatIsNoRegularFile()
    {
        // Called with a name no look at its type has vetted, as when a FIFO takes the place of the
        // file after that look: it must find so itself, at once. Opening a FIFO for reading would
        // wait for a writer: the child is killed, and the test fails, if it hangs.
        QFETCH(test::PathKind, kind);
        QFETCH(int, access);
        QFETCH(int, error);
        QTemporaryDir dir;
        // The regular file is written where the missing one would be.
        const QString path = test::makePath(kind, dir.path(), "GP2.EXE").path;
        QVERIFY(!path.isEmpty());
        if (kind == test::PathKind::MissingFile)
            test::writeFile(path, test::patternBytes(10));
        QVERIFY(test::runInChild({}, [&] {
            QFile file;
            QCOMPARE(openRegularFile(path, QIODevice::OpenMode(access), file), FileError(error));
            QCOMPARE(file.isOpen(), error == int(FileError::None));
            if (file.isOpen())
                QCOMPARE(file.readAll(), test::patternBytes(10));
        }, 20000));
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestBinaryFile)
#include "tst_binaryfile.moc"
