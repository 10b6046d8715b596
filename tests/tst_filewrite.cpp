/*
 * Checks writing values at byte offsets, in memory through patchedContent and on disk through
 * writePlaces, against content that the helpers form separately. Where a new file can be made
 * beside the old one, the tests expect owner, group and mode to survive and no second directory
 * entry to stay; otherwise, and for files over 64 MiB, they expect the values to land in place.
 * Writes under limits, as another user or with a deadline run in child processes, so the parent
 * prepares the files first and inspects them after the child has ended.
 */
#include "formats/filewrite.h"
#include "support/childrerun.h"
#include "support/filebytes.h"
#include "support/filelockholder.h"
#include "support/limitedchild.h"
#include "support/pathkinds.h"
#include "support/sparsefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// Three values of a 10-byte file: two bytes at 2, one at 9, two at 5 (in that writing order).
const FilePatch threeValues{int16Place(2, -3), bytePlace(9, 7), int16Place(5, 0x0102)};

// The expected result, built with the byte setters instead of the code under test. The content
// must have at least 10 bytes: the values cover offsets 2 and 3, 9, and 5 and 6. It is taken by
// value, so the caller's copy stays as it was.
QByteArray withThreeValues(QByteArray content)
{
    setInt16(content, 2, -3);
    setByte(content, 9, 7);
    setInt16(content, 5, 0x0102);
    return content;
}

// What a racing writer puts at an offset: never the byte the pattern holds there.
quint8 markAt(qint64 offset)
{
    // Flipping all eight bits cannot give the same byte back: 0x12 becomes 0xed. A lost write
    // therefore shows up as a pattern byte.
    return quint8(patternByte(offset) ^ 0xff);
}

// Ownership and mode of a file, in a form that can be compared field by field.
struct FileStatus {
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
};

FileStatus statusOf(const QString &path)
{
    struct stat status {};
    // A failed stat gives all zeros, which reads as owner root with mode 0. The caller compares
    // the owner with nobody, so the failure cannot pass for a good result there.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    // The mask drops the file type and keeps permissions, set-id bits and sticky bit: 0100644
    // becomes 0644.
    return {status.st_uid, status.st_gid, mode_t(status.st_mode & 07777)};
}

// Used as a group id too, wherever a test gives a file to nobody's own group.
constexpr uid_t nobody = 65534;

