/*
 * Supplies stand-alone tables of the offsets in GP2.EXE, and files of pattern bytes to try them
 * on. The place lists have the form differenceOutside() takes: one offset for each byte that may
 * change. LCD data are single bytes, while the LED values take two bytes each and pass through
 * int16Bytes().
 */
#include "support/gp2exefixture.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <cstring>

namespace lumadash::test {

void writeSyntheticGp2Exe(const QString &path, qint64 length)
{
    writeFile(path, patternBytes(length));
}

void addShortGp2ExeRows()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("dataFits");
    QTest::newRow("1000 bytes") << qint64(1000) << false;
    // A file of 937714 bytes ends at offset 937713, one short of the last data byte. One byte
    // more, as in the next row, and it fits.
    QTest::newRow("ends right before the last LCD data byte") << qint64(937714) << false;
    QTest::newRow("holds the LCD data bytes only") << qint64(937715) << true;
    // The fixed value takes the bytes 1285753 and 1285754, and this length holds only the first.
    QTest::newRow("ends inside the fixed value") << qint64(1285754) << true;
}

QList<qint64> dataGroupPlaces()
{
    // The offsets do not rise within a row: car has its X digits at 937174 and 937176, its Y
    // digits at 937189 and 937202.
    return {937174, 937189, 937176, 937202,  // car
            937235, 937248, 937255, 937262,  // lapdata
            937437, 937444, 937451, 937458,  // pos
            937693, 937700, 937707, 937714,  // fuel
            937391, 937404, 937411, 937418,  // run
            937521, 937534, 937541, 937548,  // speed
            937552, 937565, 937572, 937579}; // speed, second place
}

// Entries follow each other every 8 bytes. X fills bytes 0 and 1 of an entry and Y bytes 4 and 5,
// so a write to the bytes between them shows as a difference.
const std::array<LedEntryAt, 29> gp2LedEntries{{
    {"hlp1", 1285244}, {"hlp2", 1285252}, {"hlp3", 1285260}, {"hlp4", 1285268},
    {"hlp5", 1285276}, {"hlp6", 1285284}, {"hlp7", 1285292}, {"gear", 1285300},
    {"sugestgear", 1285308}, {"rev1", 1285316}, {"rev2", 1285324}, {"rev3", 1285332},
    {"rev4", 1285340}, {"war4", 1285348}, {"war3", 1285356}, {"war2", 1285364},
    {"war1", 1285372}, {"spread5", 1285380}, {"spread4", 1285388}, {"spread3", 1285396},
    {"spread2", 1285404}, {"spread1", 1285412}, {"incar", 1285420}, {"type1", 1285428},
    {"pitled", 1285436}, {"detail1", 1285444}, {"detail2", 1285452}, {"detail3", 1285460},
    {"domageled", 1285468},
}};

const LedEntryAt &gp2LedEntry(const char *item)
{
    for (const LedEntryAt &entry : gp2LedEntries) {
        if (qstrcmp(entry.item, item) == 0)
            return entry;
    }
    QTest::qFail(qPrintable(QStringLiteral("no LED entry %1").arg(QLatin1StringView(item))),
                 __FILE__, __LINE__);
    // qFail returns, so a valid reference is still needed here; the test is already marked as
    // failed.
    return gp2LedEntries.front();
}

QList<qint64> ledGroupPlaces()
{
    QList<qint64> places;
    // Four bytes for each of the 29 entries make 116, and the fixed value brings the list to 118.
    for (const LedEntryAt &entry : gp2LedEntries)
        places << int16Bytes({entry.xOffset, entry.yOffset()});
    return places << int16Bytes({1285753});
}

} // namespace lumadash::test
