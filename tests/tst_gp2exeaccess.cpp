/*
 * Checks reading and writing the data group and the LED group of a GP2.EXE on synthetic files
 * filled with a known byte pattern. Values are written through the group writers and read back,
 * and the bytes around them are compared with the pattern to show that nothing else changed.
 * Missing, short and size-limited files cover the refusals, and a CPD file shows the LED readers
 * working with shifted offsets.
 */
#include "formats/gp2exeaccess.h"
#include "formats/stockvalues.h"
#include "support/gp2exefixture.h"
#include "support/limitedchild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace lumadash;
using namespace lumadash::test;

class TestGp2ExeAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both writers need an existing file and report NotFound without one; the readers give an
    // empty result. The last check shows that none of the four calls left a file behind.
    void nothingIsEverCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GP2.EXE"));
        QCOMPARE(writeDataGroup(path, stockDataBytes()), FileError::NotFound);
        QCOMPARE(writeLedGroup(path, stockLedGroupValues()), FileError::NotFound);
        QVERIFY(!readDataGroup(path));
        QVERIFY(!readLedGroup(path, ledTransferOrder));
        QVERIFY(!QFileInfo::exists(path));
    }

    void writtenValuesReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GP2.EXE"));
        writeSyntheticGp2Exe(path);
        QCOMPARE(writeDataGroup(path, stockDataBytes()), FileError::None);
        QCOMPARE(writeLedGroup(path, stockLedGroupValues()), FileError::None);

        const std::optional<DataGroupRead> data = readDataGroup(path);
        QVERIFY(data);
        // The positions of the data group are read back as text, those of the LEDs further down as
        // numbers.
        QCOMPARE(data->rows[0].x, std::optional<QString>(QStringLiteral("253")));
        QCOMPARE(data->rows[0].y, std::optional<QString>(QStringLiteral("205")));
        QCOMPARE(data->rows[6].y, std::optional<QString>(QStringLiteral("165")));
        // Neither write touches this byte, so it still has its pattern value. It is read along
        // with the group but is not part of what was written.
        QCOMPARE(data->yLimit, std::optional<quint8>(patternByte(959394)));

        const std::optional<std::vector<LedRead>> leds = readLedGroup(path, ledTransferOrder);
        QVERIFY(leds);
        // The sizes must agree before the loop, which uses one index for the result and for the
        // stock values. Results come in the order in which the items were asked for.
        QCOMPARE(leds->size(), ledTransferOrder.size());
        for (std::size_t i = 0; i < leds->size(); ++i) {
            QCOMPARE((*leds)[i].x, std::optional<qint16>(stockLedValues[i].x));
            QCOMPARE((*leds)[i].y, std::optional<qint16>(stockLedValues[i].y));
        }
    }

    void aFailedWriteLeavesTheGroupOut_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("beside the file") << false;
        QTest::newRow("in place, the directory read-only") << true;
    }

    void aFailedWriteLeavesTheGroupOut()
    {
        // A file-size limit inside the LCD data bytes: writes from 937400 on fail. Written as one
        // piece the group is left out whole; written in place it stops at the first failed value
        // (pos, after car and lapdata), and no byte lands anywhere but at its own place.
        QFETCH(bool, inPlace);
        QTemporaryDir top;
        // In the second row the child is unprivileged and has to pass through the temporary
        // directory.
        QVERIFY(openToOthers(top.path()));
        const QString directory = top.filePath(QStringLiteral("gp2"));
        QVERIFY(QDir().mkdir(directory));
        const QString path = directory + QStringLiteral("/GP2.EXE");
        writeSyntheticGp2Exe(path);
        QVERIFY(letEveryoneWrite(path));
        const QByteArray original = readFile(path);
        {
            // Stays empty in the first row. In the second it holds the directory until the block
            // ends, after the child is done.
            std::optional<DirectoryLock> lock;
            if (inPlace)
                QVERIFY(lock.emplace(directory).locked());
            // Rights are dropped only for the row in place, because root could still create a file
            // in the locked directory.
            QVERIFY(runInChild({.fileSizeLimit = 937400, .unprivileged = inPlace}, [&] {
                QCOMPARE(writeDataGroup(path, stockDataBytes()), FileError::WriteFailed);
                QCOMPARE(writeLedGroup(path, stockLedGroupValues()), FileError::WriteFailed);
            }));
        }
        const QByteArray content = readFile(path);
        // The eight bytes of car and lapdata are excepted from the comparison in place. Beside the
        // file no byte is, so the whole content must be the original.
        const QList<qint64> landed = inPlace ? dataGroupPlaces().mid(0, 8) : QList<qint64>{};
        const QString difference = differenceOutside(content, original, landed);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        const QList<int> stockCarAndLap{25, 20, 3, 5, 33, 19, 4, 5};
        // Excepting a byte says nothing about its value, so the landed ones are compared here. The
        // list is empty in the first row and the loop does not run.
        for (int i = 0; i < landed.size(); ++i)
            QCOMPARE(byteAt(content, landed[i]), stockCarAndLap[i]);
        QCOMPARE(directoryEntries(directory), QStringList{QStringLiteral("GP2.EXE")});
    }

    void aShortFileIsNeverExtended_data() { addShortGp2ExeRows(); }

    void aShortFileIsNeverExtended()
    {
        QFETCH(qint64, length);
        QFETCH(bool, dataFits);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gp2.exe"));
        writeSyntheticGp2Exe(path, length);
        // The LED group fits in none of the rows. It is tried first, while the file is still the
        // plain pattern, so the next line can compare all of it.
        QCOMPARE(writeLedGroup(path, stockLedGroupValues()), FileError::TooShort);
        QCOMPARE(readFile(path), patternBytes(length));
        QCOMPARE(writeDataGroup(path, stockDataBytes()),
                 dataFits ? FileError::None : FileError::TooShort);
        // Whether or not the data group was written, bytes outside its places must equal the
        // pattern at the same length.
        const QString difference = differenceOutside(readFile(path), patternBytes(length),
                                                     dataGroupPlaces());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The second place of speed gets the stock units byte 5 only where the group fits.
        QCOMPARE(byteAt(readFile(path), 937579), dataFits ? 5 : byteAt(patternBytes(length), 937579));
    }

    void readAndWrittenBackGivesTheSameBytes()
    {
        // What the readers take from a file, formed again into places, is the file unchanged.
        const QByteArray content = patternBytes(gp2ExeLength);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GP2.EXE"));
        writeFile(path, content);
        const std::optional<std::vector<LedRead>> leds = readLedGroup(path, ledTransferOrder);
        QVERIFY(leds);
        LedGroupValues values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = {(*leds)[i].x.value(), (*leds)[i].y.value()};
        FilePatch patch = ledGroupPatch(values);
        patch.pop_back(); // the fixed value is written, never read
        QCOMPARE(patchedContent(content, patch, FileGrowth::Never), std::optional(content));
    }

    void theSameTableReadsFromACpdFile()
    {
        // A CPD file holds the LED table 1285000 bytes earlier: hlp1's X at 244, domageled's Y
        // at 472; here it ends right after that.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TEST.CPD"));
        // 474 bytes end exactly after the two bytes at 472 and 473.
        QByteArray content = patternBytes(474);
        setInt16(content, 244, -7);
        setInt16(content, 472, 640);
        writeFile(path, content);
        BinaryFile file;
        QCOMPARE(file.open(path, FileOpenMode::ReadOnly), FileError::None);
        const std::string_view items[] = {"hlp1", "domageled"};
        const std::vector<LedRead> read = readLedEntries(file, items, cpdOffsetShift);
        // The results follow the order of the items asked for: index 0 is hlp1, index 1 is
        // domageled.
        QCOMPARE(read[0].x, std::optional<qint16>(-7));
        QCOMPARE(read[1].y, std::optional<qint16>(640));
        // X lies four bytes before Y and was not set, so it has to match the pattern bytes at 468.
        QCOMPARE(read[1].x, std::optional<qint16>(int16At(content, 468)));

        // One byte shorter and domageled's Y lies past the end.
        writeFile(path, content.left(473));
        // The same object is opened again, so that the read sees the shortened file.
        QCOMPARE(file.open(path, FileOpenMode::ReadOnly), FileError::None);
        // Of Y's two bytes only the one at 472 is left. Half a value counts as none, not as a
        // number made from one byte.
        QCOMPARE(readLedEntries(file, items, cpdOffsetShift)[1].y, std::nullopt);
    }
};

// Runs the tests without creating an application object, so nothing here may depend on one or on
// an event loop.
QTEST_APPLESS_MAIN(TestGp2ExeAccess)
#include "tst_gp2exeaccess.moc"