// A directory "game" in `top` that a child running as nobody can reach, with a GP2.EXE of the
// pattern that everyone may write. Returns the directory.
QString gameDirectory(const QTemporaryDir &top, qint64 length)
{
    // An empty string stands for any failed step, so callers check for it before they build a path
    // from the result.
    const QString directory = top.filePath("game");
    // Both levels have to be opened, since a path can be reached only if every directory above it
    // may be searched, and QTemporaryDir makes its directory for the owner alone. The new
    // directory still belongs to the user running the test.
    if (!openToOthers(top.path()) || !QDir().mkdir(directory) || !openToOthers(directory))
        return {};
    writeFile(directory + "/GP2.EXE", patternBytes(length));
    return letEveryoneWrite(directory + "/GP2.EXE") ? directory : QString();
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row. Every test that touches the disk makes its own temporary directory, so the tests share no
// state and may run in any order or singly.
class TestFileWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows for the memory-only step: which places fit a content, and when the content may grow to
    // take them.
    void placesAreFormedInMemory_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<FilePatch>("places");
        // FileGrowth travels through the table as an int and is cast back in the test.
        QTest::addColumn<int>("growth");
        QTest::addColumn<QByteArray>("expected"); // empty: refused
        const QByteArray ten = patternBytes(10);
        QTest::newRow("inside") << ten << threeValues << int(FileGrowth::Never) << withThreeValues(ten);
        QTest::newRow("no places") << ten << FilePatch{} << int(FileGrowth::Never) << ten;
        // In 10 bytes, offset 9 is the last that exists; the next row takes offset 10, the first
        // that does not.
        QTest::newRow("the last byte") << ten << FilePatch{bytePlace(9, 1)} << int(FileGrowth::Never)
                                       << ten.left(9) + QByteArray(1, '\1');
        QTest::newRow("past the end") << ten << FilePatch{bytePlace(10, 1)} << int(FileGrowth::Never)
                                      << QByteArray();
        // The value covers bytes 9 and 10, of which only 9 exists. It is refused whole, not cut in
        // half.
        QTest::newRow("half past the end") << ten << FilePatch{int16Place(9, 1)}
                                           << int(FileGrowth::Never) << QByteArray();
        // The first place would fit, but one that does not fit refuses the whole patch.
        QTest::newRow("far past the end") << ten << FilePatch{bytePlace(9, 1), bytePlace(1285753, 1)}
                                          << int(FileGrowth::Never) << QByteArray();
        // Growth is allowed here, so the refusal comes from the negative offset alone.
        QTest::newRow("negative offset") << ten << FilePatch{bytePlace(-1, 1)}
                                         << int(FileGrowth::ToLastPlace) << QByteArray();
        // Three bytes become six: the first value replaces byte 2 and adds byte 3, the second adds
        // bytes 4 and 5. Values are stored low byte first, so 0x0201 gives 01 02.
        QTest::newRow("grows by what the places cover")
                << ten.left(3) << FilePatch{int16Place(2, 0x0201), int16Place(4, 0x0403)}
                << int(FileGrowth::ToLastPlace) << ten.left(2) + QByteArray("\x01\x02\x03\x04");
        // The place at 2 comes before the place at 0, and yet there is no gap: what counts is what
        // the places cover together, not their order. The length 4 is given because the literal
        // contains zero bytes, at which a plain conversion would stop.
        QTest::newRow("grows from nothing") << QByteArray() << FilePatch{int16Place(2, 2), int16Place(0, 1)}
                                            << int(FileGrowth::ToLastPlace)
                                            << QByteArray("\x01\0\x02\0", 4);
        // Byte 11 would leave byte 10 without a value, and no filler is made up for it.
        QTest::newRow("a gap is refused") << ten << FilePatch{bytePlace(11, 1)}
                                          << int(FileGrowth::ToLastPlace) << QByteArray();
        // ToLastPlace sets no new end: the last place ends at byte 2, and the other 198 bytes
        // stay.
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
        // Since empty means refused, a row whose true result is an empty content cannot be
        // expressed in this table.
        if (expected.isEmpty())
            QVERIFY(!patched);
        else
            QCOMPARE(patched, std::optional(expected));
    }

    // Covers the plain case: an existing file, a directory that may be written, and a mode that
    // differs from what a new file usually gets.
    void aFileIsReplacedWholeAndKeepsItsMode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("GP2.EXE");
        writeFile(path, patternBytes(10));
        // This is 0640. A replacement made with default permissions would most likely differ from
        // it.
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, mode));
        QCOMPARE(writePlaces(path, threeValues, FileGrowth::Never, MissingFile::Refuse), FileError::None);
        QCOMPARE(readFile(path), withThreeValues(patternBytes(10)));
        // QFileInfo also reports the rights of the current user in the User flags. They are masked
        // out so that only the owner, group and other bits are compared.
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
        // The target is relative and counts from the directory of the link, not from the current
        // directory of the process.
        QVERIFY(QFile::link("game/GP2.EXE", link));
        QCOMPARE(writePlaces(link, threeValues, FileGrowth::Never, MissingFile::Refuse), FileError::None);
        // Renaming a new file onto the link's own path would leave a regular file here and the old
        // content in the target, so the link has to be followed before anything is replaced.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
        QCOMPARE(readFile(target), withThreeValues(patternBytes(10)));
        // The listing is taken where the target lies, since a file made for the replacement
        // belongs beside the target and not beside the link.
        QCOMPARE(directoryEntries(dir.filePath("game")), QStringList{"GP2.EXE"});
    }

    void theOwnerIsKept()
    {
        if (!runsAsRoot())
            QSKIP("only root may give a file to another owner"); // not a fault path: nothing to test
        QTemporaryDir dir;
        const QString path = dir.filePath("GP2.EXE");
        writeFile(path, patternBytes(10));
        // Root writes the file afterwards. A new file made by root belongs to root until it is
        // handed over, so a replacement that skips this step shows as owner 0 below.
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        QCOMPARE(writePlaces(path, threeValues, FileGrowth::Never, MissingFile::Refuse), FileError::None);
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(65534));
        QCOMPARE(status.st_gid, gid_t(65534));
    }

    // The value at offset 9 needs a tenth byte. The values at 2 and 5 would fit into the 9 bytes,
    // but they must not be written either.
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
        // The two values cover bytes 0 to 3 without a gap, so a new file can be formed from them
        // alone.
        const FilePatch values{int16Place(0, 1), int16Place(2, 2)};
        // Growth is allowed, but that does not include creating the file: the two permissions are
        // separate.
        QCOMPARE(writePlaces(path, values, FileGrowth::ToLastPlace, MissingFile::Refuse), FileError::NotFound);
        QVERIFY(directoryEntries(dir.path()).isEmpty());
        QCOMPARE(writePlaces(path, values, FileGrowth::ToLastPlace, MissingFile::Create), FileError::None);
        QCOMPARE(readFile(path), QByteArray("\1\0\2\0", 4));
        // A missing directory gives Unavailable, not NotFound, and Create does not make the
        // directory: the listing below still has one entry.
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
        // 70 values cover bytes 0 to 139 without a gap. Both results, 140 bytes for a new file and
        // 200 for the existing one, are thus longer than the limit of 100.
        for (qint64 offset = 0; offset < 140; offset += 2)
            values.push_back(int16Place(offset, qint16(offset)));
        // A failed QCOMPARE returns from the lambda only, so the QVERIFY around runInChild is what
        // ends the test function.
        QVERIFY(runInChild({.fileSizeLimit = 100}, [&] {
            QCOMPARE(writePlaces(path, values, FileGrowth::ToLastPlace, MissingFile::Create),
                     FileError::WriteFailed);
        }));
        // Neither a half-written new file nor a leftover beside the old one may stay after the
        // failure.
        QCOMPARE(directoryEntries(dir.path()), existing ? QStringList{"layout.QMT"} : QStringList{});
        if (existing)
            QCOMPARE(readFile(path), patternBytes(200));
    }

    void inAReadOnlyDirectoryTheValuesGoInPlace_data()
    {
        QTest::addColumn<qint64>("limit");
        // A negative limit marks the row in which the write is expected to succeed.
        QTest::newRow("every value lands") << qint64(-1);
        // The values go in their given order: bytes 2 and 3 lie below the limit of 5, then the
        // value at 9 fails and the write ends. The third value is not tried after that.
        QTest::newRow("stops at the first failed value") << qint64(5);
    }

    void inAReadOnlyDirectoryTheValuesGoInPlace()
    {
        // A writable file in a directory that lets nobody create a file beside it. Root may create
        // files anywhere, so the child then runs as nobody.
        QFETCH(qint64, limit);
        QTemporaryDir top;
        // The child runs as nobody and has to pass through this directory to reach the one below
        // it.
        QVERIFY(openToOthers(top.path()));
        const QString directory = top.filePath("locked");
        QVERIFY(QDir().mkdir(directory));
        const QString path = directory + "/GP2.EXE";
        writeFile(path, patternBytes(10));
        QVERIFY(letEveryoneWrite(path));
        {
            // The block ends the lock's life before the results are checked and the temporary
            // directory is removed.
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
        // In place there is no old file to fall back on, so a failed write leaves the values that
        // landed before it.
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
                         PathKind::LinkToDevice, PathKind::LinkLoop, PathKind::Directory});
    }

    void onlyARegularFileIsWritten()
    {
        // Growth and creation are both allowed below, so that nothing but the kind of the path can
        // be the reason for the refusal.
        QFETCH(PathKind, kind);
        QTemporaryDir dir;
        const MadePath made = makePath(kind, dir.path(), "x.QMT");
        QVERIFY(made.made());
        // Some kinds may need more than one entry, so the listing is compared with what makePath
        // left, not with a fixed name.
        const QStringList before = directoryEntries(dir.path());
        // Opening a fifo can block until the other end is opened. The deadline turns such a hang
        // into a failed test.
        QVERIFY(runInChild({}, [&] {
            QCOMPARE(writePlaces(made.path, threeValues, FileGrowth::ToLastPlace, MissingFile::Create),
                     kind == PathKind::Directory ? FileError::IsDirectory : FileError::NotAFile);
        }, 5000));
        // Still what it was: not replaced by a regular file.
        QVERIFY2(made.change().isEmpty(), qPrintable(made.change()));
        QCOMPARE(directoryEntries(dir.path()), before);
    }

    void twoWritersNeverLoseEachOthersValues_data()
    {
        QTest::addColumn<bool>("secondInPlace");
        QTest::newRow("both replace the file") << false;
        // Root may create files in the locked directory and replaces the file; nobody writes it
        // in place.
        QTest::newRow("one writes in place") << true;
    }

    void twoWritersNeverLoseEachOthersValues()
    {
        // Two processes write the same file at once, each its own values one at a time. Each
        // value is its own group, so a writer that started from what stood before the other's
        // write, and put that over it, would lose one for good.
        QFETCH(bool, secondInPlace);
        // The row with two replacing writers needs no change of user and runs for everyone.
        if (secondInPlace && !runsAsRoot())
            QSKIP("needs root, to run one writer as nobody in a directory only root may write");
        // The writers use bytes 1000 to 1149 and 3000 to 3149. The ranges do not overlap and lie
        // inside the 4096 bytes, so all 300 values must be there at the end, whatever the order of
        // the writes.
        constexpr qint64 writes = 150;
        constexpr qint64 firstAt = 1000;
        constexpr qint64 secondAt = 3000;
        QTemporaryDir top;
        const QString directory = gameDirectory(top, 4096);
        QVERIFY(!directory.isEmpty());
        const QString path = directory + "/GP2.EXE";
        // Held only in the row that needs it, and for as long as both writers run.
        std::optional<DirectoryLock> lock;
        if (secondInPlace) {
            lock.emplace(directory);
            QVERIFY(lock->locked());
        }
        // Writer 0 keeps the rights of the test. Writer 1 gives them up in the second row, where
        // the locked directory then forces it to write in place.
        const bool ranThrough = runTogether({{}, {.unprivileged = secondInPlace}}, [&](int writer) {
            const qint64 start = writer == 0 ? firstAt : secondAt;
            for (qint64 offset = start; offset < start + writes; ++offset) {
                // A write that waited in vain (a machine so loaded that the other held the file
                // for seconds) wrote nothing and is tried again; a lock never let go ends in the
                // child's deadline.
                FileError error = FileError::InUse;
                // InUse is the one error that is tried again. Any other ends the loop and fails
                // the comparison after it.
                while (error == FileError::InUse) {
                    error = writePlaces(path, FilePatch{bytePlace(offset, markAt(offset))},
                                        FileGrowth::Never, MissingFile::Refuse);
                }
                QCOMPARE(error, FileError::None);
                // A user does not export twice in a row at once: the other writer gets its turn.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }, 120000);
        // Let go before the first check that can leave the function.
        lock.reset();
        QVERIFY(ranThrough);

        // Both writers' values together on top of the pattern; no state in between is checked.
        QByteArray expected = patternBytes(4096);
        QList<qint64> places;
        for (qint64 i = 0; i < writes; ++i) {
            for (const qint64 offset : {firstAt + i, secondAt + i}) {
                setByte(expected, offset, markAt(offset));
                places << offset;
            }
        }
        const QByteArray content = readFile(path);
        // With no offsets excepted, every byte counts: a lost value and a stray write both show.
        const QString lost = differenceOutside(content, expected, {});
        QVERIFY2(lost.isEmpty(), qPrintable(lost));
        QCOMPARE(directoryEntries(directory), QStringList{"GP2.EXE"});
    }

    void aWriterWaitsForAnotherOnlySoLong_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::newRow("a file that is replaced") << qint64(4096);
        // 65 MiB is 68157440 bytes, just over the 67108864 of 64 MiB. The shift is done in 64
        // bits, like those for 2 GiB further down.
        QTest::newRow("a file over 64 MiB, written in place") << (qint64(65) << 20);
    }

    void aWriterWaitsForAnotherOnlySoLong()
    {
        // Another copy holds the file, and goes on holding it: the write gives up, and writes
        // nothing at all.
        QFETCH(qint64, length);
        QTemporaryDir dir;
        const QString path = dir.filePath("GP2.EXE");
        writeFile(path, patternBytes(4096));
        // The first row asks for the 4096 bytes the file already has; the second adds a long run
        // of zeros.
        QVERIFY(growSparse(path, length));
        {
            FileLockHolder other(path);
            QVERIFY(other.holding());
            // The deadline is there for a write that would wait without end instead of giving up.
            QVERIFY(runInChild({}, [&] {
                QCOMPARE(writePlaces(path, threeValues, FileGrowth::Never, MissingFile::Refuse),
                         FileError::InUse);
            }, 60000));
        }
        // The file is checked in parts: the pattern at its start, its length, and nothing but
        // zeros after the pattern.
        QCOMPARE(readPart(path, 0, 4096), patternBytes(4096));
        QCOMPARE(QFileInfo(path).size(), length);
        QCOMPARE(nonZeroByteFrom(path, 4096), QString());
        QCOMPARE(directoryEntries(dir.path()), QStringList{"GP2.EXE"});
        // Once it is let go, the same write goes through.
        QCOMPARE(writePlaces(path, threeValues, FileGrowth::Never, MissingFile::Refuse), FileError::None);
        QCOMPARE(readPart(path, 0, 4096), withThreeValues(patternBytes(4096)));
    }

    void aFileOver64MiBIsPatchedInPlace_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("error");
        QTest::newRow("65 MiB") << (qint64(65) << 20) << qint64(1285753) << int(FileError::None);
        QTest::newRow("2 GiB") << (qint64(2) << 30) << qint64(1285753) << int(FileError::None);
        // The value covers bytes 2147483646 and 2147483647, the last two of the file.
        QTest::newRow("2 GiB, its last byte") << (qint64(2) << 30) << (qint64(2) << 30) - 2
                                              << int(FileError::None);
        // One further on, the value covers byte 2147483647 and the one past the end, so it does
        // not fit. Offsets and lengths here also reach the edge of a signed 32-bit number.
        QTest::newRow("2 GiB, a value past its end") << (qint64(2) << 30) << (qint64(2) << 30) - 1
                                                     << int(FileError::TooShort);
    }

    void aFileOver64MiBIsPatchedInPlace()
    {
        // Sparse past its first 4096 bytes, so it takes no room on the disk. Written in place it
        // stays so, keeps its length and its inode, and is never read whole: the child has far
        // less memory than the file is long.
        QFETCH(qint64, length);
        QFETCH(qint64, offset);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString path = dir.filePath("GP2.EXE");
        writeFile(path, patternBytes(4096));
        QVERIFY(growSparse(path, length));
        // Without holes the file would fill the disk for real and the check of its room below
        // would mean nothing.
        if (roomOnDisk(path) > (qint64(16) << 20))
            QSKIP("this file system does not keep holes");
        // A file put in place of this one would have another identity even with the same content,
        // which tells writing in place from replacing.
        const QString identity = fileIdentity(path);
        const FilePatch places{int16Place(2, -3), int16Place(offset, 153)};
        QVERIFY(runInChild({}, [&] {
            if (memoryLimitsWork)
                QVERIFY(limitAddressSpace(32));
            QCOMPARE(writePlaces(path, places, FileGrowth::Never, MissingFile::Refuse),
                     FileError(error));
        }, 60000));
        QCOMPARE(QFileInfo(path).size(), length);
        QCOMPARE(fileIdentity(path), identity);
        QVERIFY(roomOnDisk(path) < (qint64(16) << 20));
        QByteArray start = patternBytes(4096);
        // When the second value does not fit, the first must be missing as well: all places have
        // to be checked against the length before the first byte is written in place.
        if (error == int(FileError::None))
            setInt16(start, 2, -3);
        QCOMPARE(readPart(path, 0, 4096), start);
        if (error == int(FileError::None)) {
            // 153 is 0x99, stored low byte first with a zero high byte.
            QCOMPARE(readPart(path, offset, 2), QByteArray("\x99\0", 2));
            // The first byte after the pattern that is not zero has to be the new one; the next
            // check shows that nothing follows it.
            QCOMPARE(nonZeroByteFrom(path, 4096), QStringLiteral("byte %1: 153").arg(offset));
            QCOMPARE(nonZeroByteFrom(path, offset + 1), QString());
        } else {
            QCOMPARE(nonZeroByteFrom(path, 4096), QString());
        }
        QCOMPARE(directoryEntries(dir.path()), QStringList{"GP2.EXE"});
    }

    void aLongNameIsNoReasonToFail_data()
    {
        QTest::addColumn<int>("nameLength"); // in bytes
        QTest::addColumn<bool>("existing");
        // With 7 more characters this name comes to 255 bytes, the usual limit for one name; the
        // next row comes to 256 and no longer fits.
        QTest::newRow("248 bytes") << 248 << true;
        QTest::newRow("249 bytes") << 249 << true;
        QTest::newRow("251 bytes") << 251 << true;
        QTest::newRow("255 bytes") << 255 << true;
        QTest::newRow("251 bytes, a new file") << 251 << false;
        QTest::newRow("255 bytes, a new file") << 255 << false;
    }

    void aLongNameIsNoReasonToFail()
    {
        // The name beside the file, the name and 7 characters, may be too long to be made: the
        // file is then written in place.
        QFETCH(int, nameLength);
        QFETCH(bool, existing);
        QTemporaryDir dir;
        // The ending takes 4 of the characters, and all are ASCII, so characters and bytes are the
        // same count.
        const QString name = QString(nameLength - 4, u'n') + ".QMT";
        const QString path = dir.filePath(name);
        if (existing)
            writeFile(path, patternBytes(200));
        FilePatch values;
        // A new file ends after its 70 values, at 140 bytes. An existing one keeps its 200.
        QByteArray expected = existing ? patternBytes(200) : QByteArray(140, '\0');
        for (qint64 offset = 0; offset < 140; offset += 2) {
            // The values run from -100 to 314, so both negative numbers and numbers above one byte
            // are covered.
            values.push_back(int16Place(offset, qint16(offset * 3 - 100)));
            setInt16(expected, offset, qint16(offset * 3 - 100));
        }
        QCOMPARE(writePlaces(path, values, FileGrowth::ToLastPlace, MissingFile::Create), FileError::None);
        QCOMPARE(readFile(path), expected);
        QCOMPARE(directoryEntries(dir.path()), QStringList{name});
    }

    void theModeIsKeptExactlyOrTheWriteFails_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("asNobody"); // as root otherwise
        QTest::addColumn<uint>("group");
        QTest::addColumn<bool>("inPlace"); // a directory nobody may not write
        QTest::addColumn<bool>("written");
        for (const int mode : {0644, 0640, 0600, 0666, 04755, 02755, 06755, 01644, 07777}) {
            const QByteArray octal = QByteArray::number(mode, 8);
            // Root replaces a file of nobody's here, so owner and group have to be handed over
            // along with the mode.
            QTest::newRow("root, " + octal) << mode << false << uint(nobody) << false << true;
            QTest::newRow("nobody, " + octal) << mode << true << uint(nobody) << false << true;
        }
        // A write by anyone but root clears the set-id bits of the file it writes.
        for (const int mode : {04755, 02755, 06755, 07777})
            QTest::newRow("nobody, in place, " + QByteArray::number(mode, 8))
                    << mode << true << uint(nobody) << true << true;
        // Nobody owns the file but is not in its group: the new file cannot be given that group.
        QTest::newRow("nobody, group root, 0644") << 0644 << true << 0u << false << false;
        // A refused write must leave the old content, group and mode, instead of a file that has
        // quietly changed its group.
        QTest::newRow("nobody, group root, 02755") << 02755 << true << 0u << false << false;
    }

    void theModeIsKeptExactlyOrTheWriteFails()
    {
        // A file of nobody's, replaced by root or by nobody in a directory both may write, or
        // written in place by nobody in a directory only root may write.
        QFETCH(int, mode);
        QFETCH(bool, asNobody);
        QFETCH(uint, group);
        QFETCH(bool, inPlace);
        QFETCH(bool, written);
        if (!runsAsRoot())
            QSKIP("needs root, to give files to nobody and to run as nobody");
        QTemporaryDir top;
        const QString directory = gameDirectory(top, 10);
        QVERIFY(!directory.isEmpty());
        // Owning the directory is what lets nobody create a file in it. Without this it stays with
        // root and the write has to go in place.
        if (!inPlace)
            QCOMPARE(::chown(QFile::encodeName(directory).constData(), nobody, nobody), 0);
        const QString path = directory + "/GP2.EXE";
        QCOMPARE(::chown(QFile::encodeName(path).constData(), nobody, gid_t(group)), 0);
        // The mode has to be set after the owner: on Linux, chown can clear the set-id bits, and a
        // file prepared the other way round might start without them.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        QVERIFY(runInChild({.unprivileged = asNobody}, [&] {
            QCOMPARE(writePlaces(path, threeValues, FileGrowth::Never, MissingFile::Refuse),
                     written ? FileError::None : FileError::WriteFailed);
        }));
        QCOMPARE(readFile(path), written ? withThreeValues(patternBytes(10)) : patternBytes(10));
        const FileStatus status = statusOf(path);
        QCOMPARE(status.owner, nobody);
        QCOMPARE(status.group, gid_t(group));
        // Compared as octal text, so that a failure prints 4755 and not 2541.
        QCOMPARE(QByteArray::number(uint(status.mode), 8), QByteArray::number(mode, 8));
        QCOMPARE(directoryEntries(directory), QStringList{"GP2.EXE"});
    }

    void aLinkLoopNamesNoFile_data()
    {
        QTest::addColumn<QStringList>("links"); // each a link to the next, the last to the first
        QTest::newRow("a link to itself") << QStringList{"GP2.EXE"};
        QTest::newRow("two links to each other") << QStringList{"GP2.EXE", "other"};
        // The test asks for GP2.EXE while the link is called gp2.exe. The expected NotAFile shows
        // that the link is found regardless of case; otherwise the name would count as missing.
        QTest::newRow("in other letters") << QStringList{"gp2.exe"};
    }

    void aLinkLoopNamesNoFile()
    {
        QFETCH(QStringList, links);
        QTemporaryDir dir;
        // The remainder closes the ring: a single link points at itself, and of two the second
        // points back at the first.
        for (qsizetype i = 0; i < links.size(); ++i)
            QVERIFY(QFile::link(links[(i + 1) % links.size()], dir.filePath(links[i])));
        const QString path = dir.filePath("GP2.EXE");
        QVERIFY(runInChild({}, [&] {
            BinaryFile file;
            QCOMPARE(file.open(path, FileOpenMode::ReadOnly), FileError::NotAFile);
            QCOMPARE(file.open(path, FileOpenMode::ReadWrite), FileError::NotAFile);
            // A refused open must leave the object closed, after the second try as after the
            // first.
            QVERIFY(!file.isOpen());
            QVERIFY(!isRegularFile(path));
            QVERIFY(!resolveExistingFile(path));
            QVERIFY(!fileLength(path));
            // Create must not take the loop for a missing file and put a new one in its place.
            for (const MissingFile missing : {MissingFile::Refuse, MissingFile::Create}) {
                QCOMPARE(writePlaces(path, threeValues, FileGrowth::ToLastPlace, missing),
                         FileError::NotAFile);
            }
        }, 10000));
        QStringList sorted = links;
        sorted.sort();
        QCOMPARE(directoryEntries(dir.path()), sorted);
        for (qsizetype i = 0; i < links.size(); ++i) {
            const QFileInfo link(dir.filePath(links[i]));
            QVERIFY(link.isSymLink());
            // symLinkTarget gives an absolute path, although the links were made with bare names.
            QCOMPARE(link.symLinkTarget(), dir.filePath(links[(i + 1) % links.size()]));
        }
    }
};

// Runs the tests with a QCoreApplication and without a GUI. The moc file is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFileWrite)
#include "tst_filewrite.moc"
