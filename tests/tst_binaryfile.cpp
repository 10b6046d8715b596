#include "platform/binaryfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lumadash;

namespace {

QString writeFile(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return path;
}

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
            QVERIFY(file.writeInt16(2, -3));
            QVERIFY(file.writeByte(9, 7));
        }
        QByteArray expected(10, '\xaa');
        expected[2] = '\xfd';
        expected[3] = '\xff';
        expected[9] = 7;
        QCOMPARE(contents(path), expected);
    }

    void writingPastTheEndExtendsTheFile()
    {
        QTemporaryDir dir;
        const QString path = writeFile(QDir(dir.path()), "f.bin", QByteArray(4, '\x11'));
        BinaryFile file;
        QCOMPARE(file.open(path, FileOpenMode::ReadWrite), FileError::None);
        QVERIFY(file.writeInt16(8, 153));
        file.close();
        QCOMPARE(contents(path), QByteArray("\x11\x11\x11\x11\0\0\0\0\x99\0", 10));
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
        QCOMPARE(file.open(path, FileOpenMode(mode)), FileError::NotFound);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(file.open(dir.path() + "/nodir/missing.exe", FileOpenMode(mode)),
                 FileError::Unavailable);
    }

    void createModeCreatesAMissingFile()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("new.qmt");
        BinaryFile file;
        QCOMPARE(file.open(path, FileOpenMode::ReadWriteCreate), FileError::None);
        QVERIFY(QFile::exists(path));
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
        QVERIFY(!file.writeByte(0, 1));
        file.close();
        QCOMPARE(contents(path), QByteArray(4, '\x22'));
    }

    void aDrivePrefixNamesNothingWithoutDrives()
    {
#ifdef Q_OS_WIN
        QSKIP("drive letters are real here");
#else
        BinaryFile file;
        QCOMPARE(file.open("c:\\gp2\\gp2.exe", FileOpenMode::ReadWrite), FileError::Unavailable);
        QCOMPARE(file.open("c:\\gp2\\gp2.exe", FileOpenMode::ReadWriteCreate), FileError::Unavailable);
        QVERIFY(!fileLength("c:\\gp2\\gp2.exe").has_value());
#endif
    }

    void aMissingNameFindsItsOneCaseInsensitiveMatch()
    {
        QTemporaryDir dir;
        const QDir d(dir.path());
        writeFile(d, "GP2.EXE", QByteArray(3, 'x'));
        QCOMPARE(resolveExistingPath(d.filePath("Gp2.exe")).value(), d.filePath("GP2.EXE"));
        QCOMPARE(fileLength(d.filePath("gp2.exe")).value(), qint64(3));
        BinaryFile file;
        QCOMPARE(file.open(d.filePath("Gp2.exe"), FileOpenMode::ReadWrite), FileError::None);
        QVERIFY(file.writeByte(0, 'y'));
        file.close();
        QCOMPARE(d.entryList(QDir::Files), QStringList{"GP2.EXE"}); // no second file made
        QCOMPARE(contents(d.filePath("GP2.EXE")), QByteArray("yxx"));
    }

    void severalCaseMatchesCountAsMissing()
    {
        QTemporaryDir dir;
        const QDir d(dir.path());
        writeFile(d, "GP2.EXE", "a");
        writeFile(d, "gp2.EXE", "b");
        QVERIFY(!resolveExistingPath(d.filePath("Gp2.exe")).has_value());
        BinaryFile file;
        QCOMPARE(file.open(d.filePath("Gp2.exe"), FileOpenMode::ReadOnly), FileError::NotFound);
    }
};

QTEST_GUILESS_MAIN(TestBinaryFile)
#include "tst_binaryfile.moc"
