/*
 * Checks that layout files are written and read exactly. Positions are floats in memory and signed
 * 16-bit little-endian values in the file, four bytes an item: six DATA items with left before
 * top, then 29 LED and gauge items with top before left, 140 bytes in all. The tests write a
 * layout, compare its bytes with worked hex or with bytes built by the test support, and read it
 * back by group or as named positions. A missing item, a value out of range or a file too short
 * must give no result, and a refused write must leave the directory as it was.
 */
#include "formats/binaryfile.h"
#include "formats/itemtable.h"
#include "formats/layoutfile.h"
#include "support/layoutbytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace lumadash;
using namespace lumadash::test;

namespace {

// No two items share a place and no item's left equals its top, so a swapped pair shows.
QPoint distinctPlace(std::string_view item)
{
    // The name must be in the item table, since the index is dereferenced directly. Index 6 gives
    // left 118 and top -230; lefts stay positive and tops negative, so both signs pass through the
    // file.
    const int i = int(*itemIndex(item));
    return QPoint(100 + 3 * i, -200 - 5 * i);
}

} // namespace

// Qt Test runs a slot ending in _data first, then the slot of the same name once for each row it
// added. The helpers stay outside the slots section so that they are not run as tests.
class TestLayoutFile : public QObject
{
    Q_OBJECT

private:
    // Entry i belongs to layoutFilePlaces[i], so the defaults are looked up by item name rather
    // than by position in the item table.
    static LayoutPositions defaultPositions()
    {
        LayoutPositions positions;
        for (std::size_t i = 0; i < layoutFilePlaces.size(); ++i) {
            const ItemSpec &spec = itemSpec(layoutFilePlaces[i].item);
            positions[i] = {float(spec.left), float(spec.top)};
        }
        return positions;
    }

    // Converts, writes and returns what is then on disk. A failed conversion or write gives an
    // empty array, which equals none of the expected bytes, so callers need no check of their own.
    static QByteArray written(const QString &path, const LayoutPositions &positions)
    {
        const auto values = layoutFileValues(positions);
        if (!values)
            return {};
        if (!writeLayoutFile(path, *values))
            return {};
        QFile read(path);
        read.open(QIODevice::ReadOnly);
        return read.readAll();
    }

private Q_SLOTS:
    void theDefaultLayoutStartsWithCarAndRev1()
    {
        QTemporaryDir dir;
        const QByteArray bytes = written(dir.filePath("default.QMT"), defaultPositions());
        QCOMPARE(bytes.size(), 140);
        // The low byte comes first: 0001 is 0x0100 = 256 and 9001 is 0x0190 = 400.
        QCOMPARE(bytes.left(4), QByteArray::fromHex("00019001"));   // car: left 256, top 400
        // Six DATA items fill bytes 0 to 23, so the second group starts at 24, and from there top
        // precedes left.
        QCOMPARE(bytes.mid(24, 4), QByteArray::fromHex("18010001")); // rev1: top 280, left 256
        // The last item has index 34 and starts at 34 * 4 = 136, ending the file at 140.
        QCOMPARE(bytes.mid(136, 4), QByteArray::fromHex("88018000")); // detail3: top 392, left 128
    }

