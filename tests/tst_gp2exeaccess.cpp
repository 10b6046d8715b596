#include "gp2exe/gp2exeaccess.h"
#include "gp2exe/stockvalues.h"
#include "support/gp2exefixture.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace lumadash;
using namespace lumadash::test;

class TestGp2ExeAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingIsEverCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GP2.EXE"));
        QCOMPARE(writeDataGroup(path, stockDataBytes(), OnFailedWrite::GoOn).openError,
                 FileError::NotFound);
        QCOMPARE(writeLedGroup(path, stockLedGroupValues(), OnFailedWrite::Stop).openError,
                 FileError::NotFound);
        QVERIFY(!readDataGroup(path));
        QVERIFY(!readLedGroup(path, ledTransferOrder));
        QVERIFY(!QFileInfo::exists(path));
    }

    void writtenValuesReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("GP2.EXE"));
        writeSyntheticGp2Exe(path);
        QVERIFY(writeDataGroup(path, stockDataBytes(), OnFailedWrite::Stop).ok());
        QVERIFY(writeLedGroup(path, stockLedGroupValues(), OnFailedWrite::Stop).ok());

        const std::optional<DataGroupRead> data = readDataGroup(path);
        QVERIFY(data);
        QCOMPARE(data->rows[0].x, std::optional<QString>(QStringLiteral("253")));
        QCOMPARE(data->rows[0].y, std::optional<QString>(QStringLiteral("205")));
        QCOMPARE(data->rows[6].y, std::optional<QString>(QStringLiteral("165")));
        QCOMPARE(data->yLimit, std::optional<quint8>(patternByte(959394)));

        const std::optional<std::vector<LedRead>> leds = readLedGroup(path, ledTransferOrder);
        QVERIFY(leds);
        QCOMPARE(leds->size(), ledTransferOrder.size());
        for (std::size_t i = 0; i < leds->size(); ++i) {
            QCOMPARE((*leds)[i].x, std::optional<qint16>(stockLedValues[i].x));
            QCOMPARE((*leds)[i].y, std::optional<qint16>(stockLedValues[i].y));
        }
    }

    void aFailedWriteStopsTheExportButNotTheRestore()
    {
        // Every write to /dev/full fails.
        const QString full = QStringLiteral("/dev/full");
        if (!QFileInfo::exists(full))
            QSKIP("no /dev/full");
        const PatchResult stopped = writeDataGroup(full, stockDataBytes(), OnFailedWrite::Stop);
        QCOMPARE(stopped.openError, FileError::None);
        QCOMPARE(stopped.failedWrites, 1);
        QVERIFY(!stopped.ok());
        const PatchResult goneOn = writeLedGroup(full, stockLedGroupValues(), OnFailedWrite::GoOn);
        QCOMPARE(goneOn.failedWrites, 59); // 58 values and the fixed value, each tried
    }

    void theSameTableReadsFromACpdFile()
    {
        // A CPD file holds the LED table 1285000 bytes earlier: hlp1's X at 244, domageled's Y
        // at 472; here it ends right after that.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TEST.CPD"));
        QByteArray content = patternBytes(474);
        setInt16(content, 244, -7);
        setInt16(content, 472, 640);
        writeFile(path, content);
        BinaryFile file;
        QCOMPARE(file.open(path, FileOpenMode::ReadOnly), FileError::None);
        const std::string_view items[] = {"hlp1", "domageled"};
        const std::vector<LedRead> read = readLedEntries(file, items, cpdOffsetShift);
        QCOMPARE(read[0].x, std::optional<qint16>(-7));
        QCOMPARE(read[1].y, std::optional<qint16>(640));
        QCOMPARE(read[1].x, std::optional<qint16>(int16At(content, 468)));

        // One byte shorter and domageled's Y lies past the end.
        writeFile(path, content.left(473));
        QCOMPARE(file.open(path, FileOpenMode::ReadOnly), FileError::None);
        QCOMPARE(readLedEntries(file, items, cpdOffsetShift)[1].y, std::nullopt);
    }
};

QTEST_APPLESS_MAIN(TestGp2ExeAccess)
#include "tst_gp2exeaccess.moc"
