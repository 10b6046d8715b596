/*
 * Checks readCpdPositions against files built by cpdFile(), whose expected coordinates come from
 * fileX() and fileY(). The result follows ledTransferOrder while the coordinates go by index in
 * gp2LedEntries, so entryIndex() links the two by item name. A file that is absent or too short
 * must give no result at all, and reading must leave the disk as it was.
 */
#include "formats/cpdfile.h"
#include "support/cpdbytes.h"
#include "support/filebytes.h"
#include "support/gp2exefixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string_view>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// The entry of gp2LedEntries that holds `item`.
int entryIndex(std::string_view item)
{
    // Gives -1 for an unknown name, which the caller must rule out before using the index.
    for (int i = 0; i < int(gp2LedEntries.size()); ++i) {
        if (item == gp2LedEntries[i].item)
            return i;
    }
    return -1;
}

} // namespace

class TestCpdFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The values of each entry, negative ones among them, go to their own item: X to its left,
    // Y to its top, in the order the import moves the items.
    void everyLedItemGetsTheValuesOfItsOwnEntry()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("cockpit.cpd");
        writeFile(path, cpdFile());
        makeReadOnly(path); // only read, never opened for writing

        const std::optional<ItemPositions> positions = readCpdPositions(path);
        QVERIFY(positions);
        // Equal sizes are needed before the loop, which indexes both lists with the same i.
        QCOMPARE(positions->size(), ledTransferOrder.size());
        for (std::size_t i = 0; i < ledTransferOrder.size(); ++i) {
            const ItemPosition &position = (*positions)[i];
            QCOMPARE(position.item, ledTransferOrder[i]);
            const int entry = entryIndex(position.item);
            QVERIFY(entry >= 0);
            QCOMPARE(position.left, float(fileX(entry)));
            QCOMPARE(position.top, float(fileY(entry)));
        }
        QCOMPARE(readFile(path), cpdFile());
    }

    void aFileThatEndsInsideTheTableGivesNoPositions_data()
    {
        QTest::addColumn<qint64>("length"); // -1: no file
        QTest::addColumn<bool>("read");
        QTest::newRow("no file") << qint64(-1) << false;
        QTest::newRow("empty") << qint64(0) << false;
        QTest::newRow("ends before the table") << qint64(244) << false;
        // The table's last byte is at offset 475, so 475 bytes are one too few and 476 just
        // enough.
        QTest::newRow("last byte missing") << qint64(475) << false;
        QTest::newRow("ends with the table") << qint64(476) << true;
        QTest::newRow("longer") << cpdLength << true;
    }
    void aFileThatEndsInsideTheTableGivesNoPositions()
    {
        QFETCH(qint64, length);
        QFETCH(bool, read);
        QTemporaryDir dir;
        const QString path = dir.filePath("cockpit.cpd");
        // A length of 0 still creates an empty file; only -1 leaves the path without one.
        if (length >= 0)
            writeFile(path, cpdFile(length));

        const std::optional<ItemPositions> positions = readCpdPositions(path);
        QCOMPARE(positions.has_value(), read);
        // A failed read must not create the file either.
        if (length < 0)
            QVERIFY(!QFile::exists(path));
        else
            QCOMPARE(readFile(path), cpdFile(length));
    }
};

QTEST_GUILESS_MAIN(TestCpdFile)
#include "tst_cpdfile.moc"