    void theProgramsPlacesAreTheFormats_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(layoutFileRows.size()); ++i)
            QTest::newRow(layoutFileRows[std::size_t(i)].item) << i;
    }

    // Compares the two tables entry by entry, so the order of the items counts as well as their
    // offsets.
    void theProgramsPlacesAreTheFormats()
    {
        QFETCH(int, index);
        const LayoutFileRow &row = layoutFileRows[std::size_t(index)];
        const LayoutFilePlace &place = layoutFilePlaces[std::size_t(index)];
        QCOMPARE(place.item, std::string_view(row.item));
        QCOMPARE(place.leftOffset, row.leftOffset());
        QCOMPARE(place.topOffset, row.topOffset());
        // The order of the two values tells the group: left first means DATA, top first means LED
        // and gauges.
        QCOMPARE(place.group, row.order == ValueOrder::LeftTop ? ItemGroup::Data : ItemGroup::LedGauge);
    }

    // Default places would hide some mistakes, as car and rev1 both have left 256. With distinct
    // places a value taken from a wrong offset cannot pass for the right one.
    void everyValueLandsAtItsOwnOffsetAndReadsBack()
    {
        LayoutPositions positions;
        for (std::size_t i = 0; i < layoutFilePlaces.size(); ++i) {
            const QPoint place = distinctPlace(layoutFilePlaces[i].item);
            positions[i] = {float(place.x()), float(place.y())};
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("distinct.QMT");
        QCOMPARE(written(path, positions), layoutBytes(distinctPlace));

        BinaryFile file;
        QCOMPARE(file.open(path, FileOpenMode::ReadOnly), FileError::None);
        const auto data = readLayoutGroup(file, ItemGroup::Data);
        const auto leds = readLayoutGroup(file, ItemGroup::LedGauge);
        // Both results are dereferenced below; QVERIFY leaves the function here if either is
        // empty.
        QVERIFY(data && leds);
        for (std::size_t i = 0; i < layoutFilePlaces.size(); ++i) {
            // A group's result is indexed by place in the whole file, not within the group, so
            // rev1 is entry 6 of the LED result, not entry 0.
            const LayoutPosition &read = layoutFilePlaces[i].group == ItemGroup::Data ? (*data)[i] : (*leds)[i];
            const QPoint place = distinctPlace(layoutFilePlaces[i].item);
            QCOMPARE(read.left, float(place.x()));
            QCOMPARE(read.top, float(place.y()));
        }
    }

    // The range is judged after rounding. 32767.5 goes to the even 32768 and no longer fits, while
    // -32768.5 goes to the even -32768 and does.
    void valuesRoundHalvesToEvenAndMustFit_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("stored");
        QTest::newRow("395.4") << 395.4 << true << 395;
        QTest::newRow("394.5") << 394.5 << true << 394;
        QTest::newRow("395.5") << 395.5 << true << 396;
        QTest::newRow("-1") << -1.0 << true << -1;
        QTest::newRow("-2.5") << -2.5 << true << -2;
        QTest::newRow("32767.4") << 32767.4 << true << 32767;
        QTest::newRow("32767.5 rounds past the top") << 32767.5 << false << 0;
        QTest::newRow("-32768.5 rounds to the bottom") << -32768.5 << true << -32768;
        QTest::newRow("-32769") << -32769.0 << false << 0;
        QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << false << 0;
    }

    void valuesRoundHalvesToEvenAndMustFit()
    {
        QFETCH(double, position);
        QFETCH(bool, fits);
        QFETCH(int, stored);
        const auto value = layoutFileValue(position);
        QCOMPARE(value.has_value(), fits);
        // Rows that do not fit carry a 0 in the stored column only as a filler, so it is not
        // compared.
        if (fits)
            QCOMPARE(int(*value), stored);
    }

    void aValueIsStoredLittleEndianAndReadBackSigned()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("signed.QMT");
        LayoutPositions positions = defaultPositions();
        positions[0].left = -1;       // car
        positions[2].left = 395.4f;   // pos
        positions[6].top = -300;      // rev1
        const QByteArray bytes = written(path, positions);
        // An item's offset is its index times 4: car at 0, pos at 8, rev1 at 24. As a signed
        // 16-bit value, -1 is 0xffff.
        QCOMPARE(bytes.mid(0, 2), QByteArray::fromHex("ffff"));
        // 395.4 rounds to 395, which is 0x018b.
        QCOMPARE(bytes.mid(8, 2), QByteArray::fromHex("8b01"));
        // -300 is 0xfed4 in two's complement. It sits at 24 itself because rev1 stores its top
        // first.
        QCOMPARE(bytes.mid(24, 2), QByteArray::fromHex("d4fe"));

        BinaryFile file;
        QCOMPARE(file.open(path, FileOpenMode::ReadOnly), FileError::None);
        const auto data = readLayoutGroup(file, ItemGroup::Data);
        const auto leds = readLayoutGroup(file, ItemGroup::LedGauge);
        QVERIFY(data && leds);
        QCOMPARE((*data)[0].left, -1.f);
        // The fraction is lost in the file, so a read does not give back the 395.4 that was set.
        QCOMPARE((*data)[2].left, 395.f);
        QCOMPARE((*leds)[6].top, -300.f);
        QCOMPARE((*leds)[6].left, 256.f);
    }

    // One value above 32767, here in the last item, is enough to withhold the values of the whole
    // layout.
    void aValueThatDoesNotFitFormsNoValues()
    {
        LayoutPositions positions = defaultPositions();
        positions[34].top = 40000;
        QVERIFY(!layoutFileValues(positions));
    }

    void aGroupPastTheEndOfAShortFileCannotBeRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("short.QMT");
        QFile bytes(path);
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        bytes.write(QByteArray(139, '\1')); // the last value's second byte is missing
        bytes.close();

        BinaryFile file;
        QCOMPARE(file.open(path, FileOpenMode::ReadOnly), FileError::None);
        // DATA needs only the first 24 bytes, so the missing byte at the end does not affect it.
        QVERIFY(readLayoutGroup(file, ItemGroup::Data));
        QVERIFY(!readLayoutGroup(file, ItemGroup::LedGauge));
    }

    // All or nothing: the chosen groups, DATA first, each item once with its own two values, or
    // nothing at all when a value of a chosen group is missing.
    void readingGivesTheChosenGroupsOrNothing_data()
    {
        // The lengths sit on the edges: 140 is a full layout, 139 cuts only the LED group, 24 is
        // exactly the DATA group and 23 cuts its last value. Bytes beyond 140 are ignored.
        QTest::addColumn<qint64>("length"); // -1: no file
        QTest::addColumn<bool>("data");
        QTest::addColumn<bool>("led");
        QTest::addColumn<int>("items");     // -1: nothing read
        QTest::newRow("both groups") << qint64(140) << true << true << 35;
        QTest::newRow("DATA alone") << qint64(140) << true << false << 6;
        QTest::newRow("LED/gauges alone") << qint64(140) << false << true << 29;
        QTest::newRow("neither") << qint64(140) << false << false << 0;
        QTest::newRow("longer file") << qint64(150) << true << true << 35;
        QTest::newRow("last byte missing") << qint64(139) << true << true << -1;
        QTest::newRow("last byte missing, DATA alone") << qint64(139) << true << false << 6;
        QTest::newRow("DATA group only, both") << qint64(24) << true << true << -1;
        QTest::newRow("DATA group only, DATA alone") << qint64(24) << true << false << 6;
        QTest::newRow("DATA group cut") << qint64(23) << true << false << -1;
        QTest::newRow("no file") << qint64(-1) << true << true << -1;
    }
    void readingGivesTheChosenGroupsOrNothing()
    {
        QFETCH(qint64, length);
        QFETCH(bool, data);
        QFETCH(bool, led);
        QFETCH(int, items);
        QTemporaryDir dir;
        const QString path = dir.filePath("layout.QMT");
        // One array serves all rows: the ten bytes appended allow for the 150-byte file, and
        // left(length) cuts it for the shorter ones.
        QByteArray bytes = layoutBytes(distinctPlace);
        bytes.append(patternBytes(10));
        if (length >= 0)
            writeFile(path, bytes.left(length));

        const std::optional<ItemPositions> read = readLayoutPositions(path, data, led);
        // Choosing neither group expects a list that exists but is empty, which differs from
        // nothing read.
        QCOMPARE(read.has_value(), items >= 0);
        if (length >= 0)
            QCOMPARE(readFile(path), bytes.left(length));
        else
            QVERIFY(!QFile::exists(path));
        if (!read)
            return;
        QCOMPARE(int(read->size()), items);
        // When DATA is not chosen the list begins with the first LED item, so the places are
        // compared from index 6 on.
        const std::size_t first = data ? 0 : dataFieldOrder.size();
        for (std::size_t i = 0; i < read->size(); ++i) {
            const ItemPosition &position = (*read)[i];
            QCOMPARE(position.item, layoutFilePlaces[first + i].item);
            const QPoint place = distinctPlace(position.item);
            QCOMPARE(position.left, float(place.x()));
            QCOMPARE(position.top, float(place.y()));
        }
    }

    // The writer finds each item's position by its name: positions in another order give the
    // same file.
    void writingPositionsInAnyOrderGivesTheFileOfTheirValues()
    {
        ItemPositions positions;
        // Walking the item table backwards gives an order that the writer cannot use as it stands.
        for (auto spec = itemTable.rbegin(); spec != itemTable.rend(); ++spec) {
            const QPoint place = distinctPlace(spec->name);
            positions.push_back({spec->name, float(place.x()), float(place.y())});
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("layout.QMT");
        QVERIFY(writeLayoutPositions(path, positions));
        QCOMPARE(readFile(path), layoutBytes(distinctPlace));
    }

    void aPositionMissingOrNotFittingLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<QString>("fault");
        for (const bool there : {true, false}) {
            const char *file = there ? "existing file" : "no file";
            for (const char *fault : {"item missing", "value too large", "no number"})
                QTest::addRow("%s, %s", file, fault) << there << QString::fromLatin1(fault);
        }
    }
    void aPositionMissingOrNotFittingLeavesTheFileAsItWas()
    {
        QFETCH(bool, fileThere);
        QFETCH(QString, fault);
        ItemPositions positions;
        for (const ItemSpec &spec : itemTable)
            positions.push_back({spec.name, float(spec.left), float(spec.top)});
        // Each fault spoils a single entry and leaves the rest good: one from the middle is
        // removed, the last gets 32768, one more than a 16-bit value holds, or the first gets a
        // NaN.
        if (fault == "item missing")
            positions.erase(positions.begin() + 20);
        else if (fault == "value too large")
            positions.back().top = 32768;
        else
            positions.front().left = std::numeric_limits<float>::quiet_NaN();
        QTemporaryDir dir;
        const QString path = dir.filePath("layout.QMT");
        // 200 bytes is longer than a layout, so a shortened file would show as well as an
        // overwritten one.
        const QByteArray original = patternBytes(200);
        if (fileThere)
            writeFile(path, original);

        QVERIFY(!writeLayoutPositions(path, positions));
        if (fileThere)
            QCOMPARE(readFile(path), original);
        else
            QVERIFY(!QFile::exists(path));
        // The listing also shows that a refused write leaves no extra file behind.
        QCOMPARE(directoryEntries(dir.path()), fileThere ? QStringList{"layout.QMT"} : QStringList{});
    }
};

// Only files and values are involved, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"
