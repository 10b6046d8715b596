#include "platform/filewrite.h"
#include "support/filebytes.h"
#include "support/limitedchild.h"
#include "support/pathkinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Three values of a 10-byte file: two bytes at 2, one at 9, two at 5 (in that writing order).
const FilePatch threeValues{int16Place(2, -3), bytePlace(9, 7), int16Place(5, 0x0102)};

QByteArray withThreeValues(QByteArray content)
{
    setInt16(content, 2, -3);
    setByte(content, 9, 7);
    setInt16(content, 5, 0x0102);
    return content;
}

} // namespace

class TestFileWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesAreFormedInMemory_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<FilePatch>("places");
        QTest::addColumn<int>("growth");
        QTest::addColumn<QByteArray>("expected"); // empty: refused
        const QByteArray ten = patternBytes(10);
        QTest::newRow("inside") << ten << threeValues << int(FileGrowth::Never) << withThreeValues(ten);
        QTest::newRow("no places") << ten << FilePatch{} << int(FileGrowth::Never) << ten;
        QTest::newRow("the last byte") << ten << FilePatch{bytePlace(9, 1)} << int(FileGrowth::Never)
                                       << ten.left(9) + QByteArray(1, '\1');
        QTest::newRow("past the end") << ten << FilePatch{bytePlace(10, 1)} << int(FileGrowth::Never)
                                      << QByteArray();
        QTest::newRow("half past the end") << ten << FilePatch{int16Place(9, 1)}
                                           << int(FileGrowth::Never) << QByteArray();
        QTest::newRow("far past the end") << ten << FilePatch{bytePlace(9, 1), bytePlace(1285753, 1)}
                                          << int(FileGrowth::Never) << QByteArray();
        QTest::newRow("negative offset") << ten << FilePatch{bytePlace(-1, 1)}
                                         << int(FileGrowth::ToLastPlace) << QByteArray();
        QTest::newRow("grows by what the places cover")
                << ten.left(3) << FilePatch{int16Place(2, 0x0201), int16Place(4, 0x0403)}
                << int(FileGrowth::ToLastPlace) << ten.left(2) + QByteArray("\x01\x02\x03\x04");
        QTest::newRow("grows from nothing") << QByteArray() << FilePatch{int16Place(2, 2), int16Place(0, 1)}
                                            << int(FileGrowth::ToLastPlace)
                                            << QByteArray("\x01\0\x02\0", 4);
        QTest::newRow("a gap is refused") << ten << FilePatch{bytePlace(11, 1)}
                                          << int(FileGrowth::ToLastPlace) << QByteArray();
        QTest::newRow("a longer content keeps its tail")
                << patternBytes(200) << FilePatch{int16Place(0, -1)} << int(FileGrowth::ToLastPlace)
                << QByteArray("\xff\xff", 2) + patternBytes(200).mid(2);
    }

    void placesAreFormedInMemory()
    {
        QFETCH(QByteArray, content);
        QFETCH(FilePatch, places);
        QFETCH(int, growth);
        QFETCH(QByteArray, expected);
        const std::optional<QByteArray> patched = patchedContent(content, places, FileGrowth(growth));
        if (expected.isEmpty())
            QVERIFY(!patched);
        else
            QCOMPARE(patched, std::optional(expected));
    }

    void aFileIsReplacedWholeAndKeepsItsMode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("GP2.EXE");
        writeFile(path, patternBytes(10));
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, mode));
        QCOMPARE(writePlaces(path, threeValues, FileGrowth::Never, MissingFile::Refuse), FileError::None);
        QCOMPARE(readFile(path), withThreeValues(patternBytes(10)));
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 mode);
        QCOMPARE(directoryEntries(dir.path()), QStringList{"GP2.EXE"}); // nothing left beside it
    }

    void aSymbolicLinkKeepsPointingAtTheFileItNamed()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("game"));
        const QString target = dir.filePath("game/GP2.EXE");
        const QString link = dir.filePath("gp2.exe");
        writeFile(target, patternBytes(10));
        QVERIFY(QFile::link("game/GP2.EXE", link));
        QCOMPARE(writePlaces(link, threeValues, FileGrowth::Never, MissingFile::Refuse), FileError::None);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
        QCOMPARE(readFile(target), withThreeValues(patternBytes(10)));
        QCOMPARE(directoryEntries(dir.filePath("game")), QStringList{"GP2.EXE"});
    }

    void theOwnerIsKept()
    {
        if (!runsAsRoot())
            QSKIP("only root may give a file to another owner"); // not a fault path: nothing to test
        QTemporaryDir dir;
        const QString path = dir.filePath("GP2.EXE");
        writeFile(path, patternBytes(10));
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        QCOMPARE(writePlaces(path, threeValues, FileGrowth::Never, MissingFile::Refuse), FileError::None);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(65534));
        QCOMPARE(status.st_gid, gid_t(65534));
    }

    void aFileTooShortIsNotTouched()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("gp2.exe");
        writeFile(path, patternBytes(9));
        QCOMPARE(writePlaces(path, threeValues, FileGrowth::Never, MissingFile::Refuse), FileError::TooShort);
        QCOMPARE(readFile(path), patternBytes(9));
    }

    void aMissingFileIsCreatedOnlyWhenAsked()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.QMT");
        const FilePatch values{int16Place(0, 1), int16Place(2, 2)};
        QCOMPARE(writePlaces(path, values, FileGrowth::ToLastPlace, MissingFile::Refuse), FileError::NotFound);
        QVERIFY(directoryEntries(dir.path()).isEmpty());
        QCOMPARE(writePlaces(path, values, FileGrowth::ToLastPlace, MissingFile::Create), FileError::None);
        QCOMPARE(readFile(path), QByteArray("\1\0\2\0", 4));
        QCOMPARE(writePlaces(dir.filePath("nosuch/new.QMT"), values, FileGrowth::ToLastPlace,
                             MissingFile::Create),
                 FileError::Unavailable);
        QCOMPARE(directoryEntries(dir.path()), QStringList{"new.QMT"});
    }

    void aFailedWriteLeavesTheOldFileOrNone_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("existing file") << true;
        QTest::newRow("new file") << false;
    }

    void aFailedWriteLeavesTheOldFileOrNone()
    {
        // The limit lets the first 100 bytes of the new content through, not the rest.
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString path = dir.filePath("layout.QMT");
        if (existing)
            writeFile(path, patternBytes(200));
        FilePatch values;
        for (qint64 offset = 0; offset < 140; offset += 2)
            values.push_back(int16Place(offset, qint16(offset)));
        QVERIFY(runInChild({.fileSizeLimit = 100}, [&] {
            QCOMPARE(writePlaces(path, values, FileGrowth::ToLastPlace, MissingFile::Create),
                     FileError::WriteFailed);
        }));
        QCOMPARE(directoryEntries(dir.path()), existing ? QStringList{"layout.QMT"} : QStringList{});
        if (existing)
            QCOMPARE(readFile(path), patternBytes(200));
    }

    void inAReadOnlyDirectoryTheValuesGoInPlace_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::newRow("every value lands") << qint64(-1);
        QTest::newRow("stops at the first failed value") << qint64(5);
    }

    void inAReadOnlyDirectoryTheValuesGoInPlace()
    {
        // A writable file in a directory that lets nobody create a file beside it. Root may create
        // files anywhere, so the child then runs as nobody.
        QFETCH(qint64, limit);
        QTemporaryDir top;
        QVERIFY(openToOthers(top.path()));
        const QString directory = top.filePath("locked");
        QVERIFY(QDir().mkdir(directory));
        const QString path = directory + "/GP2.EXE";
        writeFile(path, patternBytes(10));
        QVERIFY(letEveryoneWrite(path));
        {
            DirectoryLock lock(directory);
            QVERIFY(lock.locked());
            QVERIFY(runInChild({.fileSizeLimit = limit, .unprivileged = true}, [&] {
                QCOMPARE(writePlaces(path, threeValues, FileGrowth::Never, MissingFile::Refuse),
                         limit < 0 ? FileError::None : FileError::WriteFailed);
                // Nothing new can be created there either.
                QCOMPARE(writePlaces(directory + "/new.QMT", FilePatch{int16Place(0, 1)},
                                     FileGrowth::ToLastPlace, MissingFile::Create),
                         FileError::WriteFailed);
            }));
        }
        QByteArray expected = patternBytes(10);
        setInt16(expected, 2, -3); // the first value, below the limit
        if (limit < 0)
            expected = withThreeValues(patternBytes(10));
        QCOMPARE(readFile(path), expected);
        QCOMPARE(directoryEntries(directory), QStringList{"GP2.EXE"});
    }

    void onlyARegularFileIsWritten_data()
    {
        addPathKindRows({PathKind::Fifo, PathKind::LinkToFifo, PathKind::Socket, PathKind::Device,
                         PathKind::LinkToDevice, PathKind::Directory});
    }

    void onlyARegularFileIsWritten()
    {
        QFETCH(PathKind, kind);
        QTemporaryDir dir;
        const MadePath made = makePath(kind, dir.path(), "x.QMT");
        QVERIFY(made.made());
        const QStringList before = directoryEntries(dir.path());
        QVERIFY(runInChild({}, [&] {
            QCOMPARE(writePlaces(made.path, threeValues, FileGrowth::ToLastPlace, MissingFile::Create),
                     kind == PathKind::Directory ? FileError::IsDirectory : FileError::NotAFile);
        }, 5000));
        // Still what it was: not replaced by a regular file.
        QVERIFY2(made.change().isEmpty(), qPrintable(made.change()));
        QCOMPARE(directoryEntries(dir.path()), before);
    }
};

QTEST_GUILESS_MAIN(TestFileWrite)
#include "tst_filewrite.moc"
